// TText: an entity showing a text in a bitmap font at its logical position, with a 50 x 50
// deformation grid (one cell per character of up to 50 lines) that ripple and disturb move.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/graphics/entity.h"
#include "engine/graphics/font_image.h"
#include "engine/graphics/texture_fx.h"

class TText;
using TextRef = std::shared_ptr<TText>;

class TText : public tENTITY {
public:
    static constexpr int32_t FXRIPPLE = DEFORM_FX::FXRIPPLE;
    static constexpr int32_t FXDISTURB = DEFORM_FX::FXDISTURB;
    static constexpr int32_t GRIDSIZE = 50;

    FontRef Font;  // shared; removing the text never frees it
    int32_t LineSpace = 0;
    std::string Text;  // "\r" separates lines
    int32_t Flags = 0;
    int32_t TextWidth = 0;
    int32_t TextHeight = 0;
    DEFORM_FX Splitter;

    static TextRef New();

    int32_t Draw() override;
    int32_t Fx_UpdateCustom(tTHING_FX& fx) override;
    // Entity state, font, text and flags; a grid at rest; behind everything on the same layer.
    EntityRef Copy() override;
    TText* AttachToLayer(int32_t n) override;

    // Measures the text when a font is set.
    virtual int32_t SetText(int32_t lineSpace, std::string_view text, int32_t flags);
    // A new font from the source (a font given as source is used itself); measures again.
    template <class Source>
    int32_t LoadFont(const Source& source, int32_t flags, std::string_view charset, int32_t cellWidth, int32_t cellHeight)
    {
        Font = TFontImage::New()->Load(source, flags, charset, cellWidth, cellHeight);
        Measure();
        return 0;
    }
    virtual FxRef Fx_Ripple(float amplitude, float frequency, float speed, int32_t duration, int32_t delay);
    virtual FxRef Fx_Disturb(float amplitude, float frequency, float speed, int32_t duration, int32_t delay);

private:
    void Measure();
};
