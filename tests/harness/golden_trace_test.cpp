// The golden comparison's words for what differs: a primitive, each value beside the golden's with
// the digits that tell the two apart; a texture, by what it was made for; a picture of the
// launcher's window, by page, panel and place.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/loader.h"
#include "engine/graphics/font_image.h"
#include "support/asset_files.h"
#include "support/display_fixture.h"
#include "support/golden_trace.h"
#include "support/gui_fixture.h"

namespace {

// A change made to the run's record and one to the golden's, and the words for them.
struct TChangeRow {
    const char* what;
    std::function<void(harness::TDrawRecord&)> run, golden;
    std::string words;
};

void Same(harness::TDrawRecord&) {}

harness::TDrawRecord Quad()
{
    harness::TDrawRecord r;
    r.layer = 4;
    r.points = 4;
    r.xy = {160, 320, 480, 320, 480, 640, 160, 640};  // (10,20) to (30,40)
    r.uv = {24576, 32768, 32768, 32768, 32768, 40960, 24576, 40960};
    r.rgba = 0x10203004;
    return r;
}

// Moves every corner right by some sixteenths of a pixel.
std::function<void(harness::TDrawRecord&)> Right(int32_t sixteenths)
{
    return [sixteenths](harness::TDrawRecord& r) {
        for (size_t k = 0; k < r.xy.size(); k += 2) r.xy[k] += sixteenths;
    };
}

TEST(GoldenTrace, APrimitiveThatDiffersIsToldWithTheDigitsThatShowTheDifference)
{
    const TChangeRow rows[] = {
        // One step of alpha apart: two decimals would read 0.02 and 0.50 for both.
        {"alpha 5/255 against 4/255", [](auto& r) { r.rgba = 0x10203005; }, Same, "alpha 0.020, golden 0.016"},
        {"alpha 128/255 against 127/255", [](auto& r) { r.rgba = 0x10203080; }, [](auto& r) { r.rgba = 0x1020307f; },
         "alpha 0.502, golden 0.498"},
        {"alpha a tenth apart", [](auto& r) { r.rgba = 0x1020301a; }, Same, "alpha 0.10, golden 0.02"},
        {"colour", [](auto& r) { r.rgba = 0x10203104; }, Same, "colour 102031, golden 102030"},
        // A texel unit is 1/65536: the fifth decimal.
        {"texture a unit on", [](auto& r) { r.uv[0] += 1; }, Same, "texture at 0.37502,0.50000, golden 0.37500,0.50000"},
        {"texture of the third corner", [](auto& r) { r.uv[5] += 256; }, Same,
         "texture at 0.50000,0.62891, golden 0.50000,0.62500 (corner 3)"},
        // Sixteenths of a pixel exactly, past six significant digits too.
        {"place a sixteenth apart at 10000 px", Right(160000 - 160 + 2), Right(160000 - 160 + 1),
         "place (10000.125,20), golden (10000.0625,20)"},
        {"corners", [](auto& r) { r.xy[4] += 1, r.xy[5] += 1; }, Same,
         "corners 20,0 20.0625,20.0625 0,20, golden corners 20,0 20,20 0,20"},
        // What four corners and one colour do not hold is a hash: told as one, with what it holds.
        {"another corner's colour", [](auto& r) { r.rest = 0x2a; }, Same,
         "the other corners' colours or the triangles differ (hash 0000002a, golden 00000000)"},
        {"a polygon's sixth point", [](auto& r) { r.points = 6, r.rest = 0x2a; }, [](auto& r) { r.points = 6, r.rest = 0x2b; },
         "the points past the fourth, the other points' colours or the triangles differ (hash 0000002a, golden 0000002b)"},
        {"a polygon's points", [](auto& r) { r.points = 6, r.rest = 0x2a; }, Same, "6 points, golden 4"},
    };
    for (const TChangeRow& row : rows) {
        harness::TDrawRecord got = Quad(), want = Quad();
        row.run(got);
        row.golden(want);
        EXPECT_EQ(harness::DescribeChanges(got, want), row.words) << row.what;
    }
}

class GoldenTextures : public testing_support::DisplayTest {};

// The game's font and the intro's, both of sheet FONTSHEET: the game font's filter made nearest
// is told against the golden's line of that font, not against the intro font's.
TEST_F(GoldenTextures, AChangedFilterIsToldAgainstTheGoldensLineOfTheSameTexture)
{
    testing_support::TempDir dir;
    const std::string game = dir.Write("media/game/font_glimo.png", testing_support::MakePng(32, 32, PNG_FORMAT_RGBA));
    const std::string intro = dir.Write("media/intro/intro_font.png", testing_support::MakePng(32, 32, PNG_FORMAT_RGBA));
    TLoader::ToLoad("FONTS", game);
    TLoader::ToLoad("FONTS", intro);
    TLoader::LoadAll("FONTS", 0);
    const auto record = [&](int32_t gameFlags) {
        harness::TTraceRecorder recorder("");
        TFontImage::New()->Load(game, gameFlags, "", 0, 0)->ImageSheet->SetReady();
        TFontImage::New()->Load(intro, platform::FILTEREDIMAGE, "", 0, 0)->ImageSheet->SetReady();
        return recorder.Finish();
    };
    const std::vector<std::string> golden = record(platform::FILTEREDIMAGE), nearest = record(0);
    EXPECT_EQ(harness::DescribeChanges(nearest, golden),
              "at 0.000 s (frame 0): \"texture FONTSHEET font_glimo.png magnify nearest minify nearest\", golden"
              " \"texture FONTSHEET font_glimo.png magnify linear minify linear\" at 0.000 s (frame 0)");
}

// A page of two buttons over its own picture: a change to one picture is told by the page, the
// panel and its place.
class GoldenLauncher : public testing_support::GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        page = menu->AddTabber("MAINMENU", 0, 0, testing_support::SolidPixmap(100, 50, 0xFF00FF00));
        options = page->AddButton(160, 200, 312, 25, nullptr);
        options->SetLabel(" Options", 1, 1, 1);
        start = page->AddButton(160, 226, 312, 25, nullptr);
        start->SetLabel("Start game", 1, 1, 1);
        menu->ShowTabber("MAINMENU");
    }
    harness::TLauncherViews Record()
    {
        harness::TTraceRecorder recorder("");
        recorder.Launcher("MAINMENU", menu.get());
        recorder.Finish();
        return recorder.LauncherViews();
    }

    GUITabberRef page;
    GUIButtonRef options, start;
};

TEST_F(GoldenLauncher, APictureThatDiffersIsNamedWithItsPageAndPlace)
{
    const harness::TLauncherViews golden = Record();
    const std::string change = "launcher change 0 (0.000 s), page MAINMENU: 1 of 3 pictures differ, first: ";
    const struct {
        const char* what;
        std::function<void()> make, undo;
        std::string words;
    } rows[] = {
        {"a button moved by a pixel", [&] { options->Panel->SetShape(4, 188, 312, 25); }, [&] { options->Panel->SetShape(4, 187, 312, 25); },
         "button OPTIONS at (4,188): place (4,188), golden (4,187)"},
        {"a button under the pointer", [&] { start->SetOverlay(0); }, [&] { start->SetDefault(0); },
         "button START GAME (hover) at (4,213), golden button START GAME at (4,213)"},
        // Where the page's own picture differs, from its row and column hashes.
        {"a pixel of the page's picture", [&] { page->Pixmap->WritePixel(40, 30, 0xFFFF0000), menu->Panel->SetPixmap(page->Pixmap); },
         [&] { page->Pixmap->WritePixel(40, 30, 0xFF00FF00), menu->Panel->SetPixmap(page->Pixmap); },
         "page MAINMENU at (0,0): its pixels differ from (40,30) to (40,30)"},
    };
    for (const auto& row : rows) {
        row.make();
        EXPECT_EQ(harness::DescribeChanges(Record(), golden), change + row.words) << row.what;
        row.undo();
        EXPECT_EQ(harness::DescribeChanges(Record(), golden), "") << row.what;
    }
}

}  // namespace
