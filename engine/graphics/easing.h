// EASING_FX: the shared table of 17 easing curves over 3601 steps, and the per-effect state that
// carries two values from their start to their target along chosen curves.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/platform/object.h"

class EASING_FX : public TObject {
public:
    static constexpr int32_t STEPS = 3600;  // the last table step; a step beyond it is the target
    static constexpr int32_t CURVES = 17;

    int32_t defined = 0;
    float x1 = 0, x2 = 0, xvar = 0;
    float y1 = 0, y2 = 0, yvar = 0;
    int32_t ex = 0, ey = 0;

    // [step * CURVES + curve]; built by the first construction, read-only afterwards.
    static inline std::vector<float> _EASING;

    EASING_FX();

    virtual int32_t SetPosVariation();
    // Eased values at a step; beyond the last step exactly the targets.
    virtual int32_t GetPos(float& x, float& y, int32_t step);

    // Curve value at a step; both kept inside the table.
    static float Curve(int32_t step, int32_t curve);
    // Step rate per second that runs the 3600 steps over a duration in ms (0 for a duration of 0:
    // such effects start past the last step).
    static float StepRate(int32_t duration);
    // The step a running count stands at, kept in 0..STEPS + 1.
    static int32_t StepOf(float count);

private:
    static void BuildTable();
};
