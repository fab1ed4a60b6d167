// The termination signals' handlers: a signal, whichever thread takes it, is the program's
// terminate request and cuts a blocking delay short; a signal the program was started ignoring
// (under nohup) stays ignored.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/platform/clock.h"
#include "engine/platform/input.h"
#include "engine/platform/signals.h"

namespace {

using Clock = std::chrono::steady_clock;

class TerminationSignals : public ::testing::TestWithParam<int> {};

TEST_P(TerminationSignals, ASignalIsTheTerminateRequestAndCutsADelayShort)
{
    platform::InstallTerminationSignals();
    EXPECT_FALSE(platform::AppTerminate());
    std::thread sender([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        kill(getpid(), GetParam());
    });
    const Clock::time_point start = Clock::now();
    platform::Delay(20000);
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    sender.join();
    EXPECT_LT(waited, 1000) << "the delay ran " << waited << " ms";
    EXPECT_TRUE(platform::TerminationSignalled());
    EXPECT_TRUE(platform::AppTerminate());
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminationSignals, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& info) { return std::string(sigabbrev_np(info.param)); });

TEST(TerminationSignals, ASignalIgnoredFromTheStartStaysIgnored)
{
    signal(SIGHUP, SIG_IGN);
    platform::InstallTerminationSignals();
    kill(getpid(), SIGHUP);
    EXPECT_FALSE(platform::TerminationSignalled());
    kill(getpid(), SIGTERM);
    EXPECT_TRUE(platform::TerminationSignalled());
}

}  // namespace
