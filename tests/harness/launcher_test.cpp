// The launcher inside the real program: closing it or telling the program to terminate ends the
// program cleanly, while it loads or on its pages; the screen mode chosen on its options page is
// the one the game screen opens in and the settings keep.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/gui_menu.h"
#include "engine/assets/loader.h"
#include "engine/graphics/graphics_driver.h"
#include "game/frontend/launcher/splash.h"
#include "game/shell/globals.h"
#include "support/harness.h"

namespace {

struct TEndCase {
    const char* name;
    const char* page;  // where the launcher is told to end
    bool closeBox;     // else the application is told to terminate
};

class LauncherEnd : public ::testing::TestWithParam<TEndCase> {};

TEST_P(LauncherEnd, EndsTheProgramCleanly)
{
    const TEndCase c = GetParam();
    harness::TRunOptions options;
    options.clickStart = false;
    options.server.online = 1;
    options.server.list = {{"ANNA", "1200"}};
    static int32_t waits = 0;
    static bool asked = false;
    const harness::TRunResult run = harness::Run(
        [c](harness::TFrameInput& in) {
            if (asked) return;
            if (in.LauncherPage() == "MAINMENU" && std::string(c.page) == "HISCOREMENU") {
                in.Pointer(160, 172);  // ONLINE HIGHSCORE
                return in.Click(1);
            }
            // A few waits into the page, so the loader is at work when it is the loading page.
            if (in.LauncherPage() != c.page || ++waits < 5) return;
            asked = true;
            if (c.closeBox) in.CloseWindow();
            else in.Terminate();
        },
        options);

    EXPECT_TRUE(asked);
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
                                           TEndCase{"TerminateOnAPage", "MAINMENU", false}),
                         [](const ::testing::TestParamInfo<TEndCase>& info) { return std::string(info.param.name); });

TEST(Launcher, TheScreenModeChosenThereOpensTheGameScreenAndIsSaved)
{
    harness::TRunOptions options;
    options.clickStart = false;
    options.settings = "SCREENMODE = FULLSCREEN\r\n";
    static int32_t clicks = 0;
    const harness::TRunResult run = harness::Run(
        [](harness::TFrameInput& in) {
            if (in.Step() == "GAME") return in.Terminate();
            const std::string page = in.LauncherPage();
            // OPTIONS, the toggle, BACK TO MAIN MENU, START GAME.
            if (page == "MAINMENU" && clicks == 0) in.Pointer(160, 196);
            else if (page == "OPTIONSMENU" && clicks == 1) in.Pointer(215, 172);
            else if (page == "OPTIONSMENU" && clicks == 2) in.Pointer(160, 222);
            else if (page == "MAINMENU" && clicks == 3) in.Pointer(160, 222);
            else return;
            in.Click(1);
            ++clicks;
        },
        options);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(clicks, 4);
    EXPECT_EQ(WindowedMode, 1);
    EXPECT_NE(run.settingsFile.find("SCREENMODE = WINDOWED\r\n"), std::string::npos) << run.settingsFile;
}

}  // namespace
