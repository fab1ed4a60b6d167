// Pixmap utilities: wrap-around shift, clipped plain and blended paste with its divide by 256,
// recolouring, and the horizontal motion blur's colour and alpha.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

#include "engine/graphics/pixmap_utils.h"

namespace {

// A pixmap whose pixel (x, y) is opaque with red = x and green = y.
PixmapRef Ramp(int32_t w, int32_t h, PixelFormat format = PixelFormat::RGBA8888)
{
    auto p = TPixmap::Create(w, h, format);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) p->WritePixel(x, y, 0xFF000000u | (x << 16) | (y << 8));
    return p;
}

// One row of RGBA pixels given as 0xAARRGGBB.
PixmapRef PixelRow(std::initializer_list<uint32_t> argb)
{
    auto p = TPixmap::Create(static_cast<int32_t>(argb.size()), 1, PixelFormat::RGBA8888);
    int32_t x = 0;
    for (uint32_t c : argb) p->WritePixel(x++, 0, c);
    return p;
}

// Reads bits 16 to 23 of the packed pixel, which on a Ramp is the source column.
int32_t RedAt(const TPixmap& p, int32_t x, int32_t y) { return (p.ReadPixel(x, y) >> 16) & 255; }

TEST(PixmapUtils, ShiftWrapsColumnsBothWays)
{
    auto p = Ramp(34, 3);
    // Covers right and left shifts, no shift, a whole width either way (which must come back
    // unchanged) and width minus one, which acts like a shift of -1.
    for (int32_t dx : {2, -2, 0, 34, -34, 33, -1}) {
        auto s = ShiftPixmap(*p, dx);
        ASSERT_EQ(s->width, 34);
        ASSERT_EQ(s->height, 3);
        // Output column c must hold input column (c - dx) mod 34; the added 34 and the second
        // modulo keep the index in 0..33 because C++ % keeps the sign of a negative dividend, e.g.
        // dx = -34, c = 5 gives (39 % 34 + 34) % 34 = 5.
        for (int32_t y = 0; y < 3; ++y)
            for (int32_t c = 0; c < 34; ++c)
                ASSERT_EQ(s->ReadPixel(c, y), p->ReadPixel(((c - dx) % 34 + 34) % 34, y)) << "dx " << dx << " col " << c;
    }
    // Right by 2: column 2 gets column 0, while columns 0 and 1 receive the two that fall off the
    // right end.
    auto right = ShiftPixmap(*p, 2);
    EXPECT_EQ(RedAt(*right, 0, 0), 32);
    EXPECT_EQ(RedAt(*right, 2, 0), 0);
    // Left by 2: column 0 reads column 2, and column 33 wraps to (33 + 2) mod 34 = 1.
    auto left = ShiftPixmap(*p, -2);
    EXPECT_EQ(RedAt(*left, 0, 0), 2);
    EXPECT_EQ(RedAt(*left, 33, 0), 1);
}

TEST(PixmapUtils, ShiftKeepsFormatAndInput)
{
    auto p = Ramp(5, 2, PixelFormat::RGB888);
    auto s = ShiftPixmap(*p, 1);
    EXPECT_EQ(s->format, PixelFormat::RGB888);
    // Row 1 of a 5-wide ramp shifted by 1: column 0 takes column (0 - 1) mod 5 = 4, while the
    // input pixel keeps red 0.
    EXPECT_EQ(RedAt(*s, 0, 1), 4);
    EXPECT_EQ(RedAt(*p, 0, 1), 0);
}

TEST(PixmapUtils, BlendArithmeticDividesBy256)
{
    // red 200 alpha 128 over red 100: (100 * 127 + 200 * 128) >> 8 = 149
    EXPECT_EQ(BlendPixel(0x80C80000u, 0x00640000u), 0x80950000u);
    // Same source over an opaque destination: the colour is the same 0x95, and the alpha is the
    // destination's 0xFF where above it was the source's 0x80. In the next line the destination
    // weight is 255 - 255 = 0, and 255 * 255 >> 8 = 65025 >> 8 = 254.
    EXPECT_EQ(BlendPixel(0x80C80000u, 0xFF640000u), 0xFF950000u);
    // An opaque 255 lands at 254, 0 stays 0.
    EXPECT_EQ(BlendPixel(0xFFFF00FFu, 0xFF00FF00u), 0xFFFE00FEu);
    // Alpha 0 leaves the destination.
    EXPECT_EQ(BlendPixel(0x00FFFFFFu, 0x12345678u), 0x12345678u);
}

TEST(PixmapUtils, PastePlainOverwritesWithTransparentPixels)
{
    auto dst = TPixmap::Create(2, 1, PixelFormat::RGBA8888);
    dst->ClearPixels(0xFF102030u);
    auto src = PixelRow({0x00AABBCCu});
    // Mode 1 with a source pixel of alpha 0 leaves the destination as it was, and the call hands
    // back the same destination reference.
    EXPECT_EQ(PastePixmap(*src, 0, 0, dst, 1), dst);
    EXPECT_EQ(dst->ReadPixel(0, 0), 0xFF102030u);
    // Mode 0 copies the pixel, alpha 0 included, to column 1; column 0 lies outside the 1-pixel
    // source and stays.
    PastePixmap(*src, 1, 0, dst, 0);
    EXPECT_EQ(dst->ReadPixel(1, 0), 0x00AABBCCu);
    EXPECT_EQ(dst->ReadPixel(0, 0), 0xFF102030u);
}

TEST(PixmapUtils, PasteClipsAtEveryEdge)
{
    struct Case {
        int32_t x, y;
        int32_t written;  // pixels of the 3x3 source that land in the 4x4 destination
    };
    // E.g. at (-1, 0) source columns 1 and 2 land on destination columns 0 and 1 over all 3 rows,
    // 6 pixels; at (3, 3) only source (0, 0) lands, on (3, 3); at (4, 0) or (0, -3) the source
    // lies wholly outside.
    for (Case k : {Case{-1, 0, 6}, Case{0, -2, 3}, Case{2, 0, 6}, Case{0, 3, 3}, Case{-2, -2, 1}, Case{3, 3, 1},
                   Case{4, 0, 0}, Case{-3, 0, 0}, Case{0, 4, 0}, Case{0, -3, 0}, Case{1, 1, 9}}) {
        auto dst = TPixmap::Create(4, 4, PixelFormat::RGBA8888);
        auto src = Ramp(3, 3);
        EXPECT_EQ(PastePixmap(*src, k.x, k.y, dst, 0), dst);
        int32_t written = 0;
        for (int32_t y = 0; y < 4; ++y)
            for (int32_t x = 0; x < 4; ++x) {
                uint32_t p = dst->ReadPixel(x, y);
                // Counting non-zero pixels works because every Ramp pixel has alpha FF and so is
                // never 0, while untouched destination pixels are taken to read 0.
                if (!p) continue;
                ++written;
                // A written pixel must come from the source point at its offset from the paste
                // position.
                EXPECT_EQ(p, src->ReadPixel(x - k.x, y - k.y)) << k.x << "," << k.y;
            }
        EXPECT_EQ(written, k.written) << k.x << "," << k.y;
    }
}

TEST(PixmapUtils, ColoringKeepsAlpha)
{
    auto p = PixelRow({0x80123456u, 0xFF000000u, 0x00ABCDEFu});
    // Only the low 24 bits act as the new colour here, so all three pixels become white while each
    // keeps its own alpha; the input pixmap is not changed.
    auto c = Coloring(*p, 0x7FFFFFFF);  // higher bits ignored
    EXPECT_EQ(c->ReadPixel(0, 0), 0x80FFFFFFu);
    EXPECT_EQ(c->ReadPixel(1, 0), 0xFFFFFFFFu);
    EXPECT_EQ(c->ReadPixel(2, 0) >> 24, 0u);
    EXPECT_EQ(p->ReadPixel(0, 0), 0x80123456u);
}

TEST(PixmapUtils, MotionBlurRadiusZeroClearsTransparentPixels)
{
    auto p = PixelRow({0x00FFFFFFu, 0x40112233u});
    // With radius 0 the width stays 2; the fully transparent pixel comes out as 0 with its colour
    // dropped, while the pixel with alpha 0x40 keeps its colour.
    auto b = MotionBlurX(*p, 0);
    ASSERT_EQ(b->width, 2);
    EXPECT_EQ(b->ReadPixel(0, 0), 0u);
    EXPECT_EQ(b->ReadPixel(1, 0), 0x40112233u);
}

TEST(PixmapUtils, MotionBlurSmearsAlphaOverTheWholeWindow)
{
    auto p = PixelRow({0xFF336699u});
    // Width grows by the radius on each side: 1 + 2 * 14 = 29. The one opaque pixel's 255 spread
    // over a 29-wide window gives 255 / 29 = 8 (truncated) = 0x08 at every column, with the colour
    // unchanged.
    auto b = MotionBlurX(*p, 14);
    ASSERT_EQ(b->width, 29);
    ASSERT_EQ(b->height, 1);
    EXPECT_EQ(b->format, PixelFormat::RGBA8888);
    for (int32_t x = 0; x < 29; ++x) EXPECT_EQ(b->ReadPixel(x, 0), 0x08336699u) << x;

    auto logo = MotionBlurX(*TPixmap::Create(192, 240, PixelFormat::RGBA8888), 14);
    // 192 + 2 * 14 = 220; the height is not blurred.
    EXPECT_EQ(logo->width, 220);
    EXPECT_EQ(logo->height, 240);
}

TEST(PixmapUtils, MotionBlurColourIsMeanOfOpaqueNeighbours)
{
    // Two opaque pixels, red 100 and 200, radius 1: the colour never darkens towards transparency.
    auto p = PixelRow({0xFF640000u, 0xFFC80000u});
    // Output column x covers input columns x - 2 to x, so output 0 reaches only red 100, outputs 1
    // and 2 reach both, and output 3 reaches only red 200.
    auto b = MotionBlurX(*p, 1);
    ASSERT_EQ(b->width, 4);
    EXPECT_EQ(b->ReadPixel(0, 0), 0x55640000u);  // only red 100 in reach, alpha 255 / 3
    EXPECT_EQ(b->ReadPixel(1, 0), 0xAA960000u);  // mean 150, alpha 510 / 3
    EXPECT_EQ(b->ReadPixel(2, 0), 0xAA960000u);
    EXPECT_EQ(b->ReadPixel(3, 0), 0x55C80000u);
}

}  // namespace
