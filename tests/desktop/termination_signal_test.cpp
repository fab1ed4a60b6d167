// The real program told to end by a signal on an X server of its own: while its fatal-error box is
// up (its archive is missing) SIGTERM, SIGINT and SIGHUP end it with the error's status, and the
// box goes with it; on the launcher, SIGHUP (its terminal closed) ends it as a close does, with
// status 0. Either ends within about a second of the signal; the wide limits only end a failing run.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "desktop/game_on_desktop.h"

namespace {

using testing_support::TGameOnDesktop;
using testing_support::TVirtualDesktop;
using testing_support::Within;

constexpr auto kEndLimit = std::chrono::seconds(15);

class ErrorBox : public ::testing::TestWithParam<int> {};

TEST_P(ErrorBox, ASignalEndsTheProgramWithTheErrorsStatusAndTakesTheBox)
{
    TVirtualDesktop desktop(800, 600);
    // A copy of the program with nothing beside it: its resources folder, and so its archive, is missing.
    testing_support::TempDir folder;
    const std::filesystem::path program = folder / "bin/glimo";
    std::filesystem::create_directories(program.parent_path());
    std::filesystem::copy_file(GLIMO_GAME, program);
    TGameOnDesktop game(desktop, program.string());
    ASSERT_TRUE(Within(std::chrono::seconds(60), [&] { return !desktop.Windows("glimo!").empty(); }))
        << "the error box never showed; the program wrote: " << game.Errors();

    kill(game.Pid(), GetParam());
    const std::optional<int> status = game.EndStatusWithin(kEndLimit);
    ASSERT_TRUE(status) << "still running 15 s after the signal";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1) << "wait status " << *status;
    EXPECT_NE(game.Errors().find("archive"), std::string::npos) << game.Errors();
    EXPECT_TRUE(Within(std::chrono::seconds(10), [&] { return desktop.Windows("glimo!").empty(); })) << "the box stayed up";
}

INSTANTIATE_TEST_SUITE_P(Signals, ErrorBox, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& info) { return std::string(sigabbrev_np(info.param)); });

TEST(TerminationSignal, SighupOnTheLauncherEndsTheProgramAsACloseDoes)
{
    TVirtualDesktop desktop(800, 600);
    TGameOnDesktop game(desktop);
    ASSERT_TRUE(Within(std::chrono::seconds(60), [&] { return !desktop.Windows("glimo!").empty(); }))
        << "the launcher never showed; the program wrote: " << game.Errors();

    kill(game.Pid(), SIGHUP);
    const std::optional<int> status = game.EndStatusWithin(kEndLimit);
    ASSERT_TRUE(status) << "still running 15 s after the signal";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "wait status " << *status;
}

}  // namespace
