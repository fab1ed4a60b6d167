// The termination signals' handlers: a signal, whichever thread takes it, is the program's
// terminate request and cuts a blocking delay short; signals that come with it are the same
// request, and a later one ends a program stuck where the request is never asked, by that signal
// as its default would; a signal the program was started ignoring (under nohup) stays ignored.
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
// Longer than the time within which signals are one request.
constexpr auto kLater = std::chrono::milliseconds(1500);

// In the child below: the handler installed, and the signals it answered without ending it.
void (*g_answer)(int) = nullptr;
volatile sig_atomic_t g_answered = 0;
void CountAnswer(int signal)
{
    g_answer(signal);
    g_answered = g_answered + 1;
}

// The child's life: the handlers, then a sleep that never ends, telling `reports` what it saw.
[[noreturn]] void RunStuck(int reports)
{
    platform::InstallTerminationSignals();
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction action {};
        sigaction(signal, nullptr, &action);
        g_answer = action.sa_handler;
        action.sa_handler = &CountAnswer;
        sigaction(signal, &action, nullptr);
    }
    (void)!write(reports, "r", 1);
    for (bool signalled = false, twice = false;; usleep(10000)) {
        if (!signalled && (signalled = platform::TerminationSignalled())) (void)!write(reports, "s", 1);
        if (!twice && (twice = g_answered >= 2)) (void)!write(reports, "a", 1);
    }
}

// A child process with the handlers installed, stuck in a sleep that never asks to end. It tells
// the test 'r' once ready, 's' once the first signal has come and 'a' once it has answered a
// second signal and goes on. Killed at the end of the test if it still runs.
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

std::string PairName(const ::testing::TestParamInfo<TSignalPair>& info)
{
    return SignalName(info.param.first) + "Then" + SignalName(info.param.second);
}

class SecondSignal : public ::testing::TestWithParam<TSignalPair> {};

TEST_P(SecondSignal, ALaterOneEndsAProgramStuckWhereTheRequestIsNeverAskedByThatSignal)
{
    StuckProgram program;
    ASSERT_TRUE(program.Told('r'));
    program.Send(GetParam().first);
    ASSERT_TRUE(program.Told('s')) << "the first signal was not taken as the request";
    std::this_thread::sleep_for(kLater);
    program.Send(GetParam().second);
    const std::optional<int> status = program.End();
    ASSERT_TRUE(status) << "still running 20 s after the second signal";
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == GetParam().second) << "wait status " << *status;
}

// Ctrl+C twice, kill twice, Ctrl+C then the terminal closed, the terminal closed then kill, the
// terminal closed twice.
INSTANTIATE_TEST_SUITE_P(Signals, SecondSignal,
                         ::testing::Values(TSignalPair{SIGINT, SIGINT}, TSignalPair{SIGTERM, SIGTERM},
                                           TSignalPair{SIGINT, SIGHUP}, TSignalPair{SIGHUP, SIGTERM},
                                           TSignalPair{SIGHUP, SIGHUP}),
                         PairName);

class SignalsTogether : public ::testing::TestWithParam<TSignalPair> {};

// systemd's SIGTERM and SIGHUP at a logout or shutdown, a closed terminal's hangup told again by
// its shell: one request, which the program answers by its close; only a later signal ends it.
TEST_P(SignalsTogether, AreOneRequest)
{
    StuckProgram program;
    ASSERT_TRUE(program.Told('r'));
    program.Send(GetParam().first);
    // Taken before the second comes, so that one of a kind is not merged into it while pending.
    ASSERT_TRUE(program.Told('s')) << "the first signal was not taken as the request";
    program.Send(GetParam().second);
    EXPECT_TRUE(program.Told('a')) << "the second signal ended the program";
    std::this_thread::sleep_for(kLater);
    program.Send(SIGINT);
    const std::optional<int> status = program.End();
    ASSERT_TRUE(status) << "still running 20 s after Ctrl+C";
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGINT) << "wait status " << *status;
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalsTogether,
                         ::testing::Values(TSignalPair{SIGTERM, SIGHUP}, TSignalPair{SIGHUP, SIGHUP}), PairName);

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
