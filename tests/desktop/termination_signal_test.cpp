// The real program told to end by a signal on an X server of its own: while its fatal-error box is
// up (its archive is missing) SIGTERM, SIGINT and SIGHUP end it within a second with the error's
// status, and the box goes with it; on the launcher, SIGHUP (its terminal closed) ends it within a
// second as a close does, with status 0.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "desktop/virtual_desktop.h"

namespace {

using Clock = std::chrono::steady_clock;
using testing_support::TVirtualDesktop;

constexpr auto kWithinASecond = std::chrono::milliseconds(1000);

// A temporary folder, removed with everything in it.
class TFolder {
public:
    TFolder()
    {
        std::string pattern = std::filesystem::temp_directory_path().string() + "/glimo-signal-XXXXXX";
        if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
        path_ = pattern;
    }
    ~TFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TFolder(const TFolder&) = delete;
    TFolder& operator=(const TFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The game started on the desktop from `program`, with settings in a folder of its own; killed at
// the end of the test if it still runs.
class TRunningGame {
public:
    TRunningGame(const TVirtualDesktop& desktop, const std::string& program, const TFolder& folder)
        : log_(folder.Path() / "game.err")
    {
        std::vector<std::string> env = testing_support::GameEnvironment(desktop, (folder.Path() / "config").string());
        // The sanitizer build's leak check at exit takes half a second of its own: timed here is the
        // program's end, not the check's.
        for (std::string& entry : env)
            if (entry.starts_with("ASAN_OPTIONS=")) entry += ":detect_leaks=0";
        pid_ = testing_support::StartTiedProcess({program}, env, log_.string());
        if (pid_ == 0) throw std::runtime_error("cannot start " + program);
    }
    ~TRunningGame()
    {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    TRunningGame(const TRunningGame&) = delete;
    TRunningGame& operator=(const TRunningGame&) = delete;

    pid_t Pid() const { return pid_; }

    // Its wait status once it has ended, looking every 10 ms for at most `limit`; none if it runs on.
    std::optional<int> EndWithin(Clock::duration limit)
    {
        const Clock::time_point end = Clock::now() + limit;
        for (int status = 0;; std::this_thread::sleep_for(std::chrono::milliseconds(10))) {
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = 0;
                return status;
            }
            if (Clock::now() > end) return std::nullopt;
        }
    }

    // What it wrote on standard error.
    std::string Errors() const
    {
        std::ifstream in(log_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    std::filesystem::path log_;
    pid_t pid_ = 0;
};

// Tries again every 50 ms until done says yes or the time is up.
bool Within(std::chrono::seconds limit, const std::function<bool()>& done)
{
    const Clock::time_point end = Clock::now() + limit;
    while (!done()) {
        if (Clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

// Sends the signal and waits for the game's end: its wait status and how long it took.
std::optional<int> SignalAndWait(TRunningGame& game, int signal, Clock::duration& took)
{
    const Clock::time_point sent = Clock::now();
    kill(game.Pid(), signal);
    const std::optional<int> status = game.EndWithin(std::chrono::seconds(15));
    took = Clock::now() - sent;
    return status;
}

long Ms(Clock::duration d) { return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(d).count()); }

class ErrorBox : public ::testing::TestWithParam<int> {};

TEST_P(ErrorBox, ASignalEndsTheProgramWithinASecondWithTheErrorsStatusAndTakesTheBox)
{
    TVirtualDesktop desktop(800, 600);
    // A copy of the program with nothing beside it: its resources folder, and so its archive, is missing.
    TFolder folder;
    const std::filesystem::path program = folder.Path() / "bin" / "glimo";
    std::filesystem::create_directories(program.parent_path());
    std::filesystem::copy_file(GLIMO_GAME, program);
    TRunningGame game(desktop, program.string(), folder);
    ASSERT_TRUE(Within(std::chrono::seconds(60), [&] { return !desktop.Windows("glimo!").empty(); }))
        << "the error box never showed; the program wrote: " << game.Errors();

    Clock::duration took{};
    const std::optional<int> status = SignalAndWait(game, GetParam(), took);
    ASSERT_TRUE(status) << "still running 15 s after the signal";
    EXPECT_LT(took, kWithinASecond) << "it took " << Ms(took) << " ms";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1) << "wait status " << *status;
    EXPECT_NE(game.Errors().find("archive"), std::string::npos) << game.Errors();
    EXPECT_TRUE(Within(std::chrono::seconds(1), [&] { return desktop.Windows("glimo!").empty(); })) << "the box stayed up";
}

INSTANTIATE_TEST_SUITE_P(Signals, ErrorBox, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& info) { return std::string(sigabbrev_np(info.param)); });

TEST(TerminationSignal, SighupOnTheLauncherEndsTheProgramWithinASecondAsACloseDoes)
{
    TVirtualDesktop desktop(800, 600);
    TFolder folder;
    TRunningGame game(desktop, GLIMO_GAME, folder);
    ASSERT_TRUE(Within(std::chrono::seconds(60), [&] { return !desktop.Windows("glimo!").empty(); }))
        << "the launcher never showed; the program wrote: " << game.Errors();

    Clock::duration took{};
    const std::optional<int> status = SignalAndWait(game, SIGHUP, took);
    ASSERT_TRUE(status) << "still running 15 s after the signal";
    EXPECT_LT(took, kWithinASecond) << "it took " << Ms(took) << " ms";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "wait status " << *status;
}

}  // namespace
