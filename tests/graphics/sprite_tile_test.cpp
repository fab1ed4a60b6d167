// Sprites and tiles without a display, through the recording driver: frames, copies, effects and
// the quads the tiled and gridded drawing asks for.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/graphics/effect.h"
#include "engine/graphics/global_timer.h"
#include "engine/graphics/layer.h"
#include "engine/graphics/recording_driver.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/tile.h"
#include "engine/platform/draw_state.h"
#include "engine/platform/log.h"
#include "support/engine_fixture.h"

namespace {

using Quad = RECORDING_DRIVER::TQuad;
using Names = std::vector<std::string>;

// Each test gets a 256 x 128 sheet with four named frames, a recording driver with no quads, a
// default draw state and auto mid handle, which centres quads on the position (a 16 x 16 frame at
// (100, 50) spans 92 to 108).
class Drawables : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        RECORDING_DRIVER::Install();
        RECORDING_DRIVER::Reset();
        platform::SetAutoMidHandle(true);
        platform::DrawState() = platform::TDrawState{};
        sheet = LoadImageSheet("SHEET", TPixmap::Create(256, 128, PixelFormat::RGBA8888), 2, 0);
        sheet->SetImage("FIRST", 0, 0, 16, 16);
        sheet->SetImage("SECOND", 16, 0, 16, 16);
        sheet->SetImage("THIRD", 32, 0, 16, 16);
        sheet->SetImage("ODD", 0, 64, 100, 60);
    }
    // One frame of the per-frame pass, dt seconds long.
    static void Frame(uint32_t ms)
    {
        Advance(ms);
        tLAYER::UpdateAll();
    }
    // The quads one draw asks for.
    template <class Fn>
    static std::vector<Quad> Drawn(Fn&& draw)
    {
        // Cleared first so only this draw's quads come back.
        RECORDING_DRIVER::Reset();
        draw();
        return RECORDING_DRIVER::Quads;
    }
    SheetRef sheet;
};

TEST_F(Drawables, SetFramesKeepsTheShownFrameInRange)
{
    auto s = TSprite::New();
    s->_FrameCount = 4;
    s->SetImageSheet(sheet);
    // SetImageSheet shows only the sheet's first frame but leaves _FrameCount at 4.
    EXPECT_EQ(s->ImageFrames, (TFrameArray{sheet->ImageIndex[0]}));
    EXPECT_EQ(s->_FrameCount, 4);  // left as it was
    s->_Frame = 4.5f;
    // Names match regardless of case; with three frames the out-of-range 4.5 wraps to 4.5 - 3 =
    // 1.5.
    s->SetFrames(Names{"first", "second", "third"});
    EXPECT_EQ(s->_FrameCount, 3);
    EXPECT_EQ(s->_Frame, 1.5f);
    // Drawing at 1.5 selects frame 1, SECOND, as the sheet's current image.
    s->Draw();
    EXPECT_EQ(sheet->CurrentImage, sheet->GetFrame("SECOND"));
    // A name missing from the sheet throws.
    EXPECT_THROW(s->SetFrames(Names{"FIRST", "NONE"}), platform::TRuntimeError);
}

TEST_F(Drawables, SpritesAreSkippedAtZeroAlphaAndTurnByImageRotationOnly)
{
    auto s = TSprite::New()->AttachToLayer(2);
    s->SetImageSheet(sheet);
    s->Alpha(0.5f);
    tLAYER::Get(2)->Alpha(0.5f);
    s->Rotation(90);
    // The drawing alpha as the sprite's blend is set, inside the layer's draw.
    static float seenAlpha = -1;
    // A lambda without captures replaces the blend hook and records the alpha at the moment the
    // sprite's blend is set, from inside the layer draw.
    Stage2D::SetBlend = [](int32_t) {
        seenAlpha = platform::DrawState().alpha;
        return 0;
    };
    tLAYER::Get(2)->Draw();
    // Sprite alpha 0.5 times layer alpha 0.5.
    EXPECT_FLOAT_EQ(seenAlpha, 0.25f);
    RECORDING_DRIVER::Install();
    s->Draw();
    // Rotation changes only the direction; the picture's rotation stays 0 until ImageRotation sets
    // it.
    EXPECT_EQ(platform::DrawState().rotation, 0);  // direction does not turn the picture
    s->ImageRotation(90);
    s->Rotation(0);
    s->Draw();
    EXPECT_EQ(platform::DrawState().rotation, 90);
    RECORDING_DRIVER::Reset();
    // Layer alpha 0 makes the layer draw ask nothing of the driver.
    tLAYER::Get(2)->Alpha(0);
    tLAYER::Get(2)->Draw();
    EXPECT_EQ(RECORDING_DRIVER::Calls, 0);
    // Zero is tested on the exact product, which two tiny alphas do not reach.
    tLAYER::Get(2)->Alpha(1e-20f);
    // 1e-20 times 1e-30 is 1e-50, below the smallest float, yet the sprite must still be drawn.
    s->_Alpha = 1e-30f;
    tLAYER::Get(2)->Draw();
    EXPECT_GT(RECORDING_DRIVER::Calls, 0);
}

TEST_F(Drawables, CopiesShareFramesUntilReplaced)
{
    auto s = TSprite::New()->AttachToLayer(5);
    s->SetImageSheet(sheet);
    s->SetFrames(Names{"FIRST", "SECOND"});
    auto other = TSprite::New()->AttachToLayer(5);
    auto copy = std::dynamic_pointer_cast<TSprite>(s->Copy());
    ASSERT_TRUE(copy);
    // The copy becomes the layer's first entity, ahead of other, which was attached later.
    EXPECT_EQ(tLAYER::Get(5)->GetFirst(), copy);
    EXPECT_EQ(copy->ImageFrames, s->ImageFrames);
    EXPECT_EQ(copy->ImageSheet, sheet);
    // Replacing the copy's frames leaves the original's two.
    copy->SetFrames(Names{"THIRD"});
    EXPECT_EQ(s->ImageFrames.size(), 2u);
    (void)other;

    auto stage = StageSprite::New()->ToSplit(8, 4);
    stage->SetImageSheet(sheet);
    stage->splitter.ToRipple(5, 1, 0.25f);
    auto stageCopy = std::dynamic_pointer_cast<StageSprite>(stage->Copy());
    ASSERT_TRUE(stageCopy);
    // The copy keeps the 8 x 4 grid with 8 floats per cell, all zero.
    EXPECT_EQ(stageCopy->splitter.deformx, 8);
    EXPECT_EQ(stageCopy->splitter.deformy, 4);
    EXPECT_EQ(stageCopy->splitter.deform, std::vector<float>(8 * 4 * 8, 0.0f));
}

TEST_F(Drawables, RipplePhaseAdvancesWithTheTimeBaseAndNeverEnds)
{
    auto s = StageSprite::New();
    s->SetImageSheet(sheet);
    // Duration -1 keeps the effect going; it is a CUSTOM effect tagged with the sprite's ripple
    // kind.
    FxRef fx = s->Fx_Ripple(15, 0.1f, 0.5f, -1, 0);
    EXPECT_EQ(fx->mode.Text(), "CUSTOM");
    EXPECT_EQ(fx->a, StageSprite::FXRIPPLE);
    // The phase gains 0.5 each second and wraps at 1: 0.5, then 0.0, then 0.5.
    for (float phase : {0.5f, 0.0f, 0.5f}) {
        Frame(1000);
        EXPECT_EQ(fx->f, phase);
    }
    auto t = StageSprite::New();
    FxRef once = t->Fx_Disturb(3, 0.25f, 0.5f, -1, 0);
    // Three seconds: 1.5 wraps to 0.5, and the grid of a sprite with no sheet is still filled.
    Frame(3000);
    EXPECT_NEAR(once->f, 0.5f, 1e-6);
    EXPECT_NE(t->splitter.deform[0], 0.0f);  // disturb filled the grid
}

TEST_F(Drawables, LoadImgWithoutCellsShowsFrameZero)
{
    PixmapRef strip = TPixmap::Create(32, 16, PixelFormat::RGBA8888);
    auto plain = TSprite::Load(strip, 0, 0, 0, 0);
    // Loading with no cell size counts 0 frames, while the image itself has one.
    EXPECT_EQ(plain->_FrameCount, 0);
    EXPECT_EQ(plain->_Img->FrameCount(), 1);
    plain->Frame(7);  // no division by a count of 0
    EXPECT_EQ(plain->_Frame, 0);
    // A reverse animation over 0 frames must still leave _Frame a finite number.
    plain->Fx_Animation("REVERSE", 10, -1, 0);
    Frame(500);
    EXPECT_TRUE(std::isfinite(plain->_Frame));

    auto cells = StageSprite::Load(strip, 16, 16, 0, 2);
    // A 32 x 16 strip cut into 16 x 16 cells gives 2 frames.
    EXPECT_EQ(cells->_FrameCount, 2);
    EXPECT_EQ(cells->_Img->FrameCount(), 2);
    cells->_Frame = -1;  // out of range: frame 0 is drawn, nothing read outside
    EXPECT_EQ(Drawn([&] { cells->Draw(); }).size(), 1u);
    try {
        TSprite::Load(std::string("/nonexistent/strip.png"), 16, 16, 0, 2);
        FAIL();
    } catch (const platform::TRuntimeError& e) {
        // The message has a leading space and the path between dashes.
        EXPECT_STREQ(e.what(), " Sprite Image -/nonexistent/strip.png- Can't be Loaded.");
    }
}

TEST_F(Drawables, GridOfOneCellDrawsTheSelectedFrameWhole)
{
    auto s = StageSprite::New();
    s->SetImageSheet(sheet);
    s->SetFrames(Names{"SECOND"});
    s->Position(100, 50);
    std::vector<Quad> quads = Drawn([&] { s->Draw(); });
    ASSERT_EQ(quads.size(), 1u);
    // SECOND covers x 16 to 32 and y 0 to 16 of the 256 x 128 texture; the mid handle centres the
    // 16 x 16 quad on (100, 50).
    EXPECT_EQ(quads[0].uv, (std::array<float, 4>{16 / 256.0f, 0, 32 / 256.0f, 16 / 128.0f}));
    EXPECT_EQ(quads[0].corners, (std::array<float, 8>{92, 42, 108, 42, 108, 58, 92, 58}));
}

TEST_F(Drawables, GridCellsSplitTheFramesRectangle)
{
    // A frame whose rectangle is 0.25, 0, 0.5, 0.5 of the texture, cut 2 x 2.
    sheet->SetImage("QUARTER", 64, 0, 64, 64);
    auto s = StageSprite::New()->ToSplit(2, 2);
    s->SetImageSheet(sheet);
    s->SetFrames(Names{"QUARTER"});
    s->splitter.Cell(0, 0)[0] = 3;  // top-left corner moved right
    std::vector<Quad> quads = Drawn([&] { s->Draw(); });
    // A 2 x 2 grid gives four quads, each covering half the frame's width and height in texture
    // space: 0.125 by 0.25.
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_EQ(quads[0].uv, (std::array<float, 4>{0.25f, 0, 0.375f, 0.25f}));
    EXPECT_EQ(quads[3].uv, (std::array<float, 4>{0.375f, 0.25f, 0.5f, 0.5f}));
    // The 64 x 64 frame is centred, so the first cell spans -32 to 0 on both axes; index 0 of
    // Cell(0, 0) moved its top-left x by 3, to -29.
    EXPECT_EQ(quads[0].corners, (std::array<float, 8>{-29, -32, 0, -32, 0, 0, -32, 0}));
}

TEST_F(Drawables, TilePictureIsScaledToAPowerOfTwo)
{
    auto t = Tile::New();
    sheet->SetImage("ODD", 0, 64, 100, 60);
    t->SetImageSheet(sheet);  // the sheet's first frame: 256 x 128
    // 256 x 128 is already a power of two each way, so it is kept.
    EXPECT_EQ(t->_Img->width, 256);
    EXPECT_EQ(t->_TW, 256);
    auto odd = Tile::New();
    auto oddSheet = LoadImageSheet("ODDSHEET", TPixmap::Create(100, 60, PixelFormat::RGBA8888), 2, 0);
    odd->SetImageSheet(oddSheet);
    // 100 x 60 becomes 128 x 64, the next powers of two.
    EXPECT_EQ(odd->_Img->width, 128);
    EXPECT_EQ(odd->_Img->height, 64);
    EXPECT_EQ(odd->_Tiling, (TTiling{{0}}));

    odd->ImageSheet = sheet;
    odd->_Frame = 4.5f;
    // Frames of different sizes still make one three-frame image, 16 wide like FIRST, and _Frame
    // 4.5 wraps to 1.5.
    odd->SetFrames(Names{"FIRST", "ODD", "THIRD"});
    EXPECT_EQ(odd->_Img->FrameCount(), 3);
    EXPECT_EQ(odd->_Img->width, 16);
    EXPECT_EQ(odd->_FrameCount, 3);
    EXPECT_EQ(odd->_Frame, 1.5f);
}

TEST_F(Drawables, PlainTileIsOneRepeatingQuadShiftedByTheScroll)
{
    auto src = LoadImageSheet("T64", TPixmap::Create(64, 64, PixelFormat::RGBA8888), 2, 0);
    auto t = Tile::New()->AttachToLayer(1);
    t->SetImageSheet(src);
    t->ToTile(128, 64, 0);
    std::vector<Quad> quads = Drawn([&] { t->Draw(); });
    ASSERT_EQ(quads.size(), 1u);
    // 128 x 64 over a 64-wide texture repeats it twice across (u 0 to 2, v 0 to 1) in one quad
    // centred on the origin.
    EXPECT_EQ(quads[0].uv, (std::array<float, 4>{0, 0, 2, 1}));
    EXPECT_EQ(quads[0].corners, (std::array<float, 8>{-64, -32, 64, -32, 64, 32, -64, 32}));
    t->texcoords.u = 0.25f;
    // Scrolling u by 0.25 shifts both ends.
    EXPECT_EQ(Drawn([&] { t->Draw(); })[0].uv, (std::array<float, 4>{0.25f, 0, 2.25f, 1}));
}

TEST_F(Drawables, DeformableTileCutsItsLastColumnAndCentresTheArea)
{
    auto src = LoadImageSheet("T64", TPixmap::Create(64, 64, PixelFormat::RGBA8888), 2, 0);
    auto t = StageTile::New();
    t->SetImageSheet(src);
    t->_Img->handleX = 5;  // the handle cancels out whatever it is
    t->ToTile(138, 64, 0);
    // 138 = 64 + 64 + 10 gives three columns, the last one cut; a height of 64 gives one row.
    EXPECT_EQ(t->grid.deformx, 3);
    EXPECT_EQ(t->grid.deformy, 1);
    std::vector<Quad> quads = Drawn([&] { t->Draw(); });
    ASSERT_EQ(quads.size(), 3u);
    // The 138-wide area is centred from -69 to 69; full columns span 64 each and the cut one 10,
    // sampling only 10 / 64 of the texture across.
    EXPECT_EQ(quads[0].corners, (std::array<float, 8>{-69, -32, -5, -32, -5, 32, -69, 32}));
    EXPECT_EQ(quads[1].corners[0], -5);
    EXPECT_EQ(quads[2].corners, (std::array<float, 8>{59, -32, 69, -32, 69, 32, 59, 32}));
    EXPECT_EQ(quads[2].uv, (std::array<float, 4>{0, 0, 10 / 64.0f, 1}));
    EXPECT_EQ(quads[0].uv, (std::array<float, 4>{0, 0, 1, 1}));

    // A cut last row as well: the world background's area.
    t->ToTile(96, 80, 0);
    quads = Drawn([&] { t->Draw(); });
    ASSERT_EQ(quads.size(), 4u);
    // 96 x 80 gives columns of 64 and 32 and rows of 64 and 16; the last cell samples 32 / 64 =
    // 0.5 by 16 / 64 = 0.25 and sits at x -48 + 64 = 16 to 48, y -40 + 64 = 24 to 40.
    EXPECT_EQ(quads[3].uv, (std::array<float, 4>{0, 0, 0.5f, 0.25f}));
    EXPECT_EQ(quads[3].corners, (std::array<float, 8>{16, 24, 48, 24, 48, 40, 16, 40}));
}

TEST_F(Drawables, TileEffectsAndCopies)
{
    auto src = LoadImageSheet("T64", TPixmap::Create(64, 64, PixelFormat::RGBA8888), 2, 0);
    auto plain = Tile::New()->AttachToLayer(3);
    plain->SetImageSheet(src);
    plain->ToTile(2, 2, 1);
    // Scrolling 0.5 texture widths per second moves u to 0.25 after 500 ms.
    plain->Fx_ScrollTexture(0.5f, 0, -1, 0);
    // A ripple added by hand to a plain Tile is never stepped.
    auto wrongKind = AddCustomFx(*plain, StageTile::FXRIPPLE, 5, 1, 1, -1, 0);
    auto stage = StageTile::New()->AttachToLayer(3);
    stage->SetImageSheet(src);
    stage->ToTile(3, 1, 1);
    stage->Fx_ScrollTexture(0, 1, -1, 0);  // a StageTile scrolls like any tile
    stage->Fx_Ripple(4, 1, 0.25f, -1, 0);
    // It starts after 1000 ms, so the first Frame leaves it idle.
    FxRef wave = plain->Fx_WaveTexture(0.5f, 0.25f, -1, 1000);
    Frame(500);
    EXPECT_FLOAT_EQ(plain->texcoords.u, 0.25f);
    EXPECT_EQ(wrongKind->f, 0);  // a Tile does no grid work
    // v scrolls 1 per second, so it reads 0.5 after 500 ms, and the ripple has moved the grid's
    // first cell.
    EXPECT_FLOAT_EQ(stage->texcoords.v, 0.5f);
    EXPECT_NE(stage->grid.Cell(0, 0)[3], 0.0f);
    Frame(1000);  // the wave starts now: phase 0.25 after one second, cos(90 deg) = 0
    EXPECT_NEAR(plain->texcoords.u, 0.0f, 1e-6);
    (void)wave;

    auto copy = std::dynamic_pointer_cast<Tile>(plain->Copy());
    ASSERT_TRUE(copy);
    // The copy starts with u at 0 rather than the scrolled value, shares the picture and tiling,
    // and goes to the head of layer 3.
    EXPECT_EQ(copy->texcoords.u, 0);
    EXPECT_EQ(copy->_Img, plain->_Img);
    EXPECT_EQ(copy->_Tiling, plain->_Tiling);
    EXPECT_EQ(tLAYER::Get(3)->GetFirst(), copy);
    auto stageCopy = std::dynamic_pointer_cast<StageTile>(stage->Copy());
    ASSERT_TRUE(stageCopy);
    EXPECT_EQ(stageCopy->grid.deformx, 3);
    // The StageTile copy keeps three columns with 8 zeroed floats per cell, not the rippled
    // values.
    EXPECT_EQ(stageCopy->grid.deform, std::vector<float>(3 * 8, 0.0f));
}

}  // namespace
