// Appearance effects (scale pulse, blinks, alpha and colour fades, blend change), the timed
// remove, show, hide and resume, and the eased effects that carry a value to a target.
#include <cmath>

#include "engine/graphics/effect_update.h"
#include "engine/graphics/numeric.h"

namespace {

// The triangle weight of a pulse: up from 0 to 1 over one half period, back down over the next.
// The phase is written back to the record. A half period of 0 holds the base.
float TriangleWeight(const FxRun& r)
{
    if (r.e == 0) return 0;
    float f = r.f + r.dt / r.e;
    float w;
    if (f < 1) {
        w = f;
    } else if (f < 2) {
        w = 2 - f;
    } else {
        f = std::fmod(f, 2.0f);
        w = f;
    }
    r.fx.f = f;
    return w;
}

// Makes the object's colour c. Its array is replaced, as the colour setters do, unless nobody else
// holds it; then it is rewritten in place, which nobody can tell apart and which spares a frame's
// allocation.
void SetColour(tTHING& t, const std::array<int32_t, 3>& c)
{
    if (t._RGB && t._RGB.use_count() == 1) *t._RGB = c;
    else t._RGB = std::make_shared<std::array<int32_t, 3>>(c);
}

// Captures the eased value's start at the record's first run and advances its step count;
// returns the state and the step, or null when the record carries no easing state.
EASING_FX* EaseStep(const FxRun& r, float startX, float startY, int32_t& step)
{
    EASING_FX* ease = r.fx.Easing();
    if (!ease) return nullptr;
    if (ease->defined == 0) {
        ease->defined = 1;
        ease->x1 = startX;
        ease->y1 = startY;
        ease->SetPosVariation();
    }
    r.fx.f = r.f + r.dt * r.a;
    step = EASING_FX::StepOf(r.fx.f);
    return ease;
}

}  // namespace

void UpdateScale(const FxRun& r)
{
    const float w = TriangleWeight(r);
    r.thing._ScaleX = r.a + r.c * w;
    r.thing._ScaleY = r.b + r.d * w;
}

void UpdateSmoothBlink(const FxRun& r) { r.thing._Alpha = r.a + r.b * TriangleWeight(r); }

void UpdateBlink(const FxRun& r)
{
    tTHING& t = r.thing;
    float f = r.f + r.dt;
    if (t._Visible != 0 && f > r.a) {
        f = Remainder(f, r.a);
        t._Visible = 0;
    }
    if (t._Visible == 0 && f > r.b) {
        f = Remainder(f, r.b);
        t._Visible = 1;
    }
    r.fx.f = f;
}

void UpdateAlphaFade(const FxRun& r)
{
    tTHING& t = r.thing;
    float rate = r.c;
    const int64_t span = static_cast<int64_t>(r.fx.stop) - r.fx.start;
    if (r.a == -255) {
        r.fx.a = t._Alpha;
        if (span != 0) {
            rate = static_cast<float>(1000.0 * (static_cast<double>(r.b) - t._Alpha) / static_cast<double>(span));
            r.fx.c = rate;
        }
    }
    // A span of 0 or less has no time to fade in: the target at once.
    if (r.now > r.stop || span <= 0) t._Alpha = r.b;
    else t._Alpha += rate * r.dt;
}

void UpdateColourFade(const FxRun& r, bool cycle)
{
    COLOR_FX* state = r.fx.Colour();
    if (!state || !state->CurrentTarget()) return;
    tTHING& t = r.thing;
    if (!state->rgb1) {
        state->rgb1 = t._RGB;
        state->rgb2 = state->CurrentTarget();
        state->SetRGBVariation();
    }
    // A fade time of 0 or less reaches the target at once.
    float f = r.e > 0 ? r.f + r.dt / r.e : 1.0f;
    if (f < 1) {
        SetColour(t, state->GetRGB(f));
    } else if (!cycle) {
        t._RGB = state->rgb2;
    } else {
        f = std::fmod(f, 1.0f);
        state->NextTarget();
        state->rgb1 = state->rgb2;
        state->rgb2 = state->CurrentTarget();
        state->SetRGBVariation();
        SetColour(t, state->GetRGB(f));
    }
    r.fx.f = f;
}

void UpdateChangeBlend(const FxRun& r) { r.thing._Blend = TruncInt(r.a); }

bool UpdateTimedAction(const FxRun& r)
{
    tTHING& t = r.thing;
    if (r.a == 0) {
        r.hold = t.KeepAlive();
        t.Remove();
        return false;
    }
    if (r.a == 1) t._Visible = 1;
    else if (r.a == 2) t._Visible = 0;
    else if (r.a == 3) t.Fx_Resume(r.fx.Keyword());
    return true;
}

void UpdateMoveTo(const FxRun& r)
{
    tTHING& t = r.thing;
    int32_t step = 0;
    if (EASING_FX* ease = EaseStep(r, t._X, t._Y, step)) ease->GetPos(t._X, t._Y, step);
}

void UpdateScaleTo(const FxRun& r)
{
    tTHING& t = r.thing;
    int32_t step = 0;
    if (EASING_FX* ease = EaseStep(r, t._ScaleX, t._ScaleY, step)) ease->GetPos(t._ScaleX, t._ScaleY, step);
}

void UpdateOffsetTo(const FxRun& r)
{
    tTHING& t = r.thing;
    int32_t step = 0;
    EASING_FX* ease = EaseStep(r, 1.0f, 0.0f, step);
    if (!ease) return;
    float k = 1, unused = 0;
    ease->GetPos(k, unused, step);
    t._OffsetX *= k;
    t._OffsetY *= k;
}

void UpdateRotateTo(const FxRun& r, float& angle)
{
    EASING_FX* ease = r.fx.Easing();
    if (!ease) return;
    if (ease->defined == 0) {
        // The target is fixed here, from the angle as it stands at the first run.
        if (r.relative != 0) {
            ease->x2 = angle + ease->x2;
        } else {
            const float diff = ShorterTurn(tTHING::WrapAngle(ease->x2) - angle);
            const float sign = diff > 0 ? 1.0f : (diff < 0 ? -1.0f : 0.0f);
            ease->x2 = angle + diff + sign;
        }
    }
    int32_t step = 0;
    EaseStep(r, tTHING::WrapAngle(angle), 0.0f, step);
    float x = 0, unused = 0;
    ease->GetPos(x, unused, step);
    angle = tTHING::WrapAngle(x);
}
