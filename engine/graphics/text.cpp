// Text entities: measuring, drawing through the font at the logical position, copying, and the
// grid effects.
#include "engine/graphics/text.h"

#include "engine/graphics/effect.h"
#include "engine/graphics/numeric.h"

TextRef TText::New()
{
    TextRef text = Register(std::make_shared<TText>());
    text->Splitter.SetDeform(GRIDSIZE, GRIDSIZE);
    return text;
}

void TText::Measure()
{
    if (!Font) return;
    TextWidth = Font->GetTextWidth(Text, Flags, &Splitter);
    TextHeight = TruncInt(Font->_Height);
}

int32_t TText::SetText(int32_t lineSpace, std::string_view text, int32_t flags)
{
    LineSpace = lineSpace;
    Text.assign(text);
    Flags = flags;
    Measure();
    return 0;
}

int32_t TText::Draw()
{
    // A text without a font has nothing to show.
    if (!Font || !BeginDraw(_Angle, true, true)) return 0;
    // The logical position: effects that only offset an entity leave texts in place.
    Font->Draw(LineSpace, Text, _X, _Y, Flags, &Splitter);
    return 0;
}

EntityRef TText::Copy()
{
    TextRef copy = New();
    copy->Font = Font;
    copy->Text = Text;
    copy->Flags = Flags;
    copy->Splitter.SetDeform(Splitter.deformx, Splitter.deformy);
    AttachCopy(*copy);
    return copy;
}

TText* TText::AttachToLayer(int32_t n)
{
    tENTITY::AttachToLayer(n);
    return this;
}

int32_t TText::Fx_UpdateCustom(tTHING_FX& fx)
{
    Splitter.RunEffect(fx);
    return 0;
}

FxRef TText::Fx_Ripple(float amplitude, float frequency, float speed, int32_t duration, int32_t delay)
{
    return AddCustomFx(*this, FXRIPPLE, amplitude, frequency, speed, duration, delay);
}

FxRef TText::Fx_Disturb(float amplitude, float frequency, float speed, int32_t duration, int32_t delay)
{
    return AddCustomFx(*this, FXDISTURB, amplitude, frequency, speed, duration, delay);
}
