// Frame arithmetic: name keys, texture rectangles on a power-of-two texture, and cutting a
// frame's pixels out of its picture, inside it or reaching past its edge.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/graphics/image_frame.h"

namespace {

// Spaces and tabs are cut from both ends and inner spaces are kept. ASCII letters are upper-cased,
// while bytes above 0x7F pass through unchanged. Empty and all-space input give the empty string.
TEST(FrameKey, TrimsAndUpperCases)
{
    for (auto [in, out] : std::vector<std::pair<std::string, std::string>>{
             {"spotlight", "SPOTLIGHT"}, {"  SpotLight \t", "SPOTLIGHT"}, {"", ""}, {"   ", ""}, {"a b", "A B"},
             {"heart2_x", "HEART2_X"}, {"\xe9t\xe9", "\xe9T\xe9"}})
        EXPECT_EQ(FrameKey(in), out) << in;
}

// The first four arguments are the frame rectangle, then the picture size, then the texture size.
// The result is u0, v0, u1, v1 as fractions of the texture. The right and bottom edges clamp to
// the picture: 512 + 128 = 640 exceeds 600, giving 600/1024 = 0.5859375, and 256 + 64 = 320
// exceeds 300, giving 300/512.
TEST(FrameUV, FractionsOfTheTextureClampedAtRightAndBottom)
{
    // 600 x 300 picture on a 1024 x 512 texture.
    EXPECT_EQ(FrameUV(512, 256, 128, 64, 600, 300, 1024, 512), (std::array<float, 4>{0.5f, 0.5f, 0.5859375f, 0.5859375f}));
    EXPECT_EQ(FrameUV(0, 0, 600, 300, 600, 300, 1024, 512), (std::array<float, 4>{0, 0, 600 / 1024.0f, 300 / 512.0f}));
    // With no clamping: 16/64, 8/64, 32/64 and 16/64.
    EXPECT_EQ(FrameUV(16, 8, 16, 8, 64, 64, 64, 64), (std::array<float, 4>{0.25f, 0.125f, 0.5f, 0.25f}));
}

// Each pixel stores its x in the green byte and its y in the blue byte, so a read value names its
// source: (4, 2) reads 0xff000402.
PixmapRef Picture(int w, int h)
{
    PixmapRef p = TPixmap::Create(w, h, PixelFormat::RGBA8888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) p->WritePixel(x, y, 0xff000000u | (x << 8) | y);
    return p;
}

TEST(CutFrame, InsideIsAWindowOntoThePicture)
{
    PixmapRef pic = Picture(40, 20);
    PixmapRef cut = CutFrame(*pic, 4, 2, 8, 6);
    EXPECT_EQ(cut->width, 8);
    EXPECT_EQ(cut->height, 6);
    EXPECT_EQ(cut->ReadPixel(0, 0), 0xff000402u);
    pic->WritePixel(4, 2, 0xff123456u);
    EXPECT_EQ(cut->ReadPixel(0, 0), 0xff123456u);  // shares the pixels
}

// At (36, 16) on a 40 × 20 picture, only 4 × 4 cells of the 8 × 6 cut lie inside. Cell (0, 0) is
// source (36, 16), which reads 0x24, 0x10, and cell (4, 0) is x = 40, outside. Starting at (-2,
// -1), cell (2, 1) maps to source (0, 0). A cut wholly outside still keeps its requested size.
TEST(CutFrame, PastTheEdgeKeepsItsSizeAndIsTransparentOutside)
{
    PixmapRef pic = Picture(40, 20);
    PixmapRef cut = CutFrame(*pic, 36, 16, 8, 6);
    ASSERT_EQ(cut->width, 8);
    ASSERT_EQ(cut->height, 6);
    EXPECT_EQ(cut->ReadPixel(0, 0), 0xff002410u);
    EXPECT_EQ(cut->ReadPixel(3, 3), 0xff002713u);
    EXPECT_EQ(cut->ReadPixel(4, 0), 0u);
    EXPECT_EQ(cut->ReadPixel(0, 4), 0u);
    PixmapRef before = CutFrame(*pic, -2, -1, 4, 2);
    EXPECT_EQ(before->ReadPixel(0, 0), 0u);
    EXPECT_EQ(before->ReadPixel(2, 1), 0xff000000u);
    PixmapRef outside = CutFrame(*pic, 100, 100, 5, 5);
    EXPECT_EQ(outside->width, 5);
    EXPECT_EQ(outside->ReadPixel(2, 2), 0u);
}

}  // namespace
