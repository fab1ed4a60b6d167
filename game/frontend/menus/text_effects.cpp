// Every effect runs on a field whose effects were just cleared and adds, in order: the normal
// text's two scale steps, its colour change, the bright copy's two scale steps, then the bright
// copy's pulse.
#include "game/frontend/menus/text_effects.h"

#include <optional>

#include "engine/graphics/effect.h"
#include "game/base/texts.h"

namespace {

constexpr int32_t kEaseInOut = 3, kStrongEaseOut = 5, kElasticOut = 11;
constexpr float kPulse = 0.4f;

// A quick squash to (x1, y1) over 100 ms, then a stretch to (x2, y2) along the curve.
struct TwoSteps {
    float x1, y1, x2, y2;
    int32_t curve, duration;
};

void Scale(TText& text, const TwoSteps& s)
{
    text.Fx_ScaleTo(s.x1, s.y1, kEaseInOut, kEaseInOut, 100, 0);
    text.Fx_ScaleTo(s.x2, s.y2, s.curve, s.curve, s.duration, 100);
}

// The bright copy lights up: selections blink from 0 after 100 ms; clicks flash to 0.4 at once
// and blink back down after 200 ms.
enum class Pulse { Selected, Clicked };

void Run(TTextField& field, const TwoSteps& steps, const std::optional<RGBArray>& tint, Pulse pulse)
{
    Scale(*field.Text, steps);
    if (tint) {
        field.Text->Fx_ColorFade(*tint, 300, 0);
        field.TextBright->RGB(**tint);
    }
    Scale(*field.TextBright, steps);
    if (pulse == Pulse::Selected) {
        field.TextBright->Fx_SmoothBlink(0.0f, kPulse, 1000, -1, 100);
    } else {
        field.TextBright->Fx_AlphaFade(kPulse, 100, 0);
        field.TextBright->Fx_SmoothBlink(kPulse, 0.0f, 1000, -1, 200);
    }
}

// The options' screen-mode field is narrower while it reads "FULLSCREEN": it keeps that width
// when selected, and when clicked as "WINDOWED" (it turns into "FULLSCREEN" mid-effect).
float BaseWidth(const TTextField& field, const char* narrowLabel) { return field.Label == narrowLabel ? 0.78f : 0.9f; }

}  // namespace

int32_t TextSelectedFX(TTextField& field)
{
    const float s = BaseWidth(field, "FULLSCREEN");
    Run(field, {s, 0.9f, s + 0.3f, 1.3f, kElasticOut, 1000}, std::nullopt, Pulse::Selected);
    return 0;
}

int32_t TextSelectedFX2(TTextField& field)
{
    const RGBArray tint = field.Label == GetText("YES") ? MakeRGB(250, 65, 0) : MakeRGB(0, 255, 0);
    Run(field, {0.9f, 0.9f, 1.2f, 1.3f, kElasticOut, 1000}, tint, Pulse::Selected);
    return 0;
}

int32_t TextSelectedFX3(TTextField& field)
{
    std::optional<RGBArray> tint;
    if (field.Label == GetText("OK")) tint = MakeRGB(0, 255, 0);
    Run(field, {0.9f, 0.9f, 1.3f, 1.2f, kElasticOut, 1000}, tint, Pulse::Selected);
    return 0;
}

int32_t TextClickedFX(TTextField& field)
{
    const float s = BaseWidth(field, "WINDOWED");
    Run(field, {s, 0.9f, s + 0.3f, 1.3f, kStrongEaseOut, 500}, std::nullopt, Pulse::Clicked);
    return 0;
}

int32_t TextClickedFX2(TTextField& field)
{
    Run(field, {0.6f, 0.6f, 1.3f, 1.2f, kStrongEaseOut, 500}, std::nullopt, Pulse::Clicked);
    return 0;
}
