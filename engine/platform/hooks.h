// Hook chains: functions called in falling priority, each receiving what the previous one
// returned. The flip hook runs inside every display flip; the emit-event chain filters events.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/platform/object.h"

namespace platform {

using HookFn = TObjectRef (*)(int32_t id, const TObjectRef& data, const TObjectRef& context);

class THookChain {
public:
    // Hooks of equal priority run in the order they were added.
    void Add(HookFn fn, TObjectRef context = nullptr, int32_t priority = 0);
    void RemoveHook(HookFn fn, const TObjectRef& context = nullptr);
    // Passes data through every hook; returns what the last one returned (data when there is none).
    // Hooks that a hook adds or removes take effect from the next run.
    TObjectRef Run(int32_t id, TObjectRef data) const;
    bool IsEmpty() const { return hooks_->empty(); }

private:
    struct Entry {
        HookFn fn;
        TObjectRef context;
        int32_t priority;
    };
    using Entries = std::vector<Entry>;
    // Replaced on change, never edited in place, so a running walk keeps the list it started on.
    std::shared_ptr<const Entries> hooks_ = std::make_shared<const Entries>();
};

// Run once inside every flip of the display.
THookChain& FlipHook();

}  // namespace platform
