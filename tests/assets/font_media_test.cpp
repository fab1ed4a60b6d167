// The game's own font pictures read from an archive and cut by the font loader: the charset font
// of the game and the half-set grid font of the launcher.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/loader.h"
#include "engine/assets/pack.h"
#include "engine/graphics/font_image.h"
#include "engine/platform/draw_state.h"
#include "inventory.h"
#include "support/asset_files.h"
#include "support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;

// Paths relative to both the source tree and the temporary media tree, so one string serves the
// copy, the archive entry and the loader record.
const char* const kGameFont = "media/game/image/font_glimo.png";
const char* const kSplashFont = "media/splash/image/splash_font.png";

// Whether any pixel of column x of the picture is visible.
bool ColumnVisible(const TPixmap& p, int32_t x)
{
    // Alpha sits in the top byte of a pixel, so one non-zero alpha anywhere in the column is
    // enough; a fully transparent column returns false.
    for (int32_t y = 0; y < p.height; ++y)
        if ((p.ReadPixel(x, y) >> 24) != 0) return true;
    return false;
}

// Before each test, builds an archive holding just the two font pictures and loads group GUI at
// once, so the font loader finds their bytes already read. TearDown disables the loader before the
// base fixture tears the engine down.
class MediaFonts : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // Resets the shared draw state so settings left by an earlier test do not reach the
        // pictures loaded here.
        platform::DrawState() = platform::TDrawState{};
        // The source tree from the build's own record of it: __FILE__ may be relative under a compiler cache.
        const fs::path root = fs::path(GLIMO_TEST_DATA).parent_path().parent_path();
        for (const char* path : {kGameFont, kSplashFont}) {
            // copy_file does not create directories, so each picture's folder is made first.
            fs::create_directories(fs::path(dir / path).parent_path());
            fs::copy_file(root / path, dir / path);
            TLoader::ToLoad("GUI", std::string("Packed::") + path);
        }
        TBank image = Pack(*ScanDir(dir / "media", {}));
        TPack::AddPack(dir.Write("Packed.qpk", testing_support::Bytes(image.begin(), image.end())));
        // Second argument 0 loads the group at once, with no timer ticks to drive by hand.
        TLoader::LoadAll("GUI", 0);
    }
    void TearDown() override
    {
        TLoader::DisableLoader();
        EngineTest::TearDown();
    }
    testing_support::TempDir dir;
};

TEST_F(MediaFonts, TheGameFontCutsOneTrimmedGlyphPerCharsetEntry)
{
    const media::SheetInfo& info = media::SheetByPath(kGameFont);
    auto font = TFontImage::New()->Load(std::string("Packed::media\\game\\image\\font_glimo.png"), platform::FILTEREDIMAGE,
                                        info.charset, info.cellW, info.cellH);
    EXPECT_EQ(font->_Height, 53);
    EXPECT_EQ(font->_UnderOffset[0], 54);
    const std::string charset = info.charset;
    int32_t glyphs = 0;
    for (const FrameRef& frame : font->ImageSheet->ImageIndex) glyphs += frame != nullptr;
    // Exactly one frame per charset character: no other slot of the index holds a frame.
    EXPECT_EQ(glyphs, static_cast<int32_t>(charset.size()));
    for (char c : charset) {
        SCOPED_TRACE(static_cast<int>(static_cast<uint8_t>(c)));
        // Indexed by the unsigned byte so characters above 127 do not give a negative index.
        const FrameRef& frame = font->ImageSheet->ImageIndex[static_cast<uint8_t>(c)];
        ASSERT_TRUE(frame);
        EXPECT_LE(frame->Width, 54);
        EXPECT_EQ(frame->Height, 54);
        PixmapRef pixels = font->ImageSheet->GetFramePixels(frame);
        // Visible first and last columns show that the blank sides of each 54-wide cell were
        // trimmed away.
        EXPECT_TRUE(ColumnVisible(*pixels, 0));
        EXPECT_TRUE(ColumnVisible(*pixels, pixels->width - 1));
    }
    // The clock's set-up: digits advance 35 at most, a space half the X's fixed width.
    std::vector<int32_t> widths{35, 18};
    font->SetFixedWidth(widths);
    // Each digit advances by its fixed width, so two zeros take exactly twice one.
    EXPECT_EQ(font->GetTextWidth("00", 0, nullptr), 2 * font->GetFixedWidth(font->GlyphOf('0')->Width));
    EXPECT_LE(font->GetTextWidth("0", 0, nullptr), 35);
    EXPECT_EQ(font->GetTextWidth(" ", 0, nullptr), font->GetFixedWidth(font->GlyphOf('X')->Width) / 2);
}

TEST_F(MediaFonts, TheLauncherFontHoldsTwoSetsAndRendersLabels)
{
    // Half-set mode with an empty charset and zero cell sizes: the caller gives no cell layout.
    auto font = TFontImage::New()->Load(std::string("Packed::media\\splash\\image\\splash_font.png"), FONT_HALFSET, "", 0, 0);
    EXPECT_EQ(font->_HalfSet, 1);
    EXPECT_EQ(font->_Height, 31);
    EXPECT_FALSE(font->GlyphOf(' '));
    for (int32_t set : {1, 2}) {
        font->SetCharset(set);
        // Both sets cover the printable codes 33 to 126, while the space has no glyph.
        for (int32_t code = 33; code < 127; ++code) EXPECT_TRUE(font->GlyphOf(static_cast<uint8_t>(code))) << set << " " << code;
    }
    PixmapRef label = font->GetTextPixels(1, "START GAME", 1, 1);
    EXPECT_EQ(label->height, 31);
    EXPECT_EQ(label->width, font->GrabMe(1, "START GAME")->width);
    EXPECT_TRUE(ColumnVisible(*label, 0)) << "the S starts the picture";
    PixmapRef half = font->GetTextPixels(1, "START GAME", 0.5f, 0.5f);
    // Halving scales the integer sizes down: 31 rows become 15.
    EXPECT_EQ(half->width, label->width / 2);
    EXPECT_EQ(half->height, 15);
    font->Remove();
    EXPECT_TRUE(font->ImageSheet->ImageIndex.empty());
}

}  // namespace
