// The OpenGL drawing driver and the display part of the renderer, drawn headless and read back.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/graphics/entity.h"
#include "engine/graphics/graphics_driver.h"
#include "engine/graphics/layer.h"
#include "engine/platform/draw.h"
#include "engine/platform/image.h"
#include "support/display_fixture.h"

namespace {

using testing_support::Checker;
using testing_support::DisplayTest;

// Reads the current texture environment mode, so a test can tell GL_MODULATE from GL_BLEND after a
// blend change.
GLint TexEnvMode()
{
    GLint mode = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
    return mode;
}

// Passes the rectangle as four x,y corner pairs in order around its edge to DrawPoly. The call
// FillRect(4, 4, 8, 8) covers 4 to 12 on both axes, so Pixel(8, 8) lands in its middle.
void FillRect(float x, float y, float w, float h)
{
    const std::array<float, 8> xy{x, y, x + w, y, x + w, y + h, x, y + h};
    platform::DrawPoly(xy);
}

// "WINDOWED" in any letter case gives windowed mode. "window", the empty string and "FULLSCREEN"
// do not. Asking for another driver leaves CurrentDriver at "OPENGL".
TEST(ScreenMode, OnlyTheWordWindowedInAnyCaseGivesAWindow)
{
    EXPECT_EQ(CurrentDriver, "OPENGL");
    for (auto [mode, windowed] : std::vector<std::pair<std::string, int32_t>>{
             {"WINDOWED", 1}, {"windowed", 1}, {"window", 0}, {"", 0}, {"FULLSCREEN", 0}}) {
        SetScreenMode(mode);
        EXPECT_EQ(WindowedMode, windowed) << mode;
    }
    // The request for "DIRECTX" is ignored, so the checks after it see the same driver and an
    // active window.
    SetDriver("DIRECTX");
    EXPECT_EQ(CurrentDriver, "OPENGL");
    EXPECT_EQ(WindowActive(), 1);
}

// The fixture has already called Graphics at depth 32, so this checks the context it left behind:
// its width and blend id 3 with GL_BLEND switched on.
TEST_F(DisplayTest, GraphicsOpensAWindowAndLeavesTheAlphaBlendApplied)
{
    ASSERT_NE(Stage2D::_GC_, nullptr);
    EXPECT_TRUE(Stage2D::_GC_->windowed);  // WindowedMode wins over depth 32
    EXPECT_EQ(Stage2D::_GC_->width, kWidth);
    EXPECT_EQ(Stage2D::_Blend_, 3);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    // Re-opening keeps the tables (not recomputed) and applies blend 3 to the new context.
    Stage2D::_SIN_[1] = 42;
    // The display sequence counter must rise by exactly one, which shows that the call below made
    // one new display.
    const uint32_t seq = platform::DisplaySeq();
    Stage2D::Graphics(kWidth, kHeight, 32, 60, 0);
    EXPECT_EQ(platform::DisplaySeq(), seq + 1);
    EXPECT_EQ(Stage2D::_SIN_[1], 42);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(Stage2D::_Blend_, 3);
}

// SetBlend caches the id and calls OpenGL only when the id differs. Disabling GL_BLEND directly
// and then repeating id 3 leaves it off. Ids 0 and 8 are stored but leave blending off, and
// switching back to 3 turns it on again.
TEST_F(DisplayTest, BlendTouchesOpenGLOnlyWhenTheIdChanges)
{
    Stage2D::SetBlend(3);
    glDisable(GL_BLEND);  // behind the cache's back
    Stage2D::SetBlend(3);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    for (int32_t outside : {0, 8}) {
        Stage2D::SetBlend(outside);
        EXPECT_EQ(Stage2D::_Blend_, outside);
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
        Stage2D::SetBlend(3);
        EXPECT_TRUE(glIsEnabled(GL_BLEND));
        // Turning blending off again makes the next pass prove that id 3 switches it on, rather
        // than finding it still on.
        glDisable(GL_BLEND);
    }
}

// Mask mode (1) turns on the alpha test, and colour blend (7) keeps it. Colour blend switches the
// texture environment to GL_BLEND, with its colour taken from the drawing colour. Leaving for
// blend 4 brings back GL_MODULATE and turns the alpha test off.
TEST_F(DisplayTest, ColourBlendSetsTheTextureEnvironmentUntilLeft)
{
    Stage2D::SetBlend(1);
    platform::SetColor(0, 128, 0);
    Stage2D::SetBlend(7);
    EXPECT_EQ(TexEnvMode(), GL_BLEND);
    EXPECT_TRUE(glIsEnabled(GL_ALPHA_TEST));  // kept from mask mode
    std::array<GLfloat, 4> env{};
    glGetTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, env.data());
    EXPECT_EQ(env[0], 0.0f);
    EXPECT_EQ(env[1], 1.0f);  // 128 unscaled, clamped to full intensity
    Stage2D::SetBlend(4);
    EXPECT_EQ(TexEnvMode(), GL_MODULATE);
    EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
}

// Each blend id over a grey background, by a drawn colour of (200, 100, 50) at the given alpha.
TEST_F(DisplayTest, EachBlendIdMixesAsItsFormulaSays)
{
    // The expected value is packed as 0xRRGGBB and compared channel by channel.
    struct Case {
        int32_t blend;
        float alpha;
        uint32_t expected;
    };
    // Applies a blend formula f(source, destination) to each channel of the source (200, 100, 50)
    // over a grey background of 80. It clamps the result to 0..1, rounds it to a byte and packs
    // red into the top byte. For multiply on red: 200/255 × 80/255 × 255 ≈ 62.7, which rounds to
    // 0x3F.
    auto mix = [](auto f) {
        const double src[3] = {200 / 255.0, 100 / 255.0, 50 / 255.0}, dst = 80 / 255.0;
        uint32_t out = 0;
        for (int c = 0; c < 3; ++c) out = out << 8 | static_cast<uint32_t>(std::lround(std::clamp(f(src[c], dst), 0.0, 1.0) * 255));
        return out;
    };
    // The 0.5 alpha reaches the blend as the byte 127, so the formulas use 127/255. For blend 3 on
    // red: 200 × 127/255 + 80 × 128/255 ≈ 139.8, which gives 140.
    const double a = 127 / 255.0;  // alpha 0.5 as a colour byte
    const std::vector<Case> cases{
        {1, 0.4f, 0x505050},  // below the mask's 0.5: nothing drawn
        {1, 0.6f, 0xC86432},
        {2, 0.5f, 0xC86432},
        {3, 0.5f, mix([&](double s, double d) { return s * a + d * (1 - a); })},
        {4, 0.5f, mix([&](double s, double d) { return s * a + d; })},
        {5, 0.5f, mix([&](double s, double d) { return s * d; })},
        {6, 0.5f, mix([&](double s, double d) { return s * (1 - d) + d * a; })},
    };
    // Each case clears to grey 80 first so results never stack. The tolerance of 1 per channel
    // absorbs rounding.
    for (const Case& c : cases) {
        platform::SetClsColor(80, 80, 80);
        platform::Cls();
        Stage2D::SetBlend(c.blend);
        platform::SetColor(200, 100, 50);
        platform::SetAlpha(c.alpha);
        FillRect(4, 4, 8, 8);
        const uint32_t got = Pixel(8, 8);
        for (int shift : {16, 8, 0})
            EXPECT_NEAR(static_cast<int>((got >> shift) & 255), static_cast<int>((c.expected >> shift) & 255), 1)
                << "blend " << c.blend << " alpha " << c.alpha;
    }
}

// The handle is set to 0 and the scale to 4, so the checker's top-left texel covers Pixel(1, 1).
// Modulating that texel by magenta keeps red. In colour blend the texture environment colour is
// also magenta, which turns the texel magenta.
TEST_F(DisplayTest, ColourBlendPaintsTexelsWithTheDrawingColour)
{
    auto image = Checker();
    image->handleX = image->handleY = 0;
    platform::SetScale(4, 4);
    platform::SetColor(255, 0, 255);
    Stage2D::SetBlend(2);
    platform::DrawImage(*image, 0, 0);
    EXPECT_EQ(Pixel(1, 1), 0xFF0000u);  // modulated: red stays red
    Stage2D::SetBlend(7);
    platform::DrawImage(*image, 0, 0);
    EXPECT_EQ(Pixel(1, 1), 0xFF00FFu);
}

// Returns the drawing colour currently held by the platform draw state, for direct comparison.
std::array<int32_t, 3> Colour()
{
    const auto& s = platform::DrawState();
    return {s.red, s.green, s.blue};
}

// The first BlendColor call saves 10, 20, 30, and later calls do not overwrite it, because restore
// brings back those values rather than white or black. Zero offsets give white and -255 gives
// black, both in modulate mode. Positive offsets switch to GL_BLEND. Restore also resets the blend
// id to 3.
TEST_F(DisplayTest, BlendColorTintsAndRestoresTheFirstSavedColour)
{
    platform::SetColor(10, 20, 30);
    BlendColor(0, 0, 0);
    EXPECT_EQ(Colour(), (std::array<int32_t, 3>{255, 255, 255}));
    EXPECT_EQ(TexEnvMode(), GL_MODULATE);
    BlendColor(-255, -255, -255);
    EXPECT_EQ(Colour(), (std::array<int32_t, 3>{0, 0, 0}));
    BlendColor(255, 255, 255);
    EXPECT_EQ(TexEnvMode(), GL_BLEND);
    BlendColor(BLENDCOLOR_RESTORE, BLENDCOLOR_RESTORE, BLENDCOLOR_RESTORE);
    EXPECT_EQ(Colour(), (std::array<int32_t, 3>{10, 20, 30}));
    EXPECT_EQ(TexEnvMode(), GL_MODULATE);
    EXPECT_EQ(Stage2D::_Blend_, 3);
}

TEST_F(DisplayTest, PolyColorScalesEachVertexAlphaByTheDrawingAlpha)
{
    struct Case {
        uint32_t colour;
        float alpha;
        uint32_t expected;
    };
    Stage2D::SetTransform(0, 1, 1);
    // An alpha above 1 saturates instead of wrapping round to a faint vertex.
    for (const Case& c : {Case{0x80FFFFFF, 0.5f, 0x404040}, Case{0xFFFFFFFF, 0.3f, 0x4C4C4C}, Case{0xC8FFFFFF, 2.0f, 0xFFFFFF}}) {
        platform::Cls();
        platform::SetAlpha(c.alpha);
        // DrawPolyColor runs between EnableCustomPoly and DisableCustomPoly. Passing null binds no
        // image for this untextured square.
        Stage2D::EnableCustomPoly(nullptr);
        const std::array<float, 8> xy{4, 4, 20, 4, 20, 20, 4, 20};
        const std::array<int32_t, 4> colours{static_cast<int32_t>(c.colour), static_cast<int32_t>(c.colour), static_cast<int32_t>(c.colour),
                                             static_cast<int32_t>(c.colour)};
        Stage2D::DrawPolyColor(xy, colours);
        Stage2D::DisableCustomPoly();
        EXPECT_EQ(Pixel(10, 10), c.expected) << c.alpha;
    }
}

// Texture coordinates up to 3 across and 2 down make DrawQuad repeat the 2 × 1 red/green strip
// over a 12 × 4 quad. Inside the batch the wrap mode is repeat, and DrawQuadEnd must put it back
// to clamp-to-edge.
TEST_F(DisplayTest, QuadBatchRepeatsTheTextureAndRestoresClamping)
{
    auto strip = TPixmap::Create(2, 1, PixelFormat::RGBA8888);
    strip->WritePixel(0, 0, 0xFFFF0000);
    strip->WritePixel(1, 0, 0xFF00FF00);
    auto image = platform::TImage::Create(strip, 0);
    // Texturing is on and texture 0 is bound before raw drawing starts, so the test can check that
    // DisableCustomPoly restores exactly this state.
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
    Stage2D::SetBlend(2);
    Stage2D::SetTransform(0, 1, 1);
    platform::TImageFrame* frame = image->Frame(0);
    Stage2D::EnableCustomPoly(image.get());
    Stage2D::Validate(frame);
    // The first eight floats are the four x,y corners of a 12 × 4 quad at the origin. They are
    // copied into _VD_ after Validate and before DrawQuadBegin.
    std::copy_n(Stage2D::VertexCoords(0, 0, 12, 4).begin(), 8, Stage2D::_VD_.begin());
    Stage2D::DrawQuadBegin();
    Stage2D::DrawQuad(0, 0, 3, 2, 10, 10);
    Stage2D::DrawQuadEnd();
    GLint wrap = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrap);
    EXPECT_EQ(wrap, GL_CLAMP_TO_EDGE);
    Stage2D::DisableCustomPoly();
    GLint bound = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 0);  // the texture bound before raw drawing is back
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    // Three copies of red-green across twelve pixels, two down four.
    for (int x = 0; x < 12; ++x) EXPECT_EQ(Pixel(10 + x, 11), (x / 2) % 2 == 0 ? 0xFF0000u : 0x00FF00u) << x;
    EXPECT_EQ(Pixel(10, 13), 0xFF0000u);
}

// An entity that draws an image the way sprites do.
struct Picture : tENTITY {
    platform::ImageRef image;
    int32_t Draw() override
    {
        if (!BeginDraw(_Angle, true, true)) return 0;
        platform::DrawImage(*image, _Xend, _Yend);
        return 0;
    }
};

// The layer offset (10, 4) plus the position (20, 16) puts the centre at (30, 20). A scale of 2
// makes 2-pixel cells, and an image rotation of 90 turns the checker.
TEST_F(DisplayTest, EntitiesLandAtLayerPlusPositionTurnedAndScaled)
{
    auto picture = tTHING::Register(std::make_shared<Picture>());
    picture->image = Checker();  // the mid handle is on once the driver is installed
    picture->AttachToLayer(2);
    tLAYER::Get(2)->_Xend = 10;
    tLAYER::Get(2)->_Yend = 4;
    picture->Position(20, 16);
    picture->Scale(2);
    picture->ImageRotation(90);
    picture->Rotation(45);  // the heading does not turn the picture
    tLAYER::DrawAll();
    testing_support::ExpectCheckerTurned(30, 20, 2);  // cells of 2 pixels
    EXPECT_EQ(Pixel(32, 20), 0u);

    // Half alpha, light blend and a colour over what is there.
    platform::Cls();
    picture->Color(0, 255, 0);
    picture->Alpha(0.5f);
    picture->Blend(4);
    tLAYER::DrawAll();
    // The scene is drawn twice without clearing, so the additive blend sums both passes. Green 255
    // at alpha byte 127 adds 127 per pass, and two passes give 254.
    tLAYER::DrawAll();
    EXPECT_EQ(Pixel(31, 21), 0x00FE00u);  // two passes of 127 added
    EXPECT_EQ(Pixel(31, 18), 0u);         // red times green is black
}

}  // namespace
