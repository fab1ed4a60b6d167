// What the player set reaches the settings file however the window is closed: levels set on the
// title screen's options and then the window closed on each screen of the cycle, the intro the
// title falls back to included; and a screen mode chosen on the launcher, whose close keeps the
// stored name and levels as they were.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/input.h"
#include "frontend/menu_script.h"
#include "game/base/globals.h"
#include "game/frontend/menus/main_menu.h"
#include "game/frontend/menus/option_menu.h"
#include "game/frontend/menus/pause_menu.h"
#include "game/play/game_world.h"
#include "support/harness.h"

namespace {

using testing_support::ClickField;
using testing_support::TitleOpen;
using testing_support::TScenario;

enum class TWhere { INTRO, OPTIONS, TITLE, GAME, PAUSE };

struct TCloseCase {
    const char* name;
    TWhere where;
};

class SettingsAtEnd : public ::testing::TestWithParam<TCloseCase> {};

// Sound level 3 and music level 0 on the options' bars, then back on the title screen unless the
// window is to close on the options.
TScenario SetLevels(TWhere where)
{
    TScenario scenario;
    scenario.Then([](harness::TFrameInput& in) { return ClickField(in, *GlimoMenu, "OPTIONS"); })
        .Then([](harness::TFrameInput&) { return GlimoMenu->SubMenu && GlimoMenu->SubMenu->Fields->Fields[1]->Text->_Visible != 0; })
        .Do([](harness::TFrameInput& in) {
            in.Pointer(600, 283);
            in.Hold(1);
        })
        .Do([](harness::TFrameInput& in) { in.Pointer(540, 344); })
        .Do([](harness::TFrameInput& in) { in.Release(1); });
    if (where == TWhere::OPTIONS) return scenario;
    scenario.Then([](harness::TFrameInput& in) { return ClickField(in, *GlimoMenu->SubMenu, "DONE"); })
        .Then([](harness::TFrameInput&) { return GlimoMenu->Fields->Fields[0]->Text->_Visible != 0; });
    if (where == TWhere::GAME || where == TWhere::PAUSE)
        scenario.Then([](harness::TFrameInput& in) { return ClickField(in, *GlimoMenu, "START"); });
    return scenario;
}

// Once the levels are set: true in the frame the window is to close.
bool TimeToClose(TWhere where, harness::TFrameInput& in)
{
    switch (where) {
    case TWhere::INTRO: return in.Step().starts_with("INTRO");  // after 30 s idle on the title
    case TWhere::OPTIONS:
    case TWhere::TITLE: return true;
    case TWhere::GAME: return in.Step() == "GAME" && in.FramesInStep() == 20;
    case TWhere::PAUSE:
        if (in.Step() != "GAME") return false;
        // Esc until the pause menu is up (not while the game's opening fade runs), then once it is open.
        if (TGameWorld::PauseTimer == 0) {
            if (in.FramesInStep() % 20 == 0) in.Key(platform::KEY_ESCAPE);
            return false;
        }
        return InGame->CommandName.empty();
    }
    return false;
}

TEST_P(SettingsAtEnd, LevelsSetOnTheOptionsAreSavedWhereverTheWindowCloses)
{
    const TWhere where = GetParam().where;
    harness::TRunOptions options;
    options.startGames = false;
    options.present = false;
    options.frameMs = 50;
    TScenario scenario = SetLevels(where);
    bool closed = false;
    const harness::TRunResult run = harness::Run(
        [&](harness::TFrameInput& in) {
            if (!scenario.Done()) {
                if (TitleOpen(in)) scenario(in);
            } else if (!closed && TimeToClose(where, in)) {
                closed = true;
                in.Terminate();
            }
        },
        options);
    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(run.timedOut);
    ASSERT_TRUE(scenario.Done()) << "stopped at action " << scenario.Reached();
    EXPECT_TRUE(closed);
    EXPECT_EQ(TGameWorld::PauseTimer != 0, where == TWhere::PAUSE);
    EXPECT_EQ(run.settingsFile, "USERNAME   = GLIMO\r\nSOUNDLEVEL = 4\r\nMUSICLEVEL = 1\r\nSCREENMODE = FULLSCREEN\r\n");
}

INSTANTIATE_TEST_SUITE_P(Screens, SettingsAtEnd,
                         ::testing::Values(TCloseCase{"IntroAfterTheTitleFellBack", TWhere::INTRO},
                                           TCloseCase{"Options", TWhere::OPTIONS}, TCloseCase{"Title", TWhere::TITLE},
                                           TCloseCase{"Game", TWhere::GAME}, TCloseCase{"PauseMenu", TWhere::PAUSE}),
                         [](const ::testing::TestParamInfo<TCloseCase>& info) { return std::string(info.param.name); });

TEST(SettingsAtEnd, TheLaunchersScreenModeIsSavedAndTheStoredValuesKept)
{
    harness::TRunOptions options;
    options.clickStart = false;
    options.settings = "USERNAME = ANNA\r\nSOUNDLEVEL = 4\r\n";
    static int32_t clicks = 0;
    const harness::TRunResult run = harness::Run(
        [](harness::TFrameInput& in) {
            const std::string page = in.LauncherPage();
            // OPTIONS, the toggle, then the close box.
            if (page == "MAINMENU" && clicks == 0) in.Pointer(160, 196);
            else if (page == "OPTIONSMENU" && clicks == 1) in.Pointer(215, 172);
            else if (page == "OPTIONSMENU" && clicks == 2) return in.CloseWindow();
            else return;
            in.Click(1);
            ++clicks;
        },
        options);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(run.steps.back(), "LAUNCHER");
    EXPECT_EQ(run.settingsFile, "USERNAME   = ANNA\r\nSOUNDLEVEL = 4\r\nMUSICLEVEL = 10\r\nSCREENMODE = WINDOWED\r\n");
}

}  // namespace
