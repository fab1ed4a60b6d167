// Bitmap fonts and text entities without a display: cutting and trimming glyphs, charsets and
// half sets, fixed widths, measuring, the text as a pixmap, and the text entity's own state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/effect.h"
#include "engine/graphics/font_image.h"
#include "engine/graphics/layer.h"
#include "engine/graphics/text.h"
#include "engine/platform/draw_state.h"
#include "support/engine_fixture.h"
#include "support/fatal.h"

namespace {

// Writes argb into every pixel of the w by h rectangle whose top-left corner is (x, y).
void Fill(TPixmap& p, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t argb)
{
    for (int32_t yy = y; yy < y + h; ++yy)
        for (int32_t xx = x; xx < x + w; ++xx) p.WritePixel(xx, yy, argb);
}

// A 16 x 16 grid picture of 8-pixel steps (7-pixel cells starting one pixel before each step):
// "A" 3 wide and only 2 rows high, "X" the full 7 wide, code 0 one pixel in the clipped corner
// cell, code 255 at the right edge of the last cell.
PixmapRef GridPicture()
{
    // Code n's cell starts at ((n % 16) * 8 - 1, (n / 16) * 8 - 1). For 'A' (65) that is (1 * 8 -
    // 1, 4 * 8 - 1) = (7, 31), and for 255 it is (119, 119).
    PixmapRef p = TPixmap::Create(128, 128, PixelFormat::RGBA8888);
    // Lit columns 9 to 11 of cell 7: the glyph is trimmed to start at x 9 and be 3 wide, but it
    // keeps all 7 rows even though only rows 33 and 34 are lit.
    Fill(*p, 9, 33, 3, 2, 0xFFFFFFFF);    // 'A' (65): cell 7, 31
    p->WritePixel(10, 33, 0xFF102030);    // a pixel to find again in the grabbed text
    Fill(*p, 63, 39, 7, 7, 0xFFFFFFFF);   // 'X' (88): cell 63, 39
    // A half-alpha pixel is enough to make a glyph, and an alpha of 1 is too (next line).
    p->WritePixel(0, 0, 0x80FFFFFF);      // code 0: cell -1, -1 raised to 0, 0
    p->WritePixel(125, 119, 0x01FFFFFF);  // code 255: cell 119, 119
    Fill(*p, 39, 31, 1, 7, 0xFFFFFFFF);   // 'E' (69): a 1-pixel glyph
    return p;
}

class Fonts : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // Each test starts from a fresh draw state, because measured widths scale with its scaleX.
        platform::DrawState() = platform::TDrawState{};
        font = TFontImage::New()->Load(GridPicture(), 0, "", 0, 0);
    }
    // Glyph image for frame n, null when the cell had nothing lit.
    const TImageData* Frame(int32_t n) const { return font->ImageSheet->ImageIndex[n].get(); }
    FontRef font;
};

TEST_F(Fonts, GridCellsAreTrimmedInWidthAndKeepTheCellHeight)
{
    ASSERT_EQ(font->ImageSheet->ImageIndex.size(), 256u);
    EXPECT_EQ(font->ImageSheet->Label, "FONTSHEET");
    // _Height and the first set's underline depth both come from the 7-pixel cell.
    EXPECT_EQ(font->_Height, 7);
    EXPECT_EQ(font->_UnderOffset[0], 7);
    EXPECT_EQ(font->_HalfSet, 0);
    struct Case {
        int32_t code, x, y, w;
    };
    for (Case c : {Case{'A', 9, 31, 3}, Case{'X', 63, 39, 7}, Case{0, 0, 0, 1}, Case{255, 125, 119, 1}, Case{'E', 39, 31, 1}}) {
        SCOPED_TRACE(c.code);
        const TImageData* f = Frame(c.code);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->Width, c.w);
        EXPECT_EQ(f->Height, 7);
        EXPECT_EQ(f->HandleXY, (std::vector<float>{0, 0}));
        // UV values are pixel positions over the 128-pixel sheet: 'A' gives 9/128, 31/128 and (9 +
        // 3)/128.
        EXPECT_FLOAT_EQ(f->UV[0], c.x / 128.0f);
        EXPECT_FLOAT_EQ(f->UV[1], c.y / 128.0f);
        EXPECT_FLOAT_EQ(f->UV[2], (c.x + c.w) / 128.0f);
    }
    // A space (32), 'B' (66), code 1 and code 254 have empty cells, so they get no frame.
    for (int32_t empty : {32, 66, 1, 254}) EXPECT_FALSE(Frame(empty)) << empty;
    EXPECT_EQ(font->GlyphOf('A'), Frame('A'));
    EXPECT_EQ(font->ImageSheet->OrigHandleX, 0);
}

TEST_F(Fonts, HalfSetsMapPrintableCodesIntoTheActiveSet)
{
    PixmapRef p = GridPicture();
    Fill(*p, 63, 87, 5, 3, 0xFFFFFFFF);  // frame 184 (16 * 11 + 8): the second set's "X"
    // Half-set fonts offset printable codes by 32: 'A' is frame 65 - 32 = 33 and 'X' is frame 56.
    // The second set adds 128 (161, 184). Codes below 32 or at 160 have no frame.
    auto half = TFontImage::New()->Load(p, FONT_HALFSET | platform::FILTEREDIMAGE, "", 0, 0);
    EXPECT_EQ(half->_HalfSet, 1);
    // Only FILTEREDIMAGE reaches the image flags. FONT_HALFSET is kept by the font.
    EXPECT_EQ(half->ImageSheet->Image->flags, platform::FILTEREDIMAGE) << "the half-set bit is the font's own";
    EXPECT_EQ(half->_UnderOffset[1], 7);
    EXPECT_EQ(half->_UnderOffset[0], 0) << "frame 56, the first set's X, is empty here";
    EXPECT_EQ(half->FrameIndexOf('A'), 33);
    EXPECT_EQ(half->FrameIndexOf('X'), 56);
    EXPECT_EQ(half->FrameIndexOf(31), -1);
    EXPECT_EQ(half->FrameIndexOf(160), -1);
    // 'a' (97) minus 32 gives frame 65.
    EXPECT_EQ(half->GlyphOf('a'), half->ImageSheet->ImageIndex[65].get()) << "'a' is frame 65, the first set's A cell";
    // Even charsets select set 1 and odd ones set 0, including -1.
    for (auto [n, set] : std::vector<std::pair<int32_t, int32_t>>{{2, 1}, {3, 0}, {4, 1}, {1, 0}, {0, 1}, {-1, 0}}) {
        half->SetCharset(n);
        EXPECT_EQ(half->_ActiveSet, set) << n;
    }
    half->SetCharset(2);
    EXPECT_EQ(half->FrameIndexOf('A'), 161);
    EXPECT_EQ(half->FrameIndexOf('X'), 184);
    font->SetCharset(2);
    EXPECT_EQ(font->_ActiveSet, 0) << "a full-set font has one set";
    // A charset font is never a half set, whatever the flags.
    auto charset = TFontImage::New()->Load(GridPicture(), FONT_HALFSET, "AB", 8, 8);
    EXPECT_EQ(charset->_HalfSet, 0);
}

TEST_F(Fonts, CharsetCellsTakeTheFirstPositionOfARepeatedLetter)
{
    // Cells of 4 x 5, two across: positions 0 'A', 1 'B', 2 'A' again, 3 'X', 4 'C' lies below the picture.
    PixmapRef p = TPixmap::Create(8, 10, PixelFormat::RGBA8888);
    Fill(*p, 1, 1, 2, 3, 0xFFFFFFFF);
    Fill(*p, 4, 0, 1, 5, 0xFFFFFFFF);
    // Fills the second 'A' (position 2), which must be ignored because the first position of 'A'
    // wins.
    Fill(*p, 0, 5, 4, 5, 0xFFFFFFFF);
    Fill(*p, 6, 5, 1, 1, 0xFFFFFFFF);
    auto f = TFontImage::New()->Load(p, 0, "ABAXC", 4, 5);
    EXPECT_EQ(f->_Height, 4);
    EXPECT_EQ(f->_UnderOffset[0], 5) << "the X's cell height";
    const auto& index = f->ImageSheet->ImageIndex;
    ASSERT_TRUE(index['A'] && index['B'] && index['X']);
    EXPECT_EQ(index['A']->Width, 2);
    EXPECT_FLOAT_EQ(index['A']->UV[0], 1 / 8.0f);
    EXPECT_FLOAT_EQ(index['A']->UV[1], 0);
    EXPECT_EQ(index['A']->Height, 5);
    EXPECT_EQ(index['B']->Width, 1);
    EXPECT_FLOAT_EQ(index['X']->UV[0], 6 / 8.0f);
    // V is measured over 16 rows here, not the picture's 10: row 5 gives 5/16.
    EXPECT_FLOAT_EQ(index['X']->UV[1], 5 / 16.0f);
    EXPECT_FALSE(index['C']);
    // Cell sizes that hold no cell cut nothing.
    auto none = TFontImage::New()->Load(TPixmap::Create(8, 8, PixelFormat::RGBA8888), 0, "A", 0, 0);
    EXPECT_FALSE(none->ImageSheet->ImageIndex['A']);
}

TEST_F(Fonts, GreyPicturesBecomeWhiteGlyphsWithTheGreyAsAlpha)
{
    PixmapRef rgb = TPixmap::Create(4, 1, PixelFormat::RGB888);
    rgb->WritePixel(0, 0, 0xFF808080);
    rgb->WritePixel(1, 0, 0xFF000000);
    rgb->WritePixel(2, 0, 0xFFFF0000);
    rgb->WritePixel(3, 0, 0xFFFFFFFF);
    // The picture becomes RGBA8888 white with alpha taken from the grey: 0x80 grey gives alpha
    // 0x80, black gives 0, and pure red also gives 0.
    auto f = TFontImage::New()->Load(rgb, 0, "", 0, 0);
    const TPixmap& made = *f->ImageSheet->Image->pixmaps[0];
    EXPECT_EQ(made.format, PixelFormat::RGBA8888);
    EXPECT_EQ(made.ReadPixel(0, 0), 0x80FFFFFFu);
    EXPECT_EQ(made.ReadPixel(1, 0), 0x00FFFFFFu);
    EXPECT_EQ(made.ReadPixel(2, 0), 0x00FFFFFFu);
    EXPECT_EQ(made.ReadPixel(3, 0), 0xFFFFFFFFu);
    // A 32-bit picture is taken as it is, its transparent pixels blackened.
    PixmapRef rgba = TPixmap::Create(2, 1, PixelFormat::RGBA8888);
    rgba->WritePixel(0, 0, 0x00C80A0A);
    rgba->WritePixel(1, 0, 0xFF808080);
    auto g = TFontImage::New()->Load(rgba, 0, "", 0, 0);
    EXPECT_EQ(g->ImageSheet->Image->pixmaps[0]->ReadPixel(0, 0), 0u);
    EXPECT_EQ(g->ImageSheet->Image->pixmaps[0]->ReadPixel(1, 0), 0xFF808080u);
}

TEST_F(Fonts, LoadingFromAFontReturnsThatFont)
{
    auto receiver = TFontImage::New();
    // Loading from an existing font returns that font and leaves the receiver with no sheet of its
    // own.
    EXPECT_EQ(receiver->Load(font, 0, "", 0, 0), font);
    EXPECT_FALSE(receiver->ImageSheet);
    const size_t sheets = TImageSheet::Sheets.Count();
    // Removing the font drops its sheet from Sheets and empties its frame index.
    font->Remove();
    EXPECT_EQ(TImageSheet::Sheets.Count(), sheets - 1);
    EXPECT_TRUE(font->ImageSheet->ImageIndex.empty());
    EXPECT_EQ(font->GetTextWidth("AX", 0, nullptr), 0) << "a removed font measures nothing";
    // A null pixmap is fatal, with this exact message.
    EXPECT_EQ(testing_support::FatalOf([] { TFontImage::New()->Load(PixmapRef{}, 0, "", 0, 0); }),
              " [FONTSHEET:TImageSheet.Load] Image (pixmap) can't be loaded.");
}

TEST_F(Fonts, FixedWidthsRoundAdvancesUpToTheNextClass)
{
    std::vector<int32_t> widths{35, 18};
    // Widths are classes: a width rounds up to the smallest class at or above it, and widths past
    // the largest class are kept (19 to 35, 40 stays 40).
    font->SetFixedWidth(widths);
    EXPECT_EQ(widths, (std::vector<int32_t>{18, 35})) << "the caller's array is sorted in place";
    EXPECT_EQ(font->FixedWidth, widths);
    for (auto [w, fixed] : std::vector<std::pair<int32_t, int32_t>>{{0, 18}, {10, 18}, {18, 18}, {19, 35}, {35, 35}, {40, 40}})
        EXPECT_EQ(font->GetFixedWidth(w), fixed) << w;
    // A: 3 wide -> 18; X: 7 -> 18; a space: half the X's fixed width.
    EXPECT_EQ(font->GetTextWidth("A", 0, nullptr), 18);
    // The space gets half of X's fixed width, 18 / 2 = 9, so the total is 18 + 9 + 18 = 45.
    EXPECT_EQ(font->GetTextWidth("A X", 0, nullptr), 18 + 9 + 18);
    std::vector<int32_t> none;
    // An empty list switches fixed widths off, and widths pass through unchanged.
    font->SetFixedWidth(none);
    EXPECT_EQ(font->GetFixedWidth(40), 40);
}

TEST_F(Fonts, MeasuringTruncatesAtTheXScaleWhateverTheFlags)
{
    // A (3) + X (7) + a space (3.5) = 13.5; "\r" counts as a character without a glyph.
    DEFORM_FX grid;
    grid.SetDeform(4, 4);
    grid.ToRipple(5, 1, 0.25f);
    // Neither the flags (even every bit set) nor a deform grid change the measured width.
    for (int32_t flags : {0, FONT_CENTER, FONT_RIGHT, 0x1FF, -1}) {
        platform::DrawState().scaleX = 1;
        EXPECT_EQ(font->GetTextWidth("AX ", flags, &grid), 13) << flags;
        EXPECT_EQ(font->GetTextWidth("A\rX", flags, nullptr), 13) << flags;
        platform::DrawState().scaleX = 2;
        // At scaleX 2, 13.5 doubles to 27 before truncating, not 13 doubled to 26.
        EXPECT_EQ(font->GetTextWidth("AX ", flags, &grid), 27) << flags;
    }
    platform::DrawState().scaleX = 1;
    // The 5 passed as the slant adds nothing to the returned width: 3 + 7 = 10.
    EXPECT_EQ(font->DrawMe(0, nullptr, "AX", 0, 0, 5, 0), 10) << "the slant does not widen a line";
    // In a half-set font an out-of-range code advances half of frame 88's width.
    auto half = TFontImage::New()->Load(GridPicture(), FONT_HALFSET, "", 0, 0);
    ASSERT_TRUE(half->ImageSheet->ImageIndex[88]);
    // Each code 5 advances 7 / 2 = 3.5, so two of them give 7.
    EXPECT_EQ(half->GetTextWidth("\x05\x05", 0, nullptr), 7) << "frame 88 is 7 wide";
    EXPECT_EQ(half->GetTextWidth("BB", 0, nullptr), 0) << "B has no glyph and the first set's X (frame 56) is empty";
}

TEST_F(Fonts, GrabMePlacesGlyphsOnWholePixelsOverTransparentWhite)
{
    PixmapRef text = font->GrabMe(1, "A A");
    // A at 0, pen 4; the space adds trunc(3.5) + 1; A at 8, pen 12; width 12 - 1.
    ASSERT_EQ(text->width, 11);
    ASSERT_EQ(text->height, 7);
    EXPECT_EQ(text->format, PixelFormat::RGBA8888);
    // Spaces and gaps between glyphs are transparent white (0x00FFFFFF), not 0.
    EXPECT_EQ(text->ReadPixel(4, 0), 0x00FFFFFFu);
    // Picture pixel (10, 33) is glyph pixel (1, 2). In the second 'A', drawn at pen 8, it lands at
    // x 9.
    EXPECT_EQ(text->ReadPixel(1, 2), 0xFF102030u);
    EXPECT_EQ(text->ReadPixel(9, 2), 0xFF102030u);
    EXPECT_EQ(text->ReadPixel(8, 3), 0xFFFFFFFFu);
    EXPECT_EQ(text->ReadPixel(8, 0), 0u) << "the glyph's own cleared pixels are copied as they are";

    std::vector<int32_t> fixed{6};
    font->SetFixedWidth(fixed);
    PixmapRef centred = font->GrabMe(0, "A");
    EXPECT_EQ(centred->width, 6);
    // With a 6-pixel class the image is 6 wide and the 3-pixel glyph starts at trunc((6 - 3) / 2)
    // = 1, so glyph pixel 1 lands at x 2.
    EXPECT_EQ(centred->ReadPixel(2, 2), 0xFF102030u) << "a 3-pixel glyph sits at trunc(1.5) in its 6";

    // GetTextPixels scales the unscaled 12 by 2 in x (24) and 7 by 0.5 in y, truncated to 3.
    PixmapRef doubled = font->GetTextPixels(0, "AA", 2, 0.5f);
    EXPECT_EQ(doubled->width, 24);
    EXPECT_EQ(doubled->height, 3);
    EXPECT_EQ(font->GetTextPixels(0, "AA", 1, 1)->width, 12);
    // An empty text gives a zero-width pixmap.
    EXPECT_EQ(font->GrabMe(3, "")->width, 0);
}

TEST_F(Fonts, FreeFunctionsUnpackTheirColours)
{
    // Packed colours are unpacked as 0xRRGGBB for the strike and 0xRRGGBBAA for the box and
    // shadow. A last byte of 0xFF gives alpha 1.0, and 0x33 (51) gives 51 / 255 = 0.2.
    SetFontStrikeRGB(*font, 0x00102030);
    EXPECT_EQ((std::vector<int32_t>{font->_StrikeRed, font->_StrikeGreen, font->_StrikeBlue}), (std::vector<int32_t>{16, 32, 48}));
    SetFontBoxRGBA(*font, 0x102030FF);
    EXPECT_EQ((std::vector<int32_t>{font->_BoxRed, font->_BoxGreen, font->_BoxBlue}), (std::vector<int32_t>{16, 32, 48}));
    EXPECT_FLOAT_EQ(font->_BoxAlpha, 1.0f);
    SetFontShadowRGBA(*font, 0xFF000033);
    EXPECT_EQ(font->_ShadowRed, 255);
    EXPECT_FLOAT_EQ(font->_ShadowAlpha, 0.2f);
    SetFontShadowDistance(*font, 2);
    EXPECT_EQ(font->_ShadowShift, 2);
    SetFontCharset(*font, 2);
    EXPECT_EQ(font->_ActiveSet, 0);
}

TEST_F(Fonts, TextsMeasureOnceTheyHaveAFont)
{
    auto text = TText::New();
    // A new text starts with a 50 by 50 deform grid.
    EXPECT_EQ(text->Splitter.deformx, 50);
    EXPECT_EQ(text->Splitter.deformy, 50);
    text->SetText(50, "AX", 9);
    EXPECT_EQ(text->TextWidth, 0) << "no font yet";
    // LoadFont with a font measures the text already set: 3 + 7 = 10 wide, 7 high.
    text->LoadFont(font, 0, "", 0, 0);
    EXPECT_EQ(text->Font, font);
    EXPECT_EQ(text->TextWidth, 10);
    EXPECT_EQ(text->TextHeight, 7);
    text->SetText(0, "A\rA", 0);
    EXPECT_EQ(text->TextWidth, 9) << "the line break is a character without a glyph";
    auto own = TText::New();
    // LoadFont with a pixmap builds the text's own font rather than sharing the fixture's.
    own->LoadFont(GridPicture(), 0, "", 0, 0);
    EXPECT_NE(own->Font, font);
    EXPECT_EQ(own->TextHeight, 7);
}

TEST_F(Fonts, CopiesShareTheFontAndStartWithAGridAtRest)
{
    UseLayer(3);
    auto behind = TText::New();
    behind->AttachToLayer(0);
    auto text = TText::New();
    text->AttachToLayer(0);
    text->Font = font;
    text->SetText(50, "A\rX", 9);
    text->Position(40, 30);
    text->Splitter.ToRipple(4, 1, 0.25f);
    // Copy carries the font, text and flags. It resets LineSpace (set to 50) and TextWidth to 0,
    // and zeroes all 50 * 50 * 8 deform values despite the ripple.
    auto copy = std::dynamic_pointer_cast<TText>(text->Copy());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Font, font);
    EXPECT_EQ(copy->Text, "A\rX");
    EXPECT_EQ(copy->Flags, 9);
    EXPECT_EQ(copy->LineSpace, 0);
    EXPECT_EQ(copy->TextWidth, 0);
    EXPECT_EQ(copy->_X, 40);
    EXPECT_EQ(copy->Splitter.deform, std::vector<float>(50 * 50 * 8, 0.0f));
    EXPECT_EQ(copy->_Layer, Layer(3));
    EXPECT_EQ(Layer(3)->GetFirst(), copy) << "drawn behind everything already there";
    text->Remove();
    EXPECT_TRUE(font->ImageSheet->ImageIndex['A']) << "removing a text leaves its font";
}

TEST_F(Fonts, RippleAndDisturbRunAsCustomRecords)
{
    auto text = TText::New();
    // Ripple becomes a CUSTOM record with a = FXRIPPLE and b = 10, appended to the effect list.
    // The -1 becomes stop NEVER.
    FxRef ripple = text->Fx_Ripple(10, 4, 0.3f, -1, 0);
    EXPECT_EQ(ripple->mode.Text(), "CUSTOM");
    EXPECT_EQ(ripple->a, TText::FXRIPPLE);
    EXPECT_EQ(ripple->b, 10);
    EXPECT_EQ(ripple->stop, tTHING_FX::NEVER);
    EXPECT_EQ(text->_EffectList.Last(), ripple) << "added at the end";
    Advance(1000);
    tLAYER::UpdateAll();
    // After one second of updates, f holds the 0.3 given at creation, and the grid's edge cells
    // are displaced.
    EXPECT_FLOAT_EQ(ripple->f, 0.3f);
    EXPECT_NE(text->Splitter.Cell(49, 10)[3], 0.0f);
    // Another a does no work; the grid keeps its shape.
    ripple->a = 7;
    const std::vector<float> kept = text->Splitter.deform;
    Advance(1000);
    tLAYER::UpdateAll();
    EXPECT_EQ(text->Splitter.deform, kept);
    // Disturb is a CUSTOM record with a = FXDISTURB, and 400 ms of updates already change the
    // grid.
    FxRef disturb = text->Fx_Disturb(3, 0.25f, 0.5f, 500, 0);
    EXPECT_EQ(disturb->a, TText::FXDISTURB);
    Advance(400);
    tLAYER::UpdateAll();
    EXPECT_NE(text->Splitter.deform, kept);
}

}  // namespace
