// Tiles drawn through the real OpenGL driver and read back: a non-square texture with a cut last
// column and row, the drawn position after offset effects, and a deformable tile turned by -90
// degrees as every world background is.
#include <gtest/gtest.h>

#include "engine/graphics/layer.h"
#include "engine/graphics/tile.h"
#include "support/display_fixture.h"

namespace {

constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF, kBlack = 0;

// A 16 x 8 picture in quadrants of 8 x 4: red, green / blue, white. Already a power of two, so
// the tile's own image keeps it pixel for pixel.
PixmapRef Quadrants()
{
    PixmapRef p = TPixmap::Create(16, 8, PixelFormat::RGBA8888);
    for (int32_t y = 0; y < 8; ++y)
        for (int32_t x = 0; x < 16; ++x)
            p->WritePixel(x, y, 0xFF000000u | (y < 4 ? (x < 8 ? kRed : kGreen) : (x < 8 ? kBlue : kWhite)));
    return p;
}

// What a 20 x 12 area shows at a few points: two rows (the second cut to 4 pixels, the top half of
// the texture) and two columns (the second cut to 4 pixels, the left half).
struct Sample {
    float u, v;
    uint32_t colour;
};
constexpr Sample kCutArea[] = {
    {2, 2, kRed},  {10, 2, kGreen}, {2, 6, kBlue},  {10, 6, kWhite}, {18, 2, kRed},  {18, 6, kBlue},
    {2, 10, kRed}, {10, 10, kGreen}, {18, 10, kRed}, {21, 6, kBlack}, {10, 13, kBlack},
};

class TileDisplay : public testing_support::DisplayTest {
protected:
    TileDisplay()
    {
        displayWidth = 128;
        displayHeight = 64;
    }
    void SetUp() override
    {
        DisplayTest::SetUp();
        sheet = LoadImageSheet("QUADRANTS", Quadrants(), 0, 0);
    }
    template <class Kind>
    std::shared_ptr<Kind> Make(float width, float height, float x, float y)
    {
        auto t = Kind::New();
        t->AttachToLayer(1);
        t->SetImageSheet(sheet);
        t->ToTile(width, height, 0);
        t->Position(x, y);
        return t;
    }
    static void Redraw()
    {
        platform::Cls();
        tLAYER::DrawAll();
    }
    // A plain and a deformable 20 x 12 tile, drawn unturned with their top-left corners at
    // (plainLeft, top) and (stageLeft, top), show the cut area.
    static void ExpectCutAreas(int32_t plainLeft, int32_t stageLeft, int32_t top)
    {
        for (const Sample& s : kCutArea) {
            const int32_t dx = static_cast<int32_t>(s.u), dy = static_cast<int32_t>(s.v);
            EXPECT_EQ(Pixel(plainLeft + dx, top + dy), s.colour) << "plain at " << s.u << "," << s.v;
            EXPECT_EQ(Pixel(stageLeft + dx, top + dy), s.colour) << "deformable at " << s.u << "," << s.v;
        }
    }
    SheetRef sheet;
};

TEST_F(TileDisplay, BothKindsCutTheLastRowAndColumnOfANonSquareTexture)
{
    auto plain = Make<Tile>(20, 12, 32, 24);        // x 22 to 41, y 18 to 29
    auto stage = Make<StageTile>(20, 12, 96, 24);   // x 86 to 105
    ASSERT_EQ(stage->_Tiling, (TTiling{{0, 1}, {2, 3}}));
    Redraw();
    ExpectCutAreas(22, 86, 18);
    EXPECT_EQ(Pixel(21, 20), kBlack);
    EXPECT_EQ(Pixel(85, 20), kBlack);
    EXPECT_EQ(Pixel(90, 17), kBlack);
}

TEST_F(TileDisplay, TilesDrawAtTheirDrawnPositionAfterOffsetEffects)
{
    auto plain = Make<Tile>(20, 12, 32, 24);
    auto stage = Make<StageTile>(20, 12, 96, 24);
    for (tTileClass* t : {static_cast<tTileClass*>(plain.get()), static_cast<tTileClass*>(stage.get())})
        t->Fx_Wave(6, 0, -5, 0, 0, -1, 0);  // a steady offset of (6, -5)
    Advance(16);
    tLAYER::UpdateAll();
    ASSERT_EQ(plain->_Xend, 38);
    Redraw();
    ExpectCutAreas(28, 92, 13);
    EXPECT_EQ(Pixel(27, 15), kBlack);
    EXPECT_EQ(Pixel(91, 15), kBlack);
}

TEST_F(TileDisplay, ADeformableTileTurnedByMinus90DegreesAsTheWorldBackground)
{
    // As the world background (768 x 1228.8 at (512, 384), image rotation -90), scaled down: a
    // 24 x 36 area, its last column and row cut, turned so that it spans 36 x 24 on screen. The
    // area's point (u, v) lands on screen at (64 + v - 18, 32 - (u - 12)).
    auto t = Make<StageTile>(24, 36, 64, 32);
    t->ImageRotation(-90);
    ASSERT_EQ(t->_Tiling.size(), 5u);
    ASSERT_EQ(t->_Tiling[4][1], 3);
    Redraw();
    const Sample samples[] = {
        {2, 2, kRed},  {10, 2, kGreen}, {2, 6, kBlue},   {10, 6, kWhite},  {20, 2, kRed}, {20, 6, kBlue},
        {2, 34, kRed}, {10, 34, kGreen}, {20, 34, kRed}, {10, 30, kWhite}, {14, 21, kWhite},
    };
    for (const Sample& s : samples) {
        const int32_t x = static_cast<int32_t>(64 + s.v - 18), y = static_cast<int32_t>(32 - (s.u - 12));
        EXPECT_EQ(Pixel(x, y), s.colour) << s.u << "," << s.v << " at " << x << "," << y;
    }
    // The turned area spans x 46 to 81 and y 20 to 43.
    EXPECT_EQ(Pixel(45, 30), kBlack);
    EXPECT_NE(Pixel(46, 30), kBlack);
    EXPECT_NE(Pixel(81, 30), kBlack);
    EXPECT_EQ(Pixel(82, 30), kBlack);
    EXPECT_EQ(Pixel(60, 19), kBlack);
    EXPECT_NE(Pixel(60, 20), kBlack);
    EXPECT_NE(Pixel(60, 43), kBlack);
    EXPECT_EQ(Pixel(60, 44), kBlack);
}

}  // namespace
