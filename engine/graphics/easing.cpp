// The easing curves, computed once in double precision, and the eased position of a step.
#include "engine/graphics/easing.h"

#include <cmath>
#include <numbers>

#include "engine/graphics/numeric.h"

namespace {

double SinDeg(double degrees) { return std::sin(degrees * std::numbers::pi / 180.0); }
double CosDeg(double degrees) { return std::cos(degrees * std::numbers::pi / 180.0); }

// The 17 curve values at t in 0..1.
void CurvesAt(double t, float* out)
{
    // u, s and w shift t for the ease-out curves and for the two halves of the in-out curves. At t
    // = 0.75, u = -0.25, s = 1.5 and w = -0.5.
    const double u = t - 1, s = 2 * t, w = 2 * t - 2;
    // Exactly one of h and g is 1. Each in-out entry therefore evaluates only the half that t
    // falls in, and both halves meet at 1 when t = 0.5.
    const double h = t <= 0.5 ? 1.0 : 0.0, g = 1.0 - h;
    const double bump = static_cast<double>(0.12f);
    // These sine bumps swing between 0 and twice bump. At t = 0, sin(-90°) = -1 gives W = 0; at t
    // = 0.5, sin(90°) = 1 gives W = 0.24.
    const double W = bump * (1 + SinDeg(360 * t - 90));
    const double W2 = bump * (1 + SinDeg(360 * s - 90));
    const double W3 = bump * (1 + SinDeg(360 * w - 90));
    const double K1 = CosDeg(1620 * u), K2 = CosDeg(1620 * t), K3 = CosDeg(2160 * t);
    // A steps down at the three thresholds: 1 below the first, then 0.2, then 0.1, then 0.05 past
    // the last. This scales the final curve's swing.
    const double A = 1 - 0.8 * (t >= static_cast<double>(0.3983f)) - 0.1 * (t >= static_cast<double>(0.6828f)) -
                     0.05 * (t >= static_cast<double>(0.8626f));
    using std::pow;
    const double v[EASING_FX::CURVES] = {
        t,
        pow(t, 4),
        1 - pow(u, 4),
        h * 0.5 * pow(s, 2) + g * 0.5 * (2 - pow(w, 2)),
        pow(t, 8),
        1 - pow(u, 8),
        h * 0.5 * pow(s, 5) + g * 0.5 * (2 + pow(w, 5)),
        pow(t, 19),
        1 - pow(1 - t, 19),
        h * 0.5 * pow(s, 19) + g * 0.5 * (2 + pow(w, 19)),
        pow(t, 6) * K1,
        1 - pow(u, 6) * K2,
        h * 0.5 * pow(s, 5) * K3 + g * 0.5 * (2 + pow(w, 5) * K3),
        pow(t, 9) - W,
        1 - pow(1 - t, 9) + W,
        h * 0.5 * (pow(s, 3) + W2) + g * 0.5 * ((2 + pow(w, 3)) - W3),
        1 - std::fabs(CosDeg(180 * t * (0.5 + 3 * pow(t, 1.5)))) * A,
    };
    for (int k = 0; k < EASING_FX::CURVES; ++k) out[k] = static_cast<float>(v[k]);
}

}  // namespace

EASING_FX::EASING_FX()
{
    // Only the first construction fills the shared table. Later ones find it non-empty and reuse
    // it.
    if (_EASING.empty()) BuildTable();
}

void EASING_FX::BuildTable()
{
    _EASING.assign(static_cast<size_t>(STEPS + 1) * CURVES, 0.0f);
    // The counter runs from 0 through STEPS inclusive, filling STEPS + 1 rows. Step 1800 holds the
    // curves at t = 0.5.
    for (float step = 0; step <= STEPS; step += 1.0f) {
        CurvesAt(static_cast<double>(step) / STEPS, &_EASING[static_cast<size_t>(step) * CURVES]);
    }
}

float EASING_FX::Curve(int32_t step, int32_t curve)
{
    // The table is row-major. Step 10 of curve 2 is element 10 * 17 + 2 = 172.
    return _EASING[static_cast<size_t>(TableIndex(step, STEPS)) * CURVES + TableIndex(curve, CURVES - 1)];
}

int32_t EASING_FX::SetPosVariation()
{
    xvar = x2 - x1;
    yvar = y2 - y1;
    return 0;
}

int32_t EASING_FX::GetPos(float& x, float& y, int32_t step)
{
    // Beyond the last step the targets are copied exactly, so an effect ends on its target without
    // the table's float rounding.
    if (step > STEPS) {
        x = x2;
        y = y2;
        return 0;
    }
    x = static_cast<float>(static_cast<double>(x1) + static_cast<double>(xvar) * Curve(step, ex));
    y = static_cast<float>(static_cast<double>(y1) + static_cast<double>(yvar) * Curve(step, ey));
    return 0;
}

float EASING_FX::StepRate(int32_t duration)
{
    // A 2000 ms duration gives 1800 steps per second, so the 3600 steps take 2 s.
    return duration == 0 ? 0.0f : 3600000.0f / static_cast<float>(duration);
}

// A count that has run past the table stays at STEPS + 1, which GetPos turns into the exact
// targets.
int32_t EASING_FX::StepOf(float count) { return TableIndex(count, STEPS + 1); }
