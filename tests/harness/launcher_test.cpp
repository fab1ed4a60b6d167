// The launcher inside the real program: closing it, telling the program to terminate or sending
// it a termination signal ends the program cleanly and at once, while it loads or on its pages;
// and the front end from the launcher's pages to QUIT on the title screen, the screen mode chosen
// on the launcher's options page the one the game screen opens in and the settings keep.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>
#include <vector>

#include "engine/assets/gui_menu.h"
#include "engine/assets/loader.h"
#include "engine/graphics/graphics_driver.h"
#include "frontend/menu_script.h"
#include "game/base/globals.h"
#include "game/frontend/launcher/splash.h"
#include "game/frontend/menus/cheat_codes.h"
#include "game/frontend/menus/main_menu.h"
#include "game/play/enemy.h"
#include "support/harness.h"

namespace {

struct TEndCase {
    const char* name;
    const char* page;  // where the launcher is told to end
    bool closeBox;     // else the application is told to terminate
    int signal = 0;    // non-zero: this signal is sent in place of either
};

class LauncherEnd : public ::testing::TestWithParam<TEndCase> {};

TEST_P(LauncherEnd, EndsTheProgramCleanly)
{
    const TEndCase c = GetParam();
    harness::TRunOptions options;
    options.clickStart = false;
    options.server.online = 1;
    options.server.list = {{"ANNA", "1200"}};
    static int32_t waits = 0, callsAfter = 0;
    static bool asked = false;
    const harness::TRunResult run = harness::Run(
        [c](harness::TFrameInput& in) {
            if (asked) {
                ++callsAfter;
                return;
            }
            if (in.LauncherPage() == "MAINMENU" && std::string(c.page) == "HISCOREMENU") {
                in.Pointer(160, 172);  // ONLINE HIGHSCORE
                return in.Click(1);
            }
            // A few waits into the page, so the loader is at work when it is the loading page.
            if (in.LauncherPage() != c.page || ++waits < 5) return;
            asked = true;
            if (c.signal != 0) raise(c.signal);  // taken by this thread before it returns
            else if (c.closeBox) in.CloseWindow();
            else in.Terminate();
        },
        options);

    EXPECT_TRUE(asked);
    EXPECT_EQ(callsAfter, 0);
    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.steps.back(), "LAUNCHER");
    // While loading, the server is never asked; nothing is written either way.
    const std::vector<std::string> calls = std::string(c.page) == "LOADING" ? std::vector<std::string>{} : std::vector<std::string>{"GetHighScore"};
    EXPECT_EQ(run.server.calls, calls);
    EXPECT_EQ(run.settingsFile, "");
    // The window, the loader's timer and the asset groups are gone.
    EXPECT_EQ(TSplash::Menu, nullptr);
    EXPECT_EQ(TGUIMenu::MenuList.Count(), 0u);
    EXPECT_EQ(TLoader::Timer, nullptr);
    EXPECT_TRUE(TLoaderData::Groups.IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Launcher, LauncherEnd,
                         ::testing::Values(TEndCase{"CloseBoxWhileLoading", "LOADING", true},
                                           TEndCase{"TerminateWhileLoading", "LOADING", false},
                                           TEndCase{"CloseBoxOnAPage", "HISCOREMENU", true},
                                           TEndCase{"TerminateOnAPage", "MAINMENU", false},
                                           TEndCase{"SighupWhileLoading", "LOADING", false, SIGHUP},
                                           TEndCase{"SigtermOnAPage", "MAINMENU", false, SIGTERM}),
                         [](const ::testing::TestParamInfo<TEndCase>& info) { return std::string(info.param.name); });

// The front end as a player goes through it, held against its golden trace: the launcher's
// pages (ABOUT, ONLINE HIGHSCORE, OPTIONS with the screen-mode toggle) and START GAME; the story
// intro played to its end; the title screen left idle until the intro comes back (the main
// cycle's second pass), that intro cut short by a click; then on the title screen the top ten,
// a bubble burst and QUIT with its farewell. A cheat the script registers on the title screen
// notes every code the menu feeds it.
struct TLauncherClick {
    const char* page;
    int32_t x, y;
};

// ABOUT and back, ONLINE HIGHSCORE and back, OPTIONS, the toggle and back, START GAME.
constexpr TLauncherClick kLauncherClicks[] = {
    {"MAINMENU", 160, 148}, {"ABOUTMENU", 160, 196},   {"MAINMENU", 160, 172},    {"HISCOREMENU", 160, 196},
    {"MAINMENU", 160, 196}, {"OPTIONSMENU", 215, 172}, {"OPTIONSMENU", 160, 222}, {"MAINMENU", 160, 222},
};
constexpr int32_t kWaitsOnAPage = 20;  // the launcher's idle waits before each click

int32_t NoteCode()
{
    harness::Note("cheat code " + GlimoMenu->Cheats->Codes.back());
    return 0;
}

TEST(Launcher, ItsPagesThenTheIntroTheTitleAndItsTableToQuitAsAPlayerGoesThroughThem)
{
    harness::TRunOptions options;
    options.frameMs = 20;
    options.maxFrames = 8000;
    options.present = false;
    options.clickStart = false;
    options.startGames = false;
    options.skipIntro = false;
    options.settings = "SCREENMODE = FULLSCREEN\r\n";
    options.server.online = 1;
    options.server.list = {{"ANNA", "1200"}, {"BEN", "900"}};
    options.golden = "front_end";
    size_t clicks = 0;
    int32_t waits = 0, intros = 0;
    bool windowedGame = false;
    const MainMenu* cheating = nullptr;
    testing_support::TScenario title;
    title.Then([](harness::TFrameInput& in) { return testing_support::ClickField(in, *GlimoMenu, "HIGHSCORE"); })
        .Wait(2500)
        .Do([](harness::TFrameInput& in) {
            in.Pointer(900, 120);  // the next click only hides the table
            in.Click(1);
        })
        .Wait(1000)
        .Then([](harness::TFrameInput& in) {
            // A bubble on show: the click bursts it.
            const EnemyRef bubble = TEnemy::First();
            if (!bubble || !bubble->Sprite || bubble->Sprite->_Y > 700) return false;
            in.Pointer(static_cast<int32_t>(bubble->Sprite->_X), static_cast<int32_t>(bubble->Sprite->_Y));
            in.Click(1);
            return true;
        })
        .Wait(1000)
        .Then([](harness::TFrameInput& in) { return testing_support::ClickField(in, *GlimoMenu, "QUIT"); });
    const harness::TRunResult run = harness::Run(
        [&](harness::TFrameInput& in) {
            if (in.Step() == "INTRO LOGO" && in.FramesInStep() == 1) ++intros;
            if (intros == 1 && in.Step() == "INTRO LOGO" && in.FramesInStep() == 1) windowedGame = WindowedMode == 1;
            // The second intro, cut short once it may be.
            if (intros == 2 && in.Step() == "INTRO LOGO" && in.FramesInStep() == 5) in.Click(1);
            if (in.Step() == "MAIN MENU" && GlimoMenu && GlimoMenu.get() != cheating) {
                GlimoMenu->AddCheat(&NoteCode, std::make_shared<std::vector<std::string>>());
                cheating = GlimoMenu.get();
            }
            if (intros == 2 && testing_support::TitleOpen(in)) title(in);
            if (clicks == std::size(kLauncherClicks) || in.LauncherPage() != kLauncherClicks[clicks].page) return;
            if (++waits < kWaitsOnAPage) return;
            in.Pointer(kLauncherClicks[clicks].x, kLauncherClicks[clicks].y);
            in.Click(1);
            ++clicks;
            waits = 0;
        },
        options);
    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(clicks, std::size(kLauncherClicks));
    EXPECT_EQ(intros, 2);
    EXPECT_TRUE(title.Done());
    // The screen mode chosen on the launcher's options page opens the game screen and is saved.
    EXPECT_TRUE(windowedGame);
    EXPECT_EQ(WindowedMode, 1);
    EXPECT_NE(run.settingsFile.find("SCREENMODE = WINDOWED\r\n"), std::string::npos) << run.settingsFile;
    EXPECT_TRUE(harness::MatchesGolden(run.golden));
}

}  // namespace
