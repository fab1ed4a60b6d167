// Bitmap fonts and text entities drawn on the headless display and read back: alignment,
// shadow, box, underline, strike line and white drawing, the texture state around a text, and a
// rippling text longer than its grid.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/graphics/font_image.h"
#include "engine/graphics/layer.h"
#include "engine/graphics/text.h"
#include "engine/platform/draw_state.h"
#include "support/display_fixture.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFF, kBlack = 0, kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF;

// Cells of 8 x 9 (band height 8, underline depth 9): "A" solid 4 wide, "X" 6 wide, "I" 1 wide.
PixmapRef GlyphPicture()
{
    PixmapRef p = TPixmap::Create(24, 9, PixelFormat::RGBA8888);
    for (auto [x0, w] : std::vector<std::pair<int32_t, int32_t>>{{0, 4}, {8, 6}, {16, 1}})
        for (int32_t y = 0; y < 9; ++y)
            for (int32_t x = x0; x < x0 + w; ++x) p->WritePixel(x, y, 0xFFFFFFFF);
    return p;
}

class FontDrawing : public testing_support::DisplayTest {
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        Stage2D::Graphics(128, 64, 32, 60, 0);
        platform::Cls();
        font = TFontImage::New()->Load(GlyphPicture(), 0, "AXI", 8, 9);
        platform::SetColor(255, 255, 255);
        platform::SetAlpha(1);
    }
    // First and last lit column of a row, or (-1, -1).
    static std::pair<int32_t, int32_t> LitSpan(int32_t row)
    {
        std::pair<int32_t, int32_t> span{-1, -1};
        for (int32_t x = 0; x < 128; ++x)
            if (Pixel(x, row) != kBlack) {
                if (span.first < 0) span.first = x;
                span.second = x;
            }
        return span;
    }
    FontRef font;
};

TEST_F(FontDrawing, AlignmentFlagsPlaceTheLineAroundTheAnchor)
{
    struct Case {
        std::string text;
        int32_t flags;
        float scale;
        std::pair<int32_t, int32_t> span;
    };
    const std::vector<Case> cases{
        {"A", 0, 1, {20, 23}},
        {"A", FONT_CENTER, 1, {18, 21}},
        {"AI", FONT_CENTER, 1, {17, 21}},  // floor(-5 / 2) = -3
        {"A", FONT_RIGHT, 1, {17, 20}},    // ends one scaled pixel past the anchor
        {"A", FONT_RIGHT, 2, {14, 21}},
        {"A", FONT_CENTER | FONT_RIGHT, 1, {18, 21}},
        {"A", 0x200 | 0x02, 1, {20, 23}},  // bits without a meaning
    };
    for (const Case& c : cases) {
        platform::Cls();
        platform::SetScale(c.scale, c.scale);
        font->Draw(0, c.text, 20, 20, c.flags, nullptr);
        EXPECT_EQ(LitSpan(20), c.span) << c.text << " flags " << c.flags << " scale " << c.scale;
    }
    // The band is centred on the anchor's height: 8 rows from 16.
    platform::Cls();
    platform::SetScale(1, 1);
    font->Draw(0, "A", 20, 20, 0, nullptr);
    EXPECT_EQ(Pixel(20, 15), kBlack);
    EXPECT_EQ(Pixel(20, 16), kWhite);
    EXPECT_EQ(Pixel(20, 23), kWhite);
    EXPECT_EQ(Pixel(20, 24), kBlack);
}

TEST_F(FontDrawing, LinesStepByTheLineSpaceAndEmptyLinesTakeNoRoom)
{
    std::vector<int32_t> fixed{10};
    font->SetFixedWidth(fixed);
    font->Draw(20, "A\r\rX\r", 30, 12, 0, nullptr);
    // A 4-pixel glyph sits 3 pixels into its 10-pixel advance; X (6 wide) 2 pixels.
    EXPECT_EQ(LitSpan(12), (std::pair<int32_t, int32_t>{33, 36}));
    EXPECT_EQ(LitSpan(32), (std::pair<int32_t, int32_t>{32, 37})) << "one line space below A";
    EXPECT_EQ(LitSpan(52), (std::pair<int32_t, int32_t>{-1, -1}));
}

TEST_F(FontDrawing, BoxLiesOverTheShadowAndUnderlinesFollowEachPass)
{
    font->SetShadowRGBA(255, 0, 0, 1);
    font->SetShadowDistance(2);
    font->SetBoxRGBA(0, 0, 255, 1);
    // Shadow alone: the glyph 2 pixels right of and below the text.
    font->Draw(0, "A", 10, 20, FONT_SHADOW, nullptr);
    EXPECT_EQ(Pixel(11, 20), kWhite);
    EXPECT_EQ(Pixel(14, 20), kRed);
    EXPECT_EQ(Pixel(12, 25), kRed);
    EXPECT_EQ(Pixel(10, 24), kBlack);

    platform::Cls();
    font->Draw(0, "A", 10, 20, FONT_SHADOW | FONT_BOX | FONT_UNDERLINE, nullptr);
    struct Case {
        int32_t x, y;
        uint32_t colour;
        const char* why;
    };
    const std::vector<Case> cases{
        {10, 16, kWhite, "glyph over the box"},
        {13, 23, kWhite, "glyph over the box"},
        {8, 16, kBlue, "the box overhangs by a quarter band"},
        {15, 23, kBlue, "the box over the shadow"},
        {14, 20, kBlue, "the box over the shadow"},
        {16, 20, kBlack, "past the box"},
        {7, 20, kBlack, "before the box"},
        {14, 24, kRed, "the shadow below the box"},
        {10, 25, kWhite, "underline at the X's depth"},
        {13, 26, kWhite, "underline, 2 rows"},
        {12, 27, kRed, "the shadow's underline"},
        {15, 28, kRed, "the shadow's underline"},
        {10, 27, kBlack, "left of the shadow's underline"},
    };
    for (const Case& c : cases) EXPECT_EQ(Pixel(c.x, c.y), c.colour) << c.x << "," << c.y << ": " << c.why;
}

TEST_F(FontDrawing, StrikeLineAndWhiteDrawingKeepTheirOwnColours)
{
    font->SetStrikeRGB(0, 255, 0);
    platform::SetColor(255, 0, 0);
    font->Draw(0, "X", 30, 20, FONT_STRIKE, nullptr);
    // One row through the middle of the band, the rest of the glyph in the text's colour.
    const int32_t struck = (Pixel(32, 19) == kGreen) + (Pixel(32, 20) == kGreen);
    EXPECT_EQ(struck, 1);
    EXPECT_EQ(Pixel(32, 17), kRed);
    EXPECT_EQ(Pixel(32, 22), kRed);

    platform::Cls();
    font->Draw(0, "A", 30, 20, FONT_WHITE, nullptr);
    EXPECT_EQ(Pixel(31, 20), kWhite);
    const platform::TDrawState& s = platform::DrawState();
    EXPECT_EQ((std::vector<int32_t>{s.red, s.green, s.blue}), (std::vector<int32_t>{255, 0, 0})) << "colour restored";
    EXPECT_EQ(s.originX, 0);
}

TEST_F(FontDrawing, SlantLeansGlyphsAndUnderlineTogether)
{
    // Band 8 high: the bottom is 8 pixels behind the top, the line moved forward by half of it.
    font->Draw(0, "A", 30, 20, FONT_SLANT | FONT_UNDERLINE, nullptr);
    const auto top = LitSpan(16), bottom = LitSpan(23), underline = LitSpan(26);
    EXPECT_NEAR(top.first, 34, 1);
    EXPECT_NEAR(bottom.first, 27, 1);
    EXPECT_NEAR(underline.first, 24, 1) << "the underline starts at the slanted edge at its depth";
    EXPECT_EQ(underline.second - underline.first, top.second - top.first);
}

TEST_F(FontDrawing, ATextLeavesTheTextureStateAsItFoundIt)
{
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glEnable(GL_TEXTURE_2D);
    font->Draw(0, "AXA", 30, 20, FONT_UNDERLINE | FONT_BOX, nullptr);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), name);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    glDisable(GL_TEXTURE_2D);
    font->Draw(0, "AXA", 30, 20, 0, nullptr);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    glDeleteTextures(1, &name);
}

TEST_F(FontDrawing, RippleMovesOnlyTheCharactersInsideTheGrid)
{
    // 60 one-pixel glyphs: columns 5 to 64. Only the first 50 have grid cells.
    UseLayer(1);
    auto longLine = TText::New();
    longLine->AttachToLayer(0);
    longLine->Font = font;
    longLine->SetText(0, std::string(60, 'I'), 0);
    longLine->Position(5, 30);
    longLine->_OffsetX = 40;  // as a shake would: texts draw at their logical position
    longLine->UpdateDrawnPosition();
    // Line 51 of a text: past the grid's rows.
    auto lowLine = TText::New();
    lowLine->AttachToLayer(0);
    lowLine->Font = font;
    lowLine->SetText(0, std::string(51, '\r') + "I", 0);
    lowLine->Position(100, 30);
    for (const TextRef& t : {longLine, lowLine}) t->Fx_Ripple(3, 0, 0.25f, -1, 0);
    Advance(1000);
    tLAYER::UpdateAll();  // phase 0.25: every cell 3 pixels down
    tLAYER::DrawAll();
    struct Case {
        int32_t x;
        bool moved;
    };
    for (Case c : {Case{5, true}, Case{54, true}, Case{55, false}, Case{64, false}, Case{100, false}}) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(Pixel(c.x, 26), c.moved ? kBlack : kWhite);
        EXPECT_EQ(Pixel(c.x, 35), c.moved ? kWhite : kBlack);
    }
    EXPECT_EQ(Pixel(66, 30), kBlack) << "the effect offset moved nothing";
}

}  // namespace

namespace {

// A text entity with the test font, turned by its image rotation, on layer 1.
TextRef TurnedText(const FontRef& font, const std::string& text, int32_t flags, float rot)
{
    auto t = TText::New();
    t->AttachToLayer(1);
    t->Font = font;
    t->SetText(0, text, flags);
    t->Position(60, 20);
    t->ImageRotation(rot);
    return t;
}

TEST_F(FontDrawing, ATurnedTextRunsAlongItsRotationWithTheBandCentredOnTheAnchor)
{
    // At 90 degrees the line runs down the screen: "A" (4) then "X" (6) from y 20, and the
    // 8-pixel band lies across the anchor, x 56 to 63.
    struct Case {
        int32_t flags;
        int32_t first, last;  // rows the line covers
    } cases[] = {{0, 20, 29}, {FONT_CENTER, 15, 24}, {FONT_RIGHT, 11, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        TextRef t = TurnedText(font, "AX", c.flags, 90);
        platform::Cls();
        tLAYER::DrawAll();
        EXPECT_EQ(Pixel(57, c.first - 1), kBlack);
        EXPECT_EQ(Pixel(57, c.first), kWhite);
        EXPECT_EQ(Pixel(62, c.last), kWhite);
        EXPECT_EQ(Pixel(62, c.last + 1), kBlack);
        EXPECT_EQ(Pixel(56, c.first + 2), kWhite);
        EXPECT_EQ(Pixel(55, c.first + 2), kBlack);
        EXPECT_EQ(Pixel(63, c.first + 2), kWhite);
        EXPECT_EQ(Pixel(64, c.first + 2), kBlack);
        t->Remove();
    }
}

TEST_F(FontDrawing, ATurnedTextsShadowFallsWithTheWorldLightOrTurnsWithTheText)
{
    font->SetShadowRGBA(255, 0, 0, 1);
    font->SetShadowDistance(2);
    TextRef t = TurnedText(font, "AX", FONT_SHADOW, 90);  // text x 56-63, y 20-29
    struct Case {
        int32_t light;
        int32_t dx;  // the shadow lies 2 pixels below and dx pixels across
    } cases[] = {{1, 2}, {0, -2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.light);
        TFontImage::gWorldLight = c.light;
        platform::Cls();
        tLAYER::DrawAll();
        EXPECT_EQ(Pixel(60, 25), kWhite);
        EXPECT_EQ(Pixel(60, 31), kRed) << "below";
        EXPECT_EQ(Pixel(60, 32), kBlack);
        const int32_t outside = c.dx > 0 ? 64 : 55, beyond = c.dx > 0 ? 66 : 53;
        EXPECT_EQ(Pixel(outside + c.dx / 2, 25), kRed) << "beside";
        EXPECT_EQ(Pixel(beyond, 25), kBlack);
        const int32_t otherSide = c.dx > 0 ? 55 : 64;
        EXPECT_EQ(Pixel(otherSide, 25), kBlack);
    }
    TFontImage::gWorldLight = 1;
}

TEST_F(FontDrawing, TheShadowPassDrawsTheStrikeLineInItsColourAtTheShadowsAlpha)
{
    font->SetStrikeRGB(0, 255, 0);
    font->SetShadowRGBA(255, 0, 0, 1);
    font->SetShadowDistance(2);
    // "X" at (30, 20.25): rows 16-23, columns 30-35; its strike line row 20. The shadow: rows
    // 18-25, columns 32-37, its strike line row 22.
    font->Draw(0, "X", 30, 20.25f, FONT_SHADOW | FONT_STRIKE, nullptr);
    EXPECT_EQ(Pixel(33, 20), kGreen);
    EXPECT_EQ(Pixel(33, 22), kWhite);
    EXPECT_EQ(Pixel(36, 22), kGreen);
    EXPECT_EQ(Pixel(37, 22), kGreen);
    EXPECT_EQ(Pixel(38, 22), kBlack);
    EXPECT_EQ(Pixel(37, 21), kRed);
    EXPECT_EQ(Pixel(37, 23), kRed);
    EXPECT_EQ(Pixel(37, 20), kRed) << "the text's own strike line ends with the text";

    platform::Cls();
    font->SetShadowRGBA(255, 0, 0, 0.5f);
    font->Draw(0, "X", 30, 20.25f, FONT_SHADOW | FONT_STRIKE, nullptr);
    const uint32_t both = Pixel(37, 22);  // half green over half red
    EXPECT_NEAR(static_cast<int>(both >> 16), 64, 4);
    EXPECT_NEAR(static_cast<int>((both >> 8) & 255), 128, 4);
    EXPECT_EQ(Pixel(33, 20), kGreen) << "the text's own strike line at the full alpha";
}

TEST_F(FontDrawing, SlantedStrikeLineAndBoxLeanWithTheGlyphs)
{
    // Stretched four times in height, so the one-pixel strike line covers four rows and its lean
    // shows. Row by row the strike line covers what the glyph covers, and the box the glyph's
    // span and a quarter band (2 pixels) more at each end.
    platform::SetScale(1, 4);
    platform::SetColor(255, 0, 0);
    auto spans = [](int32_t first, int32_t last, uint32_t colour) {
        std::vector<std::pair<int32_t, int32_t>> out;
        for (int32_t y = first; y <= last; ++y) {
            std::pair<int32_t, int32_t> s{-1, -1};
            for (int32_t x = 0; x < 128; ++x)
                if (Pixel(x, y) == colour) {
                    if (s.first < 0) s.first = x;
                    s.second = x;
                }
            out.push_back(s);
        }
        return out;
    };
    font->Draw(0, "X", 30.25f, 30.25f, FONT_SLANT, nullptr);  // band rows 14 to 45
    const auto glyph = spans(14, 45, kRed);
    ASSERT_EQ(glyph.front().first - glyph.back().first, 8) << "leans by the band height";

    platform::Cls();
    font->SetStrikeRGB(0, 255, 0);
    font->Draw(0, "X", 30.25f, 30.25f, FONT_SLANT | FONT_STRIKE, nullptr);
    const auto strike = spans(28, 31, kGreen);  // its rows: 30.25 - 2 to 30.25 + 2
    for (int i = 0; i < 4; ++i) EXPECT_EQ(strike[i], glyph[28 - 14 + i]) << "row " << 28 + i;
    EXPECT_EQ(spans(27, 27, kGreen)[0].first, -1);
    EXPECT_EQ(spans(32, 32, kGreen)[0].first, -1);

    platform::Cls();
    font->SetBoxRGBA(0, 0, 255, 1);
    font->Draw(0, "X", 30.25f, 30.25f, FONT_SLANT | FONT_BOX, nullptr);
    const auto box = spans(14, 45, kBlue);
    for (int i = 0; i < 32; ++i) {
        EXPECT_EQ(box[i].first, glyph[i].first - 2) << "row " << 14 + i;
        EXPECT_EQ(box[i].second, glyph[i].second + 2) << "row " << 14 + i;
    }
}

TEST_F(FontDrawing, AHalfSetFontsSecondSetUnderlinesAtItsOwnDepth)
{
    // A 128 x 128 grid font (7-pixel cells): "A" in both sets, "X" only in the second, so the
    // first set's underline depth is 0 and the second's 7.
    PixmapRef p = TPixmap::Create(128, 128, PixelFormat::RGBA8888);
    p->ClearPixels(0);
    for (int32_t frame : {33, 161, 184}) {
        const int32_t x0 = (frame % 16) * 8, y0 = (frame / 16) * 8 - 1;
        for (int32_t y = y0; y < y0 + 7; ++y)
            for (int32_t x = x0; x < x0 + 4; ++x) p->WritePixel(x, y, 0xFFFFFFFF);
    }
    FontRef half = TFontImage::New()->Load(p, FONT_HALFSET, "", 0, 0);
    ASSERT_EQ(half->_UnderOffset[0], 0);
    ASSERT_EQ(half->_UnderOffset[1], 7);

    // Anchor y 30.25: the band covers rows 27 to 33.
    half->SetCharset(2);
    half->Draw(0, "A", 20, 30.25f, FONT_UNDERLINE, nullptr);
    EXPECT_EQ(Pixel(21, 27), kWhite);
    EXPECT_EQ(Pixel(21, 33), kWhite);
    EXPECT_EQ(Pixel(21, 34), kWhite) << "the underline, 7 below the band's top";
    EXPECT_EQ(Pixel(21, 35), kWhite);
    EXPECT_EQ(Pixel(21, 36), kBlack);

    platform::Cls();
    half->SetCharset(1);
    half->Draw(0, "A", 20, 30.25f, FONT_UNDERLINE, nullptr);
    EXPECT_EQ(Pixel(21, 27), kWhite);
    EXPECT_EQ(Pixel(21, 34), kBlack) << "the first set's underline lies at the band's top";
}

}  // namespace
