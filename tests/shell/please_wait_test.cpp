// The wait screen's text layout: the pen's start, half fixed widths, and 9 pixels for the space.
#include <gtest/gtest.h>

#include <map>

#include "engine/graphics/font_image.h"
#include "game/shell/app_functions.h"
#include "support/engine_fixture.h"

namespace {

class PleaseWait : public testing_support::EngineTest {
protected:
    // A font whose glyphs for the text's letters have the given widths; no glyph for the space.
    FontRef FontWithWidths(const std::map<char, int32_t>& widths, float height)
    {
        auto picture = TPixmap::Create(64, 64, PixelFormat::RGBA8888);
        auto font = TFontImage::New();
        font->ImageSheet = LoadImageSheet("FONTSHEET", picture, 0, 0);
        font->ImageSheet->ImageIndex.assign(256, nullptr);
        for (const auto& [c, w] : widths) font->ImageSheet->SetData(static_cast<uint8_t>(c), 0, 0, w, 10, {0, 0});
        font->_Height = height;
        return font;
    }
};

TEST_F(PleaseWait, GlyphsAdvanceByHalfTheirFixedWidthAndTheSpaceByNine)
{
    FontRef font = FontWithWidths({{'P', 30}, {'L', 10}, {'E', 20}, {'A', 36}, {'S', 18}, {'W', 5}, {'I', 19}, {'T', 1}, {'.', 7}}, 54);
    std::vector<int32_t> fixed = {35, 18};
    font->SetFixedWidth(fixed);
    const std::vector<TGlyphPlace> glyphs = PleaseWaitLayout(*font);
    //                               P    L    E    A    S    E    W    A    I    T    .    .    .
    const std::vector<int32_t> xs = {423, 440, 449, 466, 484, 493, 519, 528, 546, 563, 572, 581, 590};
    ASSERT_EQ(glyphs.size(), xs.size());
    const std::string letters = "PLEASEWAIT...";
    for (size_t i = 0; i < glyphs.size(); ++i) {
        EXPECT_EQ(glyphs[i].x, xs[i]) << i;
        EXPECT_EQ(glyphs[i].y, 367) << i;
        EXPECT_EQ(glyphs[i].frame, static_cast<uint8_t>(letters[i])) << i;
    }
}

TEST_F(PleaseWait, WithoutFixedWidthsGlyphsAdvanceByHalfTheirOwnWidth)
{
    FontRef font = FontWithWidths({{'P', 31}, {'L', 10}, {'E', 20}, {'A', 9}, {'S', 18}, {'W', 5}, {'I', 19}, {'T', 1}, {'.', 7}}, 55);
    const std::vector<TGlyphPlace> glyphs = PleaseWaitLayout(*font);
    ASSERT_EQ(glyphs.size(), 13u);
    EXPECT_EQ(glyphs[1].x, 423 + 15);      // P is 31 wide: 15.5 truncated
    EXPECT_EQ(glyphs[6].x, 423 + 15 + 5 + 10 + 4 + 9 + 10 + 9);  // after "PLEASE" and the space
    EXPECT_EQ(glyphs[0].y, 366);            // 394 - 27.5, truncated
}

}  // namespace
