// The display layer on the headless display: letterboxing, clearing, image and polygon drawing
// read back from the frame, textures across a display re-open, and the flip hooks.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <array>
#include <cmath>
#include <numbers>
#include <tuple>
#include <vector>

#include "engine/platform/display.h"
#include "engine/platform/draw.h"
#include "engine/platform/draw_state.h"
#include "engine/platform/hooks.h"
#include "engine/platform/image.h"
#include "support/pictures.h"

namespace {

using platform::TViewport;
using testing_support::Checker;

TEST(Letterbox, FitsTheFieldCentredAndMapsThePointerBothWays)
{
    struct Case {
        int32_t ww, wh;
        TViewport vp;
    };
    for (const Case& c : {Case{1024, 768, {0, 0, 1024, 768}}, Case{1920, 1080, {240, 0, 1440, 1080}},
                          Case{1024, 1024, {0, 128, 1024, 768}}, Case{512, 384, {0, 0, 512, 384}}}) {
        TViewport vp = platform::LetterboxViewport(c.ww, c.wh, 1024, 768);
        EXPECT_EQ(std::tie(vp.x, vp.y, vp.w, vp.h), std::tie(c.vp.x, c.vp.y, c.vp.w, c.vp.h)) << c.ww << "x" << c.wh;
    }
    const TViewport wide = platform::LetterboxViewport(1920, 1080, 1024, 768);
    int32_t fx = 0, fy = 0;
    platform::WindowToField(wide, 1024, 768, 240 + 720, 540, fx, fy);
    EXPECT_EQ(fx, 512);
    EXPECT_EQ(fy, 384);
    platform::WindowToField(wide, 1024, 768, 100, -5, fx, fy);  // in the bar: clamped onto the field
    EXPECT_EQ(fx, 0);
    EXPECT_EQ(fy, 0);
    platform::WindowToField(wide, 1024, 768, 1919, 1079, fx, fy);
    EXPECT_EQ(fx, 1023);
    EXPECT_EQ(fy, 767);
    // Every field point survives the round trip through the scaled window.
    for (int32_t x : {0, 1, 333, 1023}) {
        int32_t wx = 0, wy = 0;
        platform::FieldToWindow(wide, 1024, 768, x, 767 - x % 768, wx, wy);
        platform::WindowToField(wide, 1024, 768, static_cast<float>(wx), static_cast<float>(wy), fx, fy);
        EXPECT_EQ(fx, x);
        EXPECT_EQ(fy, 767 - x % 768);
    }
}

class Screen : public ::testing::Test {
protected:
    static constexpr int32_t W = 64, H = 48;
    void SetUp() override
    {
        platform::DrawState() = platform::TDrawState{};
        ASSERT_NE(platform::OpenDisplay(W, H, 0, 60, 0), nullptr);
        platform::SetClsColor(0, 0, 0);
        platform::Cls();
    }
    void TearDown() override { platform::CloseDisplay(); }
    static uint32_t Pixel(int32_t x, int32_t y) { return testing_support::ScreenPixel(x, y); }
};

TEST_F(Screen, ClearsAndReadsBackTopDown)
{
    platform::SetClsColor(10, 20, 30);
    platform::Cls();
    EXPECT_EQ(Pixel(0, 0), 0x0A141Eu);
    EXPECT_EQ(Pixel(W - 1, H - 1), 0x0A141Eu);
    platform::SetColor(255, 255, 0);
    const std::array<float, 8> topRow{0, 0, W, 0, W, 1, 0, 1};
    platform::DrawPoly(topRow);
    EXPECT_EQ(Pixel(5, 0), 0xFFFF00u);
    EXPECT_EQ(Pixel(5, 1), 0x0A141Eu);
}

TEST_F(Screen, ImageLandsAtOriginPlusPositionMinusHandleScaledAndTurned)
{
    auto image = Checker();
    image->handleX = 1;
    image->handleY = 1;
    platform::SetOrigin(10, 5);
    platform::SetScale(4, 4);
    platform::DrawImage(*image, 10, 10);  // handle at (20, 15): the picture covers 16..23 x 11..18
    EXPECT_EQ(Pixel(16, 11), 0xFF0000u);
    EXPECT_EQ(Pixel(19, 14), 0xFF0000u);
    EXPECT_EQ(Pixel(20, 11), 0x00FF00u);
    EXPECT_EQ(Pixel(16, 18), 0x0000FFu);
    EXPECT_EQ(Pixel(23, 18), 0xFFFFFFu);
    EXPECT_EQ(Pixel(24, 18), 0u);
    EXPECT_EQ(Pixel(15, 11), 0u);
    EXPECT_EQ(Pixel(16, 10), 0u);

    // Turned 90 degrees clockwise about the handle: the red corner goes to the top right.
    platform::Cls();
    platform::SetRotation(90);
    platform::DrawImage(*image, 10, 10);
    testing_support::ExpectCheckerTurned(20, 15, 3);
}

TEST_F(Screen, ColourTintsAndAlphaBlends)
{
    auto image = Checker();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    platform::SetClsColor(0, 0, 200);
    platform::Cls();
    platform::SetScale(8, 8);
    platform::SetColor(255, 128, 0);
    platform::SetAlpha(0.5f);
    platform::DrawImage(*image, 0, 0);
    // White texel times the colour, half over the blue background (alpha byte 127).
    uint32_t p = Pixel(12, 12);
    EXPECT_NEAR((p >> 16) & 255, 127, 1);
    EXPECT_NEAR((p >> 8) & 255, 64, 1);
    EXPECT_NEAR(p & 255, 100, 1);
}

TEST_F(Screen, StarIsFilledWithoutItsNotches)
{
    // Five points around (32, 24), outer radius 20, inner 8; once with its centre first, once without.
    std::vector<float> bare;
    for (int i = 0; i < 10; ++i) {
        double a = (i * 36.0 - 90.0) * std::numbers::pi / 180.0;
        double r = i % 2 == 0 ? 20.0 : 8.0;
        bare.push_back(static_cast<float>(32 + r * std::cos(a)));
        bare.push_back(static_cast<float>(24 + r * std::sin(a)));
    }
    std::vector<float> centred{32, 24};
    centred.insert(centred.end(), bare.begin(), bare.end());
    centred.insert(centred.end(), {bare[0], bare[1]});
    for (const auto* star : {&bare, &centred}) {
        platform::Cls();
        platform::SetColor(255, 255, 255);
        platform::DrawPoly(*star);
        EXPECT_EQ(Pixel(32, 24), 0xFFFFFFu);  // centre
        EXPECT_EQ(Pixel(32, 6), 0xFFFFFFu);   // top tip
        EXPECT_EQ(Pixel(32, 38), 0u);         // the notch between the two lower points
        EXPECT_EQ(Pixel(25, 9), 0u);          // beside the top point, where a fan from it would spill
        EXPECT_EQ(Pixel(38, 9), 0u);
    }
}

TEST_F(Screen, TexturesAreRemadeAfterTheDisplayReopens)
{
    auto image = Checker();
    platform::TImageFrame* frame = image->Frame(0);
    const uint32_t firstSeq = frame->seq;
    EXPECT_NE(frame->texture, 0u);
    // The picture sits at the top-left of a power-of-two texture.
    auto wide = platform::TImage::Create(TPixmap::Create(100, 60, PixelFormat::RGBA8888), 0);
    EXPECT_EQ(wide->Frame(0)->uv, (std::array<float, 4>{0, 0, 100 / 128.0f, 60 / 64.0f}));

    platform::CloseDisplay();
    ASSERT_NE(platform::OpenDisplay(W, H, 0, 60, 0), nullptr);
    platform::Cls();
    platform::SetScale(4, 4);
    platform::DrawImage(*image, 0, 0);
    EXPECT_NE(image->Frame(0)->seq, firstSeq);
    EXPECT_EQ(Pixel(1, 1), 0xFF0000u);
    EXPECT_EQ(Pixel(5, 5), 0xFFFFFFu);
}

TEST_F(Screen, AnimationStripCutsCellsInOrder)
{
    auto strip = TPixmap::Create(4, 2, PixelFormat::RGBA8888);
    for (int x = 0; x < 4; ++x) strip->WritePixel(x, 0, 0xFF000000u | (x * 60u) << 16);
    auto anim = platform::TImage::CreateAnim(strip, 1, 1, 2, 3, 0);
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->FrameCount(), 3);
    EXPECT_EQ(anim->pixmaps[0]->ReadPixel(0, 0), 0xFF780000u);
    EXPECT_EQ(anim->pixmaps[2]->ReadPixel(0, 0), 0u);  // the first cell of the second row
    EXPECT_EQ(platform::TImage::CreateAnim(strip, 1, 1, 6, 3, 0), nullptr);
}

TEST_F(Screen, FlipRunsTheFlipHooks)
{
    static int flips = 0;
    platform::FlipHook().Add([](int32_t, const TObjectRef& data, const TObjectRef&) {
        ++flips;
        return data;
    });
    platform::Flip(1);
    platform::Flip(0);
    EXPECT_EQ(flips, 2);
}

}  // namespace
