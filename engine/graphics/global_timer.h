// TGlobalTimer: the engine's one time base. _Time_ (ms) and _DeltaTime_ (s) advance only in
// UpdateTiming, once per frame, so every reader in a frame sees the same time.
#pragma once

#include <cstdint>

#include "engine/platform/object.h"

class TGlobalTimer : public TObject {
public:
    static inline int32_t _Time_ = 0;
    static inline int32_t _CheckTime_ = 0;
    static inline float _DeltaTime_ = 0;
    static inline int32_t Suspended = 0;
    static inline int32_t SuspendedTime = 0;
    static inline int32_t SuspendedTimer = 0;

    static int32_t Suspend();
    static int32_t GetMilliSecs();
    static int32_t ResetTiming();
    static int32_t ResetFramerate();
    static int32_t UpdateTiming();
    // The flip hook: moves the one-second check time on.
    static TObjectRef UpdateFramerate(int32_t id, const TObjectRef& data, const TObjectRef& context);
};

// Difference of two clock readings with 32-bit wrap-around.
int32_t ClockDiff(int32_t later, int32_t earlier);
