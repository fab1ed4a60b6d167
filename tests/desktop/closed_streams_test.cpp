// The real program started with standard input, output and error closed (not sent to /dev/null),
// as some launchers and services start programs: the connection to the display must not take one
// of their numbers and receive the debug log, which broke the connection's protocol, so that the
// game screen never showed and the end waited on the display for good.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "desktop/game_on_desktop.h"

namespace {

using testing_support::TGameOnDesktop;
using testing_support::TVirtualDesktop;
using testing_support::Within;

TEST(ClosedStreams, TheLauncherShowsAndEndsOnASignal)
{
    TVirtualDesktop desktop(800, 600);
    testing_support::TempDir folder;
    const std::string starter = folder.Write("closed.sh", std::string("#!/bin/sh\nexec '") + GLIMO_GAME + "' <&- >&- 2>&-\n");
    chmod(starter.c_str(), 0755);
    TGameOnDesktop game(desktop, starter);
    ASSERT_TRUE(Within(std::chrono::seconds(60), [&] { return !desktop.Windows("glimo!").empty(); })) << "the launcher never showed";
    // Its first page drawn, its sounds loaded: what the launcher prints on its way up is printed.
    std::this_thread::sleep_for(std::chrono::seconds(2));

    kill(game.Pid(), SIGTERM);
    const std::optional<int> status = game.EndStatusWithin(std::chrono::seconds(15));
    ASSERT_TRUE(status) << "still running 15 s after the signal";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "wait status " << *status;
}

}  // namespace
