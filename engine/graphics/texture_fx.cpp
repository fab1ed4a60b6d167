// Texture scroll and wave, and the ripple and disturb fills of deformation grids.
#include "engine/graphics/texture_fx.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/effect.h"
#include "engine/graphics/global_timer.h"
#include "engine/graphics/stage2d.h"
#include "engine/graphics/thing.h"

int32_t TurnIndex(double degrees)
{
    // fmod keeps the sign, so -90 becomes 270 (index 2700) and 360 becomes 0.
    double a = std::fmod(degrees, 360.0);
    if (a < 0) a += 360.0;
    return Stage2D::AngleIndex(a);
}

int32_t TEXTURE_FX::ToScroll(float du, float dv, float dt)
{
    // The offset accumulates without wrapping.
    u = static_cast<float>(static_cast<double>(u) + static_cast<double>(du) * dt);
    v = static_cast<float>(static_cast<double>(v) + static_cast<double>(dv) * dt);
    return 0;
}

int32_t TEXTURE_FX::ToWave(float amplitude, float phase)
{
    // A phase of exactly one cycle reads the table's last entry, as a full turn does.
    double p = phase;
    // A phase in 0..1 maps straight onto the table: 1 gives 3600 and 0.25 gives 900 (cosine 0).
    // Other phases wrap: 1.25 turns is 450 degrees, which wraps to 90, index 900.
    int32_t index = p >= 0 && p <= 1 ? static_cast<int32_t>(p * Stage2D::ANGLEMAX) : TurnIndex(p * 360.0);
    u = static_cast<float>(static_cast<double>(Stage2D::_COS_[index]) * amplitude);
    return 0;
}

DEFORM_FX& DEFORM_FX::SetDeform(int32_t columns, int32_t rows)
{
    deformx = std::max(columns, 1);
    deformy = std::max(rows, 1);
    deform.assign(static_cast<size_t>(deformx) * deformy * 8, 0.0f);
    // One point more than cells in each direction, two floats each: a 50 x 50 grid keeps 20000
    // cell floats and 5202 point floats.
    points_.assign(static_cast<size_t>(deformx + 1) * (deformy + 1) * 2, 0.0f);
    return *this;
}

int32_t DEFORM_FX::ToRipple(float amplitude, float frequency, float phase)
{
    const double a = amplitude;
    float left = static_cast<float>(a * Stage2D::_SIN_[TurnIndex(360.0 * phase)]);
    for (int32_t c = 0; c < deformx; ++c) {
        // Frequency counts cycles across the whole width. With frequency 1, four columns and phase
        // 0, the edges sit at 0, 0.25, 0.5, 0.75 and 1 turn, giving sine 0, 1, 0, -1 and 0 times
        // the amplitude.
        double turn = static_cast<double>(phase) + static_cast<double>(frequency) * (c + 1) / deformx;
        float right = static_cast<float>(a * Stage2D::_SIN_[TurnIndex(360.0 * turn)]);
        for (int32_t r = 0; r < deformy; ++r) {
            float* cell = Cell(r, c);
            cell[0] = 0;
            cell[1] = left;
            cell[2] = 0;
            cell[3] = right;
            cell[4] = 0;
            cell[5] = right;
            cell[6] = 0;
            cell[7] = left;
        }
        // Each column starts where the last ended, so neighbouring columns stay joined; only dy
        // moves, and every row moves alike.
        left = right;
    }
    return 0;
}

int32_t DEFORM_FX::ToDisturb(float amplitude, float frequency, float phase)
{
    const double a = amplitude;
    const int32_t stride = deformx + 1;
    for (int32_t r = 0; r <= deformy; ++r) {
        for (int32_t c = 0; c <= deformx; ++c) {
            // Each point circles at radius amplitude; points with the same c + r move together,
            // and neighbouring cells share corner points, so the grid never opens gaps.
            int32_t k = TurnIndex(360.0 * (static_cast<double>(phase) + static_cast<double>(frequency) * (c + r)));
            float* p = &points_[(static_cast<size_t>(r) * stride + c) * 2];
            p[0] = static_cast<float>(a * Stage2D::_COS_[k]);
            p[1] = static_cast<float>(a * Stage2D::_SIN_[k]);
        }
    }
    auto point = [&](int32_t c, int32_t r) { return &points_[(static_cast<size_t>(r) * stride + c) * 2]; };
    for (int32_t r = 0; r < deformy; ++r) {
        for (int32_t c = 0; c < deformx; ++c) {
            float* cell = Cell(r, c);
            const float* corners[4] = {point(c, r), point(c + 1, r), point(c + 1, r + 1), point(c, r + 1)};
            for (int32_t i = 0; i < 4; ++i) {
                cell[i * 2] = corners[i][0];
                cell[i * 2 + 1] = corners[i][1];
            }
        }
    }
    return 0;
}

namespace {

// Advances a record's phase (in cycles) by one frame at the given speed in cycles per second.
float StepPhase(tTHING_FX& fx, float speed)
{
    // Keeps the phase within one cycle: 0.9 plus 0.5 * 0.4 gives 1.1, stored as 0.1. A negative
    // result stays negative, which TurnIndex wraps.
    fx.f = static_cast<float>(std::fmod(static_cast<double>(fx.f) + static_cast<double>(TGlobalTimer::_DeltaTime_) * speed, 1.0));
    return fx.f;
}

}  // namespace

bool TEXTURE_FX::RunEffect(tTHING_FX& fx)
{
    // fx.a is a float; AddCustomFx stores the kind as an exact whole number, so these equality
    // tests hold.
    if (fx.a == FXSCROLL) {
        ToScroll(fx.b, fx.c, TGlobalTimer::_DeltaTime_);
        return true;
    }
    if (fx.a == FXWAVE) {
        ToWave(fx.b, StepPhase(fx, fx.c));
        return true;
    }
    return false;
}

bool DEFORM_FX::RunEffect(tTHING_FX& fx)
{
    if (fx.a == FXRIPPLE) {
        ToRipple(fx.b, fx.c, StepPhase(fx, fx.d));
        return true;
    }
    if (fx.a == FXDISTURB) {
        ToDisturb(fx.b, fx.c, StepPhase(fx, fx.d));
        return true;
    }
    return false;
}

std::shared_ptr<tTHING_FX> AddCustomFx(tTHING& thing, int32_t a, float b, float c, float d, int32_t duration, int32_t delay)
{
    auto fx = std::make_shared<tTHING_FX>();
    // Stored as a float, so the RunEffect comparisons can match it exactly.
    fx->a = static_cast<float>(a);
    fx->b = b;
    fx->c = c;
    fx->d = d;
    fx->mode = "CUSTOM";
    fx->start = fx->SetStart(delay);
    fx->stop = fx->SetStop(duration);
    thing.Fx_Add(fx, 0);
    return fx;
}
