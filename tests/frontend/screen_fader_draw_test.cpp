// The fader's covers as drawn on the full 1024 x 768 field: a fade-out is black in the frame of
// the call, and a blocky fade half way has closed exactly the even squares of the checkerboard.
#include <gtest/gtest.h>

#include "engine/graphics/global_timer.h"
#include "engine/graphics/layer.h"
#include "engine/graphics/shape.h"
#include "game/frontend/menus/screen_fader.h"
#include "menu_fixture.h"
#include "support/display_fixture.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFF, kBlack = 0;

class FaderDrawing : public testing_support::DisplayTest {
protected:
    FaderDrawing()
    {
        displayWidth = 1024;
        displayHeight = 768;
    }
    void SetUp() override
    {
        DisplayTest::SetUp();
        auto backdrop = Shape::Load("RECTANGLE", 1024, 768, 0);
        backdrop->AttachToLayer(1);
        backdrop->Position(512, 384);
        tLAYER::UpdateAll();
        t0 = TGlobalTimer::_Time_;
    }
    void TearDown() override
    {
        TScreenFader::Entities.Clear();
        DisplayTest::TearDown();
    }
    void Draw()
    {
        platform::Cls();
        tLAYER::DrawAll();
    }
    void At(int32_t ms) { testing_support::EffectFramesUntil(t0 + ms); }
    // Samples each square of the 8 x 6 grid near its corners and centre.
    static void ExpectSquares(uint32_t even, uint32_t odd)
    {
        for (int c = 0; c < 8; ++c)
            for (int r = 0; r < 6; ++r) {
                const uint32_t expected = (c + r) % 2 == 0 ? even : odd;
                for (auto [dx, dy] : {std::pair{2, 2}, {64, 64}, {125, 125}})
                    EXPECT_EQ(Pixel(128 * c + dx, 128 * r + dy), expected) << c << "," << r;
            }
    }
    int32_t t0 = 0;
};

TEST_F(FaderDrawing, FadeOutsCoverTheScreenInTheFrameOfTheCall)
{
    Draw();
    EXPECT_EQ(Pixel(512, 384), kWhite);
    TScreenFader::CreateFadeOut("BLOCKY", 0, 500);
    Draw();
    ExpectSquares(kBlack, kBlack);
    tLAYER::RemoveAllEntity();

    auto backdrop = Shape::Load("RECTANGLE", 1024, 768, 0);
    backdrop->AttachToLayer(1);
    backdrop->Position(512, 384);
    TScreenFader::CreateFadeOut("SIMPLE", 0, 500);
    Draw();
    ExpectSquares(kBlack, kBlack);
}

TEST_F(FaderDrawing, HalfWayABlockyFadeInHasClosedTheEvenSquares)
{
    TScreenFader::CreateFadeIn("BLOCKY", 0, 0, 0);
    Draw();
    ExpectSquares(kWhite, kWhite);
    At(450);
    Draw();
    ExpectSquares(kBlack, kWhite);
    At(950);
    Draw();
    ExpectSquares(kBlack, kBlack);
}

}  // namespace
