// The termination signals' handlers: a signal, whichever thread takes it, is the program's
// terminate request and cuts a blocking delay short; a second one ends a program stuck where the
// request is never asked, by that signal as its default would, but a hangup told again is the
// same hangup; a signal the program was started ignoring (under nohup) stays ignored.
#include <gtest/gtest.h>

#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "engine/platform/clock.h"
#include "engine/platform/input.h"
#include "engine/platform/signals.h"
#include "support/child_run.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string SignalName(int signal) { return sigabbrev_np(signal); }

class TerminationSignals : public ::testing::TestWithParam<int> {};

TEST_P(TerminationSignals, ASignalTakenByAnotherThreadIsTheTerminateRequestAndCutsADelayShort)
{
    platform::InstallTerminationSignals();
    EXPECT_FALSE(platform::AppTerminate());
    // The delaying thread blocks the signal, so another thread takes it and nothing wakes the delay.
    sigset_t signal;
    sigemptyset(&signal);
    sigaddset(&signal, GetParam());
    pthread_sigmask(SIG_BLOCK, &signal, nullptr);
    std::thread sender([&signal] {
        pthread_sigmask(SIG_UNBLOCK, &signal, nullptr);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        kill(getpid(), GetParam());
    });
    const Clock::time_point start = Clock::now();
    platform::Delay(30000);
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    sender.join();
    pthread_sigmask(SIG_UNBLOCK, &signal, nullptr);
    // Cut short, it ends within a few slices of the signal; run out, it takes 30 s.
    EXPECT_LT(waited, 10000) << "the delay ran " << waited << " ms";
    EXPECT_TRUE(platform::TerminationSignalled());
    EXPECT_TRUE(platform::AppTerminate());
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminationSignals, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& info) { return SignalName(info.param); });

constexpr auto kLimit = std::chrono::seconds(20);

// In the child below: the hangup handler installed, and the hangups it answered without ending it.
void (*g_answerHangup)(int) = nullptr;
volatile sig_atomic_t g_hangupsAnswered = 0;
void CountHangup(int signal)
{
    g_answerHangup(signal);
    g_hangupsAnswered = g_hangupsAnswered + 1;
}

// The child's life: the handlers, then a sleep that never ends, telling `reports` what it saw.
[[noreturn]] void RunStuck(int reports)
{
    platform::InstallTerminationSignals();
    struct sigaction hangup {};
    sigaction(SIGHUP, nullptr, &hangup);
    g_answerHangup = hangup.sa_handler;
    hangup.sa_handler = &CountHangup;
    sigaction(SIGHUP, &hangup, nullptr);
    (void)!write(reports, "r", 1);
    for (bool signalled = false, twice = false;; usleep(10000)) {
        if (!signalled && (signalled = platform::TerminationSignalled())) (void)!write(reports, "s", 1);
        if (!twice && (twice = g_hangupsAnswered >= 2)) (void)!write(reports, "h", 1);
    }
}

// A child process with the handlers installed, stuck in a sleep that never asks to end. It tells
// the test 'r' once ready, 's' once the first signal has come and 'h' once it has answered a
// second hangup and goes on. Killed at the end of the test if it still runs.
class StuckProgram {
public:
    StuckProgram()
    {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            RunStuck(fds[1]);
        }
        close(fds[1]);
        reports_ = fds[0];
    }
    ~StuckProgram()
    {
        if (reports_ >= 0) close(reports_);
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    StuckProgram(const StuckProgram&) = delete;
    StuckProgram& operator=(const StuckProgram&) = delete;

    // True when its next report, within the limit, is `what`.
    bool Told(char what) const
    {
        pollfd p{reports_, POLLIN, 0};
        const auto limitMs = static_cast<int>(std::chrono::milliseconds(kLimit).count());
        char c = 0;
        return poll(&p, 1, limitMs) == 1 && read(reports_, &c, 1) == 1 && c == what;
    }
    void Send(int signal) const
    {
        if (pid_ > 0) kill(pid_, signal);
    }
    // Its wait status once it has ended, within the limit; none if it runs on.
    std::optional<int> End()
    {
        if (pid_ <= 0) return std::nullopt;
        const std::optional<int> status = testing_support::EndStatusWithin(pid_, kLimit);
        if (status) pid_ = 0;
        return status;
    }

private:
    pid_t pid_ = -1;
    int reports_ = -1;
};

struct TSignalPair {
    int first, second;
};

class SecondSignal : public ::testing::TestWithParam<TSignalPair> {};

TEST_P(SecondSignal, EndsAProgramStuckWhereTheRequestIsNeverAskedByThatSignal)
{
    StuckProgram program;
    ASSERT_TRUE(program.Told('r'));
    program.Send(GetParam().first);
    ASSERT_TRUE(program.Told('s')) << "the first signal was not taken as the request";
    program.Send(GetParam().second);
    const std::optional<int> status = program.End();
    ASSERT_TRUE(status) << "still running 20 s after the second signal";
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == GetParam().second) << "wait status " << *status;
}

// Ctrl+C twice, kill twice, Ctrl+C then the terminal closed, the terminal closed then kill.
INSTANTIATE_TEST_SUITE_P(Signals, SecondSignal,
                         ::testing::Values(TSignalPair{SIGINT, SIGINT}, TSignalPair{SIGTERM, SIGTERM},
                                           TSignalPair{SIGINT, SIGHUP}, TSignalPair{SIGHUP, SIGTERM}),
                         [](const ::testing::TestParamInfo<TSignalPair>& info) {
                             return SignalName(info.param.first) + "Then" + SignalName(info.param.second);
                         });

// A closed terminal's hangup may come again from its shell: that is no second signal.
TEST(SecondSignal, AHangupToldAgainIsTheSameHangup)
{
    StuckProgram program;
    ASSERT_TRUE(program.Told('r'));
    program.Send(SIGHUP);
    ASSERT_TRUE(program.Told('s')) << "the hangup was not taken as the request";
    program.Send(SIGHUP);
    EXPECT_TRUE(program.Told('h')) << "the hangup told again ended the program";
    program.Send(SIGINT);
    const std::optional<int> status = program.End();
    ASSERT_TRUE(status) << "still running 20 s after Ctrl+C";
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGINT) << "wait status " << *status;
}

TEST(TerminationSignals, ASignalIgnoredFromTheStartStaysIgnored)
{
    signal(SIGHUP, SIG_IGN);
    platform::InstallTerminationSignals();
    raise(SIGHUP);
    EXPECT_FALSE(platform::TerminationSignalled());
    raise(SIGTERM);
    EXPECT_TRUE(platform::TerminationSignalled());
}

}  // namespace
