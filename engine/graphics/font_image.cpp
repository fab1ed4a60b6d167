// Bitmap fonts: loading and cutting the glyph picture, measuring, drawing lines of glyph quads
// with their decorations, and rendering a text into a pixmap.
#include "engine/graphics/font_image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/assets/loader.h"
#include "engine/graphics/graphics_driver.h"
#include "engine/graphics/numeric.h"
#include "engine/graphics/stage2d.h"
#include "engine/graphics/texture_fx.h"
#include "engine/graphics/textured_poly.h"
#include "engine/platform/draw.h"
#include "engine/platform/draw_state.h"
#include "engine/platform/image.h"

namespace {

// One frame per byte value, so every character code has a slot in the sheet's index.
constexpr int32_t kFrames = 256;
// The reference glyph: it sets the underline offset and, halved, the advance of codes without a
// glyph.
constexpr int32_t kReferenceCode = 'X';
// Zero offsets for the four corners of a quad, used wherever the deformation grid has no cell.
constexpr std::array<float, 8> kAtRest{0, 0, 0, 0, 0, 0, 0, 0};

// Sine and cosine in degrees, exact at the quarter turns so straight text stays on whole pixels.
double QuarterExact(double degrees, bool sine)
{
    // The angle is brought into 0 to 360 first: -90 becomes 270, which is quarter 3, giving sine
    // -1 and cosine 0 exactly.
    double a = std::fmod(degrees, 360.0);
    if (a < 0) a += 360.0;
    if (std::fmod(a, 90.0) == 0.0) {
        static constexpr double kSin[4] = {0, 1, 0, -1}, kCos[4] = {1, 0, -1, 0};
        const int q = static_cast<int>(a / 90.0);
        return sine ? kSin[q] : kCos[q];
    }
    const double rad = a * std::numbers::pi / 180.0;
    return sine ? std::sin(rad) : std::cos(rad);
}
double SinD(double degrees) { return QuarterExact(degrees, true); }
double CosD(double degrees) { return QuarterExact(degrees, false); }

// a / b, or 0 for a zero scale (a text scaled to nothing draws nothing anyway).
float Over(float a, float b) { return b != 0.0f ? a / b : 0.0f; }

// The grid cell of character column of a line; past the grid a cell is at rest.
const float* CellOf(const DEFORM_FX* grid, int32_t line, int32_t column)
{
    // Rows of the grid are text lines and columns are character positions; anything outside it or
    // a null grid reads as no deformation.
    if (!grid || line < 0 || column < 0 || line >= grid->deformy || column >= grid->deformx) return kAtRest.data();
    return grid->Cell(line, column);
}

void DrawQuadAt(float ox, float oy, const std::array<float, 8>& xy)
{
    platform::SetOrigin(ox, oy);
    platform::DrawPoly(xy);
}

// The alpha and colour in force before a pass, so a shadow, box or strike colour can be undone
// afterwards.
struct TSavedLook {
    float alpha;
    int32_t red, green, blue;
    static TSavedLook Now()
    {
        const platform::TDrawState& s = platform::DrawState();
        return {s.alpha, s.red, s.green, s.blue};
    }
    void Apply() const
    {
        platform::SetAlpha(alpha);
        platform::SetColor(red, green, blue);
    }
};

}  // namespace

std::vector<int32_t> TrimGlyphCell(const TPixmap& pixmap, int32_t x, int32_t y, int32_t w, int32_t h)
{
    if (w <= 0 || h <= 0) return {};
    // Only the start is clamped, width and height stay; pixels past the right or bottom edge are
    // treated as empty.
    x = std::max(x, 0);
    y = std::max(y, 0);
    const int32_t rowEnd = std::min(y + h, pixmap.height);
    auto visible = [&](int32_t column) {
        if (column >= pixmap.width) return false;
        for (int32_t row = y; row < rowEnd; ++row)
            if ((pixmap.ReadPixel(column, row) >> 24) != 0) return true;
        return false;
    };
    // Scans inward from both sides: a cell of width 8 whose visible columns are 2 to 5 comes back
    // as x + 2, y, 4, h.
    int32_t left = 0;
    while (left < w && !visible(x + left)) ++left;
    if (left >= w) return {};
    int32_t right = w - 1;
    while (!visible(x + right)) --right;
    return {x + left, y, right - left + 1, h};
}

PixmapRef TFontImage::ProcessMonoPixmap(const PixmapRef& pixmap)
{
    // Works in place on the given pixmap, which is also returned.
    for (int32_t y = 0; y < pixmap->height; ++y) {
        uint8_t* p = pixmap->Row(y);
        for (int32_t x = 0; x < pixmap->width; ++x, p += 4) {
            const uint8_t grey = p[0];
            // A pixel counts as grey only when its three first channels are equal and non-zero;
            // black and coloured pixels become fully transparent.
            const bool isGrey = grey != 0 && p[1] == grey && p[2] == grey;
            p[0] = p[1] = p[2] = 255;
            // Every pixel turns white and the grey level becomes its alpha: grey 128 gives white
            // at alpha 128.
            p[3] = isGrey ? grey : 0;
        }
    }
    return pixmap;
}

FontRef TFontImage::Load(const std::string& path, int32_t flags, std::string_view charset, int32_t cellWidth, int32_t cellHeight)
{
    FontRef font = Load(LoadPixmap2(path), flags, charset, cellWidth, cellHeight);
    ImageSheet->Source = path;
    return font;
}

FontRef TFontImage::Load(const PixmapRef& picture, int32_t flags, std::string_view charset, int32_t cellWidth, int32_t cellHeight)
{
    // Pictures not already 32-bit RGBA or BGRA are converted to RGBA and turned into white glyphs
    // with alpha before the sheet is made.
    if (picture && picture->format != PixelFormat::RGBA8888 && picture->format != PixelFormat::BGRA8888)
        ImageSheet = LoadImageSheet("FONTSHEET", ProcessMonoPixmap(picture->Convert(PixelFormat::RGBA8888)), flags, 0);
    else
        ImageSheet = LoadImageSheet("FONTSHEET", picture, flags, 1);
    // All 256 slots start null, so a code that ScanCoords does not define keeps no glyph.
    ImageSheet->ImageIndex.assign(kFrames, nullptr);
    ImageSheet->SetHandle(0, 0);
    // A half set is only possible with the 16 x 16 grid layout.
    _HalfSet = (flags & FONT_HALFSET) != 0 && charset.empty() ? 1 : 0;
    ScanCoords(charset, cellWidth, cellHeight);
    return std::static_pointer_cast<TFontImage>(shared_from_this());
}

int32_t TFontImage::ScanCoords(std::string_view charset, int32_t cellWidth, int32_t cellHeight)
{
    if (!ImageSheet || !ImageSheet->Image || ImageSheet->Image->pixmaps.empty()) return 0;
    const TPixmap& picture = *ImageSheet->Image->pixmaps[0];
    auto define = [&](int32_t code, int32_t x, int32_t y, int32_t w, int32_t h) {
        const std::vector<int32_t> cell = TrimGlyphCell(picture, x, y, w, h);
        if (cell.empty()) return false;
        ImageSheet->SetData(code, cell[0], cell[1], cell[2], cell[3], {0, 0});
        return true;
    };
    if (charset.empty()) {
        // The grid cells are height/16 pixels, each glyph box one pixel smaller and starting one
        // pixel before its cell: a 256-high picture gives s 16, and code 65 is cut from x 15, y
        // 63, 15 x 15.
        const int32_t s = picture.height / 16;
        _Height = static_cast<float>(s - 1);
        for (int32_t c = 0; c < kFrames; ++c) {
            if (!define(c, (c % 16) * s - 1, (c / 16) * s - 1, s - 1, s - 1)) continue;
            // In a half set the first set's reference is frame 'X' - 32 and the second set's is
            // frame 216 - 32, the same letter 128 codes on.
            if (c == kReferenceCode - 32 * _HalfSet) _UnderOffset[0] = static_cast<float>(s - 1);
            else if (_HalfSet == 1 && c == 216 - 32) _UnderOffset[1] = static_cast<float>(s - 1);
        }
        return 0;
    }
    _Height = static_cast<float>(cellHeight - 1);
    const int32_t columns = cellWidth > 0 ? picture.width / cellWidth : 0;
    if (columns <= 0 || cellHeight <= 0) return 0;
    for (int32_t c = 0; c < kFrames; ++c) {
        // Only the first occurrence of a code in the charset counts: with charset "ABC", cells 10
        // wide and a picture 20 wide, 'C' at position 2 is cut from x 0, y cellHeight.
        const size_t i = charset.find(static_cast<char>(c));
        if (i == std::string_view::npos) continue;
        const int32_t n = static_cast<int32_t>(i);
        if (define(c, (n % columns) * cellWidth, (n / columns) * cellHeight, cellWidth, cellHeight) && c == kReferenceCode)
            _UnderOffset[0] = static_cast<float>(cellHeight);
    }
    return 0;
}

int32_t TFontImage::Remove()
{
    if (ImageSheet) ImageSheet->Remove();
    return 0;
}

int32_t TFontImage::SetFixedWidth(std::vector<int32_t>& widths)
{
    // Sorting the caller's array keeps FixedWidth ascending, which the first-match search in
    // GetFixedWidth needs: with {8, 12}, width 10 gives 12 and width 13 stays 13.
    std::sort(widths.begin(), widths.end());
    FixedWidth = widths;
    return 0;
}

int32_t TFontImage::GetFixedWidth(int32_t width) const
{
    for (int32_t fixed : FixedWidth)
        if (fixed >= width) return fixed;
    return width;
}

int32_t TFontImage::SetCharset(int32_t n)
{
    // Numbers below 1 wrap the same way rather than giving a negative set.
    _ActiveSet = _HalfSet == 1 ? ((n - 1) % 2 + 2) % 2 : 0;
    return 0;
}

int32_t TFontImage::SetStrikeRGB(int32_t r, int32_t g, int32_t b)
{
    _StrikeRed = r, _StrikeGreen = g, _StrikeBlue = b;
    return 0;
}

int32_t TFontImage::SetBoxRGBA(int32_t r, int32_t g, int32_t b, float alpha)
{
    _BoxRed = r, _BoxGreen = g, _BoxBlue = b, _BoxAlpha = alpha;
    return 0;
}

int32_t TFontImage::SetShadowRGBA(int32_t r, int32_t g, int32_t b, float alpha)
{
    _ShadowRed = r, _ShadowGreen = g, _ShadowBlue = b, _ShadowAlpha = alpha;
    return 0;
}

int32_t TFontImage::SetShadowDistance(int32_t pixels)
{
    _ShadowShift = pixels;
    return 0;
}

const TImageData* TFontImage::FrameAt(int32_t index) const
{
    // Covers the -1 from FrameIndexOf as well as a sheet not yet loaded.
    if (!ImageSheet || index < 0 || index >= static_cast<int32_t>(ImageSheet->ImageIndex.size())) return nullptr;
    return ImageSheet->ImageIndex[index].get();
}

int32_t TFontImage::FrameIndexOf(uint8_t code) const
{
    if (_HalfSet == 0) return code;
    // Only codes 32 to 159 map, each to 128 frames of the active set: 'A' (65) in set 1 is frame
    // 161.
    return code < 32 || code > 159 ? -1 : code - 32 + 128 * _ActiveSet;
}

const TImageData* TFontImage::GlyphOf(uint8_t code) const { return FrameAt(FrameIndexOf(code)); }

float TFontImage::HalfAdvance(const TImageData* frame) const { return GetFixedWidth(frame ? frame->Width : 0) * 0.5f; }

// Looks the reference up through the active set's mapping, whereas OutOfRangeAdvance takes frame
// 'X' directly.
float TFontImage::MissingAdvance() const { return HalfAdvance(GlyphOf(kReferenceCode)); }

float TFontImage::OutOfRangeAdvance() const { return HalfAdvance(FrameAt(kReferenceCode)); }

int32_t TFontImage::GetTextWidth(std::string_view text, int32_t, const DEFORM_FX* grid) const
{
    return DrawMe(0, grid, text, 0, 0, 0, 0);
}

int32_t TFontImage::DrawMe(int32_t line, const DEFORM_FX* grid, std::string_view text, float x, float y, int32_t slant,
                           int32_t draw) const
{
    const platform::TDrawState& st = platform::DrawState();
    const float sx = st.scaleX, sy = st.scaleY, ox = st.originX, oy = st.originY;
    const double cr = CosD(st.rotation), sr = SinD(st.rotation);
    // Without drawing, the loop still lays out every glyph, which is how the width is measured.
    platform::TImage* image = draw != 0 && ImageSheet ? ImageSheet->Image.get() : nullptr;
    // The slant is divided by the x scale so that, once scaled, the slant stays at its given size.
    const float shear = Over(static_cast<float>(slant), sx), h = _Height;
    float p = 0;
    for (size_t k = 0; k < text.size(); ++k) {
        const uint8_t code = static_cast<uint8_t>(text[k]);
        const TImageData* glyph = GlyphOf(code);
        if (!glyph) {
            // A code with no glyph advances by half a reference glyph and draws nothing; an
            // out-of-range code measures its half from the raw frame 'X'.
            p += FrameIndexOf(code) < 0 ? OutOfRangeAdvance() : MissingAdvance();
            continue;
        }
        const float w = static_cast<float>(glyph->Width);
        const float a = static_cast<float>(GetFixedWidth(glyph->Width));
        if (image) {
            // p runs along the line in unscaled units and is turned by the rotation; a glyph
            // narrower than its fixed width is centred in it.
            platform::SetOrigin(static_cast<float>(ox + x + (cr * p + (a - w) * 0.5) * sx), static_cast<float>(oy + y + sr * p * sy));
            const float* g = CellOf(grid, line, static_cast<int32_t>(k));
            const std::array<float, 4>& uv = glyph->UV;
            // Four corners, each x, y, u, v: top left, top right, then bottom right and bottom
            // left pulled back by the shear, each corner moved by its grid offsets.
            const std::array<float, 16> quad{g[0],              g[1],      uv[0], uv[1], w + g[2],          g[3],      uv[2], uv[1],
                                             w - shear + g[4], h + g[5], uv[2], uv[3], -shear + g[6], h + g[7], uv[0], uv[3]};
            DrawTexturedPoly(*image, 0, 0, quad, 0);
        }
        p += a;
    }
    if (image) platform::SetOrigin(ox, oy);
    // Glyphs 5 and 7 wide with fixed width 8 give p 16, and at x scale 2 the result is 32.
    return TruncInt(static_cast<double>(p) * sx);
}

int32_t TFontImage::Draw(int32_t lineSpace, std::string_view text, float x, float y, int32_t flags, const DEFORM_FX* grid) const
{
    if (!ImageSheet || !ImageSheet->Image) return 0;
    const platform::TDrawState& st = platform::DrawState();
    const float sx = st.scaleX, sy = st.scaleY, r = st.rotation;
    const bool white = (flags & FONT_WHITE) != 0;
    if (white) BlendColor(255, 255, 255);
    // The texture state is saved once for the whole text; every glyph binds the sheet's texture.
    Stage2D::UseCustomPoly(ImageSheet->Image.get());
    // With gWorldLight set the light angle is 0 whatever the rotation, so the shadow offset stays
    // the same on screen; otherwise it turns with the text.
    const double light = gWorldLight != 0 ? 0.0 : r;
    const float d = (flags & FONT_SHADOW) != 0 ? static_cast<float>(_ShadowShift) : 0.0f;
    const int32_t slant = (flags & FONT_SLANT) != 0 ? TruncInt(_Height) : 0;
    int32_t lineIndex = 0;
    for (size_t start = 0; start < text.size(); ++lineIndex) {
        size_t end = text.find('\r', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // An empty line still uses up a grid row, but adds no line space.
        if (line.empty()) continue;
        // Measured without drawing, for the alignment shift and the decorations' length.
        const int32_t width = DrawMe(lineIndex, grid, line, 0, 0, slant, 0);
        float ax = x, ay = y;
        if ((flags & FONT_CENTER) != 0) {
            // Centring steps back along the text direction by half the width, floored: at rotation
            // 0 a width of 41 moves x by -21.
            ax = static_cast<float>(x + std::floor(CosD(r + 180) * width * 0.5));
            ay = static_cast<float>(y + std::floor(SinD(r + 180) * width * 0.5));
        } else if ((flags & FONT_RIGHT) != 0) {
            ax = static_cast<float>(x + CosD(r + 180) * (width - sx));
            ay = static_cast<float>(y + SinD(r + 180) * (width - sx));
        }
        // Taken again for every line, so the shadow's colour and alpha never carry into the main
        // pass.
        const TSavedLook look = TSavedLook::Now();
        if ((flags & FONT_SHADOW) != 0) {
            platform::SetAlpha(_ShadowAlpha * look.alpha);
            platform::SetColor(_ShadowRed, _ShadowGreen, _ShadowBlue);
            // The shadow moves d along the light direction at the x scale and d at right angles at
            // the y scale; its mask 0x30 leaves out the box.
            DrawAll(lineIndex, grid, line, static_cast<float>(ax + CosD(light) * d * sx + CosD(light + 90) * d * sy),
                    static_cast<float>(ay + SinD(light) * d * sx + SinD(light + 90) * d * sy), width, flags, 0x30);
        }
        look.Apply();
        // The main pass mask 0x130 adds the box to strike and underline.
        DrawAll(lineIndex, grid, line, ax, ay, width, flags, 0x130);
        y += static_cast<float>(lineSpace);
    }
    // Paired with UseCustomPoly above; the white blend is undone only if it was set.
    Stage2D::DisableCustomPoly();
    if (white) BlendColor(BLENDCOLOR_RESTORE, BLENDCOLOR_RESTORE, BLENDCOLOR_RESTORE);
    return 0;
}

int32_t TFontImage::DrawAll(int32_t line, const DEFORM_FX* grid, std::string_view text, float x, float y, int32_t width,
                            int32_t flags, int32_t mask) const
{
    const platform::TDrawState& st = platform::DrawState();
    const float sx = st.scaleX, sy = st.scaleY, ox = st.originX, oy = st.originY;
    const double r = st.rotation, h = _Height;
    const TSavedLook look = TSavedLook::Now();
    const int32_t shown = flags & mask;
    const float s = (flags & FONT_SLANT) != 0 ? static_cast<float>(TruncInt(h)) : 0.0f;
    const float e = Over(s, _Height);  // the slant's slope
    const float span = Over(static_cast<float>(width), sx);
    // The glyphs' base point is moved half a line height at right angles to the text and half the
    // slant along it.
    const double bx = x + CosD(r + 270) * h * 0.5 * sy + CosD(r) * s * 0.5;
    const double by = y + SinD(r + 270) * h * 0.5 * sy + SinD(r) * s * 0.5;

    if ((shown & FONT_BOX) != 0) {
        platform::SetAlpha(_BoxAlpha * look.alpha);
        platform::SetColor(_BoxRed, _BoxGreen, _BoxBlue);
        const float back = Over(s, sx), hf = _Height;
        // The box is drawn first so the glyphs cover it; it starts a quarter line height back,
        // runs half a line height past the text and leans with the slant.
        DrawQuadAt(static_cast<float>(ox + bx + CosD(r + 180) * h * 0.25 * sx), static_cast<float>(oy + by + SinD(r + 180) * h * 0.25 * sx),
                   {0, 0, span + hf * 0.5f, 0, span + hf * 0.5f - back, hf, -back, hf});
        platform::SetOrigin(ox, oy);
        look.Apply();
    }
    DrawMe(line, grid, text, static_cast<float>(bx), static_cast<float>(by), static_cast<int32_t>(s), 1);
    if ((shown & FONT_UNDERLINE) != 0) {
        const double u = _UnderOffset[_ActiveSet];
        // The underline is 2 pixels high, so its lean is twice the slope, taken back to unscaled
        // units.
        const float k = Over(2 * e, sx);
        DrawQuadAt(static_cast<float>(ox + CosD(r + 180) * u * e + bx + CosD(r + 90) * u * sy),
                   static_cast<float>(oy + SinD(r + 180) * u * e + by + SinD(r + 90) * u * sy), {0, 0, span, 0, span - k, 2, -k, 2});
    }
    if ((shown & FONT_STRIKE) != 0) {
        const float k = Over(e, sx);
        platform::SetColor(_StrikeRed, _StrikeGreen, _StrikeBlue);
        // The strike is 1 pixel high and placed from x, y, not from the shifted base point of the
        // glyphs.
        DrawQuadAt(static_cast<float>(ox + CosD(r) * 0.5 * e + x + CosD(r + 270) * 0.5 * sy),
                   static_cast<float>(oy + SinD(r) * 0.5 * e + y + SinD(r + 270) * 0.5 * sy), {0, 0, span, 0, span - k, 1, -k, 1});
        look.Apply();
    }
    // Only the origin is restored here; the colour is put back by each decoration that changed it.
    platform::SetOrigin(ox, oy);
    return 0;
}

PixmapRef TFontImage::GrabMe(int32_t spacing, std::string_view text) const
{
    struct TPlaced {
        int32_t frame, x;
    };
    std::vector<TPlaced> placed;
    int32_t p = 0;
    for (char ch : text) {
        const uint8_t code = static_cast<uint8_t>(ch);
        const int32_t index = FrameIndexOf(code);
        const TImageData* glyph = FrameAt(index);
        // An out-of-range code adds its advance without spacing, a missing glyph adds spacing as
        // well, and a real glyph is placed centred in its fixed width.
        if (index < 0) {
            p += static_cast<int32_t>(OutOfRangeAdvance());
        } else if (!glyph) {
            p += static_cast<int32_t>(MissingAdvance()) + spacing;
        } else {
            const int32_t a = GetFixedWidth(glyph->Width);
            placed.push_back({index, static_cast<int32_t>(p + (a - glyph->Width) * 0.5)});
            p += a + spacing;
        }
    }
    // An empty text gives an empty picture.
    PixmapRef picture = TPixmap::Create(text.empty() ? 0 : p - spacing, TruncInt(_Height), PixelFormat::RGBA8888, 4);
    picture->ClearPixels(0x00FFFFFF);
    for (const TPlaced& g : placed)
        if (PixmapRef pixels = ImageSheet->GetFramePixels(ImageSheet->ImageIndex[g.frame])) picture->Paste(*pixels, g.x, 0);
    return picture;
}

PixmapRef TFontImage::GetTextPixels(int32_t spacing, std::string_view text, float xFactor, float yFactor) const
{
    PixmapRef picture = GrabMe(spacing, text);
    if (xFactor == 1.0f && yFactor == 1.0f) return picture;
    // The new size is truncated, so a factor below 1 on a small picture can reach 0.
    return picture->Resize(TruncInt(picture->width * static_cast<double>(xFactor)), TruncInt(picture->height * static_cast<double>(yFactor)));
}

int32_t SetFontCharset(TFontImage& font, int32_t n) { return font.SetCharset(n); }

int32_t SetFontStrikeRGB(TFontImage& font, uint32_t colour)
{
    // 0x336699 gives red 51, green 102, blue 153; the top byte is ignored.
    return font.SetStrikeRGB((colour >> 16) & 255, (colour >> 8) & 255, colour & 255);
}

int32_t SetFontBoxRGBA(TFontImage& font, uint32_t colour)
{
    // Alpha is the low byte scaled to 0 to 1: 0xFF000080 gives red 255, green 0, blue 0 and alpha
    // 128 / 255, about 0.5.
    return font.SetBoxRGBA(colour >> 24, (colour >> 16) & 255, (colour >> 8) & 255, (colour & 255) / 255.0f);
}

int32_t SetFontShadowRGBA(TFontImage& font, uint32_t colour)
{
    return font.SetShadowRGBA(colour >> 24, (colour >> 16) & 255, (colour >> 8) & 255, (colour & 255) / 255.0f);
}

int32_t SetFontShadowDistance(TFontImage& font, int32_t pixels) { return font.SetShadowDistance(pixels); }
