// COLOR_FX: the state of one colour effect: start and target colour, their difference, and the
// list of targets a colour cycle walks through.
#pragma once

#include <array>
#include <cstdint>

#include "engine/graphics/thing.h"

class COLOR_FX : public TObject {
public:
    RGBArray rgb1;  // start colour; null until the effect first runs
    RGBArray rgb2;  // target colour (shared with its entry of rbw)
    std::array<int32_t, 3> rgbvar{};
    RGBList rbw;    // the targets in order (shared with the caller)
    int32_t rbwindex = 0;

    virtual int32_t SetRGBVariation();
    // The colour at a phase, each channel truncated toward zero; not clamped.
    virtual std::array<int32_t, 3> GetRGB(float phase) const;

    // The entry of rbw at rbwindex (kept inside the list), or null for an empty list.
    RGBArray CurrentTarget() const;
    // Moves rbwindex to the next entry, wrapping to 0 after the last.
    void NextTarget();
};
