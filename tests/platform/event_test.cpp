#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/clock.h"
#include "engine/platform/event.h"

namespace {

using platform::EmitEventHook;

std::vector<int> g_order;

TObjectRef First(int32_t, const TObjectRef& data, const TObjectRef&)
{
    g_order.push_back(1);
    return data;
}
TObjectRef Second(int32_t, const TObjectRef& data, const TObjectRef&)
{
    g_order.push_back(2);
    return data;
}
// Consumes events with id 7.
TObjectRef Eat7(int32_t, const TObjectRef& data, const TObjectRef&)
{
    auto e = std::dynamic_pointer_cast<TEvent>(data);
    return e && e->id == 7 ? nullptr : data;
}

TEST(Events, HooksRunInFallingPriorityAndTheQueueComesLast)
{
    EmitEventHook().Add(&Second, nullptr, 0);
    EmitEventHook().Add(&First, nullptr, 5);
    EmitEventHook().Add(&Eat7, nullptr, -5);

    platform::EmitEvent(TEvent::Create(3));
    EXPECT_EQ(g_order, (std::vector<int>{1, 2}));
    platform::EmitEvent(TEvent::Create(7));  // consumed: never reaches the queue
    EventRef got = platform::PollEvent();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->id, 3);
    EXPECT_FALSE(platform::PollEvent());
}

// Takes itself off the chain and puts First on it, from inside a run.
TObjectRef Rearrange(int32_t, const TObjectRef& data, const TObjectRef&)
{
    g_order.push_back(0);
    EmitEventHook().RemoveHook(&Rearrange);
    EmitEventHook().Add(&First, nullptr, -9);
    return data;
}

TEST(Events, AHookChangingTheChainMidRunTakesEffectNextRun)
{
    EmitEventHook().Add(&Rearrange, nullptr, 0);
    EmitEventHook().Add(&Second, nullptr, 0);
    platform::EmitEvent(TEvent::Create(3));
    EXPECT_EQ(g_order, (std::vector<int>{0, 2})) << "every hook of the run once, none added mid-run";
    g_order.clear();
    platform::EmitEvent(TEvent::Create(3));
    EXPECT_EQ(g_order, (std::vector<int>{2, 1}));
}

TEST(Events, PostedEventsSkipTheHooks)
{
    EmitEventHook().Add(&Eat7, nullptr, 0);
    platform::PostEvent(TEvent::Create(7));
    EventRef got = platform::PollEvent();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->id, 7);
}

TEST(Events, TimerTicksArriveOnTheWaitingThread)
{
    auto source = std::make_shared<TObject>();
    auto timer = platform::TTimer::Create(200.0, TEvent::Create(9, source));
    for (int i = 0; i < 3; ++i) {
        EventRef e = platform::WaitEvent();
        ASSERT_TRUE(e);
        EXPECT_EQ(e->id, 9);
        EXPECT_EQ(e->source, source);
    }
    EXPECT_GE(timer->Ticks(), 3);
    timer->Stop();
}

TEST(Events, TicksOfAStoppedTimerAreDropped)
{
    auto timer = platform::TTimer::Create(1000.0, TEvent::Create(4));
    platform::Delay(30);  // ticks pile up in SDL's queue, not yet taken
    timer->Stop();
    EXPECT_FALSE(platform::PollEvent());
    EXPECT_EQ(timer->Ticks(), 0);
}

}  // namespace
