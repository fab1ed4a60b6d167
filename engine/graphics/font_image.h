// TFontImage: a bitmap font cut from one picture of glyphs into 256 trimmed frames of a sheet,
// one per character code; measuring and multi-line drawing with alignment, shadow, box, lines,
// slant and white drawing; and the text rendered into a pixmap.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/graphics/image_sheet.h"
#include "engine/platform/object.h"
#include "engine/platform/pixmap.h"

class DEFORM_FX;
class TFontImage;
using FontRef = std::shared_ptr<TFontImage>;

// Draw flags; the other bits have no effect.
inline constexpr int32_t FONT_CENTER = 0x01;
inline constexpr int32_t FONT_RIGHT = 0x04;
inline constexpr int32_t FONT_SHADOW = 0x08;
inline constexpr int32_t FONT_STRIKE = 0x10;
inline constexpr int32_t FONT_UNDERLINE = 0x20;
inline constexpr int32_t FONT_SLANT = 0x40;
inline constexpr int32_t FONT_WHITE = 0x80;
inline constexpr int32_t FONT_BOX = 0x100;
// As a load flag: the picture holds two sets of 128 characters.
inline constexpr int32_t FONT_HALFSET = 0x100;

class TFontImage : public TObject {
public:
    static constexpr int32_t _INTRELETRAS = 0;
    // Non-zero: shadows fall in a fixed world direction; 0: they turn with the text.
    static inline int32_t gWorldLight = 1;

    std::vector<int32_t> FixedWidth;  // ascending
    SheetRef ImageSheet;
    float _Height = 0;
    int32_t _HalfSet = 0;
    int32_t _ActiveSet = 0;
    std::array<float, 2> _UnderOffset{0, 0};
    int32_t _StrikeRed = 0, _StrikeGreen = 0, _StrikeBlue = 0;
    int32_t _BoxRed = 0, _BoxGreen = 0, _BoxBlue = 0;
    float _BoxAlpha = 0.4f;
    int32_t _ShadowRed = 0, _ShadowGreen = 0, _ShadowBlue = 0;
    float _ShadowAlpha = 0.4f;
    int32_t _ShadowShift = 1;

    static FontRef New() { return std::make_shared<TFontImage>(); }

    virtual int32_t Remove();
    // Sorts the caller's array ascending in place and keeps it.
    virtual int32_t SetFixedWidth(std::vector<int32_t>& widths);
    // The first fixed width >= width, or width itself past the last one.
    virtual int32_t GetFixedWidth(int32_t width) const;
    // Half-set fonts: odd numbers select the first set, even ones the second.
    virtual int32_t SetCharset(int32_t n);
    virtual int32_t SetStrikeRGB(int32_t r, int32_t g, int32_t b);
    virtual int32_t SetBoxRGBA(int32_t r, int32_t g, int32_t b, float alpha);
    virtual int32_t SetShadowRGBA(int32_t r, int32_t g, int32_t b, float alpha);
    virtual int32_t SetShadowDistance(int32_t pixels);
    // The text measured as one line at the current x scale; flags and grid change nothing.
    virtual int32_t GetTextWidth(std::string_view text, int32_t flags, const DEFORM_FX* grid) const;
    // GrabMe, resized by the factors unless both are 1.
    virtual PixmapRef GetTextPixels(int32_t spacing, std::string_view text, float xFactor, float yFactor) const;
    // Lines are separated by "\r"; line n reads row n of the grid (null: no grid).
    virtual int32_t Draw(int32_t lineSpace, std::string_view text, float x, float y, int32_t flags, const DEFORM_FX* grid) const;
    // One line of one pass; a decoration is drawn when its bit is in both flags and mask.
    virtual int32_t DrawAll(int32_t line, const DEFORM_FX* grid, std::string_view text, float x, float y, int32_t width,
                            int32_t flags, int32_t mask) const;
    // Lays out one line; draws it when draw is non-zero. Returns its scaled width.
    virtual int32_t DrawMe(int32_t line, const DEFORM_FX* grid, std::string_view text, float x, float y, int32_t slant,
                           int32_t draw) const;
    // The text as an unscaled 32-bit picture, glyphs spacing pixels apart.
    virtual PixmapRef GrabMe(int32_t spacing, std::string_view text) const;

    // Builds the font from an asset path or a picture and returns it; a font given as source is
    // returned itself. Load flag 0x100 asks for a half set (only without a charset); the cell
    // sizes are used only with a charset.
    FontRef Load(const std::string& path, int32_t flags, std::string_view charset, int32_t cellWidth, int32_t cellHeight);
    FontRef Load(const char* path, int32_t flags, std::string_view charset, int32_t cellWidth, int32_t cellHeight)
    {
        return Load(std::string(path), flags, charset, cellWidth, cellHeight);
    }
    FontRef Load(const PixmapRef& picture, int32_t flags, std::string_view charset, int32_t cellWidth, int32_t cellHeight);
    FontRef Load(const FontRef& font, int32_t, std::string_view, int32_t, int32_t) { return font; }

    // White glyphs from a grey 32-bit picture: the grey level becomes the alpha.
    static PixmapRef ProcessMonoPixmap(const PixmapRef& pixmap);
    // Cuts the sheet's picture into glyph frames: a 16 x 16 grid without a charset, else one cell
    // per charset position, rows of as many cells as the picture's width holds.
    virtual int32_t ScanCoords(std::string_view charset, int32_t cellWidth, int32_t cellHeight);

    // The glyph frame of a character code in the active set, or null (no glyph, or a code a
    // half-set font cannot show).
    const TImageData* GlyphOf(uint8_t code) const;
    // The frame index of a character code in the active set; -1 for a code a half-set font
    // cannot show.
    int32_t FrameIndexOf(uint8_t code) const;

private:
    const TImageData* FrameAt(int32_t index) const;
    // Half the fixed width of a frame (0 wide when missing).
    float HalfAdvance(const TImageData* frame) const;
    // Advance of a character without a glyph, and of an out-of-range one.
    float MissingAdvance() const;
    float OutOfRangeAdvance() const;
};

// The cell x, y, w, h trimmed to its columns holding a pixel with alpha; the cell keeps its
// height. Empty when no column does. Pixels outside the picture count as transparent.
std::vector<int32_t> TrimGlyphCell(const TPixmap& pixmap, int32_t x, int32_t y, int32_t w, int32_t h);

int32_t SetFontCharset(TFontImage& font, int32_t n);
// colour 0x00RRGGBB
int32_t SetFontStrikeRGB(TFontImage& font, uint32_t colour);
// colour 0xRRGGBBAA, alpha AA / 255
int32_t SetFontBoxRGBA(TFontImage& font, uint32_t colour);
int32_t SetFontShadowRGBA(TFontImage& font, uint32_t colour);
int32_t SetFontShadowDistance(TFontImage& font, int32_t pixels);
