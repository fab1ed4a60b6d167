// A field's hit box is its normal text's measured size (never shrunk by a scale below 1),
// centred on the text's position.
#include "game/frontend/menus/field_group.h"

#include <algorithm>

#include "engine/graphics/effect.h"
#include "engine/platform/draw_state.h"

namespace {

constexpr int32_t kBounceOut = 16;  // easing curve of the return to the idle scale

void ClearBoth(TTextField& field)
{
    field.Text->Fx_Clear("ALL");
    field.TextBright->Fx_Clear("ALL");
}

// The field's box: the measured size, scaled up but never down, truncated.
int32_t BoxSize(int32_t measured, float scale) { return static_cast<int32_t>(static_cast<float>(measured) * std::max(1.0f, scale)); }

// The font measures a text at the drawing scale in force, which is whatever was drawn last; a
// field's hit box must not depend on it, so its texts are measured unscaled.
class TUnscaledMeasure {
public:
    TUnscaledMeasure() : sx_(platform::DrawState().scaleX), sy_(platform::DrawState().scaleY) { platform::SetScale(1.0f, 1.0f); }
    ~TUnscaledMeasure() { platform::SetScale(sx_, sy_); }
    TUnscaledMeasure(const TUnscaledMeasure&) = delete;
    TUnscaledMeasure& operator=(const TUnscaledMeasure&) = delete;

private:
    float sx_, sy_;
};

bool CursorOver(const TText& text, const tENTITY& cursor)
{
    const int32_t w = BoxSize(text.TextWidth, text._ScaleX);
    const int32_t h = BoxSize(text.TextHeight, text._ScaleY);
    const float dx = text._X + static_cast<float>(w) * 0.5f - cursor._X;
    const float dy = text._Y + static_cast<float>(h) * 0.5f - cursor._Y;
    return dx > 0.0f && dx < static_cast<float>(w) && dy > 0.0f && dy < static_cast<float>(h);
}

}  // namespace

int32_t TTextField::RGB(const RGBArray& colour)
{
    _RGB = colour;
    Text->RGB(*colour);
    return 0;
}

int32_t TTextField::SetText(const std::string& label, const FontRef& font)
{
    Label = UpperName(label);
    if (font) {
        TextBright->Font = font;
        Text->Font = font;
    }
    const TUnscaledMeasure unscaled;
    TextBright->SetText(0, Label, BRIGHTFLAGS);
    Text->SetText(0, Label, TEXTFLAGS);
    return 0;
}

int32_t TTextField::SetPosition(float x, float y)
{
    Text->Position(x, y);
    TextBright->Position(x, y);
    return 0;
}

int32_t TTextField::SetScale(float sx, float sy)
{
    Text->Scale(sx, sy);
    TextBright->Scale(sx, sy);
    DefaultScaleX = Text->_ScaleX;
    DefaultScaleY = Text->_ScaleY;
    return 0;
}

int32_t TTextField::Initialize(int32_t delay)
{
    const TUnscaledMeasure unscaled;
    // The bright copy is attached first, so the normal text goes before it in the draw list.
    TextBright->AttachToLayer(Layer);
    TextBright->SetText(0, Label, BRIGHTFLAGS);
    TextBright->Alpha(0.0f);
    TextBright->Blend(4);
    TextBright->Hide();
    TextBright->Fx_AutoShow(delay);

    Text->Alpha(1.0f);
    Text->AttachToLayer(Layer);
    Text->SetText(0, Label, TEXTFLAGS);
    Text->Hide();
    Text->Fx_AutoShow(delay);
    return 0;
}

int32_t TTextField::Hide()
{
    Text->Hide();
    TextBright->Hide();
    return 0;
}

int32_t TTextField::ResetFX()
{
    Text->Fx_Clear("ALL");
    Text->Fx_AlphaFade(1.0f, 500, 0);
    Text->Fx_ScaleTo(DefaultScaleX, DefaultScaleY, kBounceOut, kBounceOut, 500, 0);
    Text->Fx_ColorFade(_RGB, 300, 0);

    TextBright->Fx_Clear("ALL");
    TextBright->Fx_AlphaFade(0.0f, 500, 0);
    TextBright->Fx_ScaleTo(DefaultScaleX, DefaultScaleY, kBounceOut, kBounceOut, 500, 0);
    TextBright->Fx_ColorFade(MakeRGB(255, 255, 255), 300, 0);
    Overlay = 0;
    return 0;
}

int32_t TFieldGroup::DummyCall(TTextField&) { return 0; }

int32_t TFieldGroup::Initialize(int32_t delay)
{
    MouseClickEnabled = 1;
    for (const TextFieldRef& field : Fields)
        if (field) field->Initialize(delay);
    return 0;
}

int32_t TFieldGroup::Show(int32_t delay)
{
    for (const TextFieldRef& field : Fields) {
        if (!field) continue;
        field->Text->Fx_AutoShow(delay);
        field->TextBright->Fx_AutoShow(delay);
    }
    return 0;
}

int32_t TFieldGroup::Hide()
{
    for (const TextFieldRef& field : Fields)
        if (field) field->Hide();
    return 0;
}

int32_t TFieldGroup::Remove()
{
    for (const TextFieldRef& field : Fields) {
        if (!field) continue;
        field->Text->Remove();
        field->TextBright->Remove();
    }
    Fields.clear();
    return 0;
}

int32_t TFieldGroup::ResetFX()
{
    for (const TextFieldRef& field : Fields)
        if (field) field->ResetFX();
    return 0;
}

TextFieldRef TFieldGroup::AddField(const FontRef& font, const std::string& label, TMenuHandler handler)
{
    TextFieldRef field = TTextField::New();
    field->Layer = FieldLayer;
    field->SetText(label, font);
    field->Click = handler;
    field->Hide();
    Fields.push_back(field);
    if (font) FontHeight = std::max(FontHeight, static_cast<int32_t>(font->_Height));
    return field;
}

int32_t TFieldGroup::SortPositions()
{
    const auto pitch = 1.3f * static_cast<float>(FontHeight);
    float y = 0.55f * (768.0f - pitch * static_cast<float>(Fields.size()));
    for (const TextFieldRef& field : Fields) {
        if (!field) continue;
        field->SetPosition(512.0f, y);
        y += pitch;
    }
    return 0;
}

TextFieldRef TFieldGroup::CheckCollision(const tENTITY* cursor, int32_t hit)
{
    if (!cursor) return nullptr;
    // An odd number of presses in one poll is a click; an even one is none.
    const int32_t click = hit & MouseClickEnabled;
    for (const TextFieldRef& field : Fields) {
        if (!field || field->Text->_Visible == 0) continue;
        if (CursorOver(*field->Text, *cursor)) {
            if (click != 0) {
                ClearBoth(*field);
                MouseClick(*field);
                return field;
            }
            if (field->Overlay == 0) {
                field->Overlay = 1;
                ClearBoth(*field);
                MouseOver(*field);
            }
        } else if (field->Overlay != 0) {
            field->ResetFX();
        }
    }
    return nullptr;
}
