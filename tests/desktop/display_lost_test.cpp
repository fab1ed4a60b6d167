// The real program whose X server goes away, as at the end of a session or when the server fails:
// it ends within moments with status 1 and says why, on the launcher as on the game screen, and
// keeps what a close keeps. Xlib's own way out ran the program's exit on a dead connection, where
// it could spin for good.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "desktop/game_on_desktop.h"
#include "support/file_text.h"

namespace {

using testing_support::TGameOnDesktop;
using testing_support::TVirtualDesktop;
using testing_support::Within;

constexpr auto kEndLimit = std::chrono::seconds(15);
constexpr const char* kSaid = "glimo!: the connection to the display was lost\n";

// Ends the desktop under the game: the game must end with status 1, saying why.
void EndTheDesktopUnder(TVirtualDesktop& desktop, TGameOnDesktop& game)
{
    desktop.End();
    const std::optional<int> status = game.EndStatusWithin(kEndLimit);
    ASSERT_TRUE(status) << "still running 15 s after its display went away";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1) << "wait status " << *status;
    EXPECT_NE(game.Errors().find(kSaid), std::string::npos) << game.Errors();
}

TEST(DisplayLost, OnTheLauncherTheProgramEnds)
{
    TVirtualDesktop desktop(800, 600);
    TGameOnDesktop game(desktop);
    ASSERT_TRUE(Within(std::chrono::seconds(60), [&] { return game.Reached("LAUNCHER") && !desktop.Windows("glimo!").empty(); }))
        << "the launcher never showed; " << game.LastSteps();
    EndTheDesktopUnder(desktop, game);
}

TEST(DisplayLost, OnTheGameScreenTheProgramEndsAndSavesTheSettings)
{
    TVirtualDesktop desktop(1280, 1024);
    TGameOnDesktop game(desktop);
    ASSERT_TRUE(Within(std::chrono::seconds(120), [&] {
        testing_support::ClickStartGame(desktop);
        return testing_support::GameScreen(desktop).id != 0;
    })) << "the game screen never showed; " << game.LastSteps();
    // The start-up's own save comes first; with the file gone, only the end's save brings it back.
    ASSERT_TRUE(Within(std::chrono::seconds(30), [&] { return !testing_support::ReadText(game.SettingsFile()).empty(); }));
    std::filesystem::remove(game.SettingsFile());
    EndTheDesktopUnder(desktop, game);
    EXPECT_EQ(testing_support::ReadText(game.SettingsFile()),
              "USERNAME   = GLIMO\r\nSOUNDLEVEL = 10\r\nMUSICLEVEL = 10\r\nSCREENMODE = FULLSCREEN\r\n");
}

}  // namespace
