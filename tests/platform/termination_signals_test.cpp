// The termination signals' handlers: a signal, whichever thread takes it, is the program's
// terminate request and cuts a blocking delay short; a second one ends a program stuck where the
// request is never asked, by that signal as its default would; a signal the program was started
// ignoring (under nohup) stays ignored.
#include <gtest/gtest.h>

#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <optional>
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

// One byte from fd within `limit`, or 0.
char ReadWithin(int fd, std::chrono::milliseconds limit)
{
    pollfd p{fd, POLLIN, 0};
    char c = 0;
    if (poll(&p, 1, static_cast<int>(limit.count())) != 1 || read(fd, &c, 1) != 1) return 0;
    return c;
}

struct TSignalPair {
    int first, second;
};

class SecondSignal : public ::testing::TestWithParam<TSignalPair> {};

TEST_P(SecondSignal, EndsAProgramStuckWhereTheRequestIsNeverAskedByThatSignal)
{
    const TSignalPair signals = GetParam();
    int told[2];
    ASSERT_EQ(pipe(told), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(told[0]);
        platform::InstallTerminationSignals();
        (void)!write(told[1], "r", 1);
        // Sleeps on through every signal, never asked to end; it only tells the test once the
        // first signal has come.
        for (bool signalled = false;; usleep(10000))
            if (!signalled && (signalled = platform::TerminationSignalled())) (void)!write(told[1], "s", 1);
    }
    close(told[1]);
    constexpr auto kLimit = std::chrono::seconds(20);
    const bool ready = ReadWithin(told[0], kLimit) == 'r';
    if (ready) kill(child, signals.first);
    const bool firstTaken = ready && ReadWithin(told[0], kLimit) == 's';
    close(told[0]);
    EXPECT_TRUE(firstTaken) << "the first signal was not taken as the request";
    if (firstTaken) kill(child, signals.second);
    const std::optional<int> status = testing_support::EndStatusWithin(child, kLimit);
    if (!status) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    ASSERT_TRUE(status) << "still running 20 s after the second signal";
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == signals.second) << "wait status " << *status;
}

INSTANTIATE_TEST_SUITE_P(Signals, SecondSignal,
                         ::testing::Values(TSignalPair{SIGINT, SIGINT}, TSignalPair{SIGTERM, SIGTERM},
                                           TSignalPair{SIGHUP, SIGHUP}, TSignalPair{SIGINT, SIGHUP}),
                         [](const ::testing::TestParamInfo<TSignalPair>& info) {
                             return SignalName(info.param.first) + "Then" + SignalName(info.param.second);
                         });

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
