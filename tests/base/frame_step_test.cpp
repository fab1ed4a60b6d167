// The shared frame: the screen's hooks in their places around the scene update and the flip,
// leaving on a non-zero result, suspension only for screens that watch it, and the terminate path.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/global_timer.h"
#include "engine/platform/display.h"
#include "engine/platform/hooks.h"
#include "engine/platform/input.h"
#include "game/base/frame_step.h"
#include "support/engine_fixture.h"

namespace {

// Records each hook call as a string and holds the result each hook returns. The tests show that a
// non-zero result is what RunScreen leaves with.
struct Screen {
    std::vector<std::string> calls;
    int32_t beginResult = 0, updateResult = 0, suspendedResult = 0;
};

// The flip hook is registered with a null context, so it reaches the screen only through this
// pointer, which SetUp sets.
Screen* g_screen = nullptr;

// Logs the flip and returns the data it was handed.
TObjectRef RecordFlip(int32_t, const TObjectRef& data, const TObjectRef&)
{
    g_screen->calls.push_back("flip");
    return data;
}

class FrameStep : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        platform::SetFramePacing(false);
        platform::SetInputScripted(true);
        g_screen = &screen;
        platform::FlipHook().Add(&RecordFlip, nullptr, 0);
        frame.screen = &screen;
        // The lambdas capture nothing, so they convert to plain functions taking the screen as
        // void*. Each logs the global timer at its call, which tells which side of the time step
        // it ran on.
        frame.Begin = [](void* s) {
            auto* me = static_cast<Screen*>(s);
            me->calls.push_back("begin@" + std::to_string(TGlobalTimer::_Time_));
            return me->beginResult;
        };
        frame.Update = [](void* s) {
            auto* me = static_cast<Screen*>(s);
            me->calls.push_back("update@" + std::to_string(TGlobalTimer::_Time_));
            return me->updateResult;
        };
    }
    void TearDown() override
    {
        // The screen dies with the fixture, so the hook must go before a later test's flip writes
        // through a dangling g_screen.
        platform::FlipHook().RemoveHook(&RecordFlip);
        EngineTest::TearDown();
    }

    Screen screen;
    TScreenFrame frame;
};

// The fixture's clock reads 500000 when the frame starts, so the expected strings show that the 16
// from Advance is applied between Begin and Update, and that the flip comes after both.
TEST_F(FrameStep, BeginSeesTheOldTimeUpdateTheNewThenTheFlip)
{
    Advance(16);
    EXPECT_EQ(RunFrame(frame), 0);
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"begin@500000", "update@500016", "flip"}));
}

// RunScreen returns the first non-zero result. With Begin returning 3, only Begin is logged. With
// Update returning 2, Begin and Update are logged but there is no flip.
TEST_F(FrameStep, ANonZeroResultLeavesAtOnce)
{
    screen.beginResult = 3;
    EXPECT_EQ(RunScreen(frame), 3);
    EXPECT_EQ(screen.calls.size(), 1u);
    screen.calls.clear();
    screen.beginResult = 0;
    screen.updateResult = 2;
    EXPECT_EQ(RunScreen(frame), 2);
    EXPECT_EQ(screen.calls.size(), 2u);  // no flip
}

// Without a Suspended hook, a fed suspension changes nothing and RunFrame gives 0. With the hook,
// it runs after the flip and its 7 becomes RunScreen's result.
TEST_F(FrameStep, SuspensionReachesOnlyScreensThatWatchIt)
{
    platform::FeedSuspended(true);
    EXPECT_EQ(RunFrame(frame), 0);
    frame.Suspended = [](void* s) {
        static_cast<Screen*>(s)->calls.push_back("suspended");
        return 7;
    };
    screen.calls.clear();
    EXPECT_EQ(RunScreen(frame), 7);
    EXPECT_EQ(screen.calls.back(), "suspended");
    EXPECT_EQ(screen.calls[screen.calls.size() - 2], "flip");
}

TEST_F(FrameStep, TerminateEndsTheProgramAfterTheFlip)
{
    platform::FeedTerminate();
    bool ended = false;
    // The exception's type is not fixed here, so catch(...) only proves the frame ended by
    // throwing.
    try {
        RunFrame(frame);
    } catch (...) {
        ended = true;
    }
    EXPECT_TRUE(ended);
    EXPECT_EQ(screen.calls.back(), "flip");
}

}  // namespace
