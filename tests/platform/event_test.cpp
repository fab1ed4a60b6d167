#include <gtest/gtest.h>

#include <utility>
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

// A virtual clock that Delay moves on, as the harness has it.
uint32_t g_virtualNow = 1000;
uint32_t VirtualNow() { return g_virtualNow; }
std::vector<int32_t> g_delays;
void VirtualDelay(int32_t ms)
{
    g_delays.push_back(ms);
    g_virtualNow += static_cast<uint32_t>(ms);
}

// Records each tick with the virtual time it arrived at.
std::vector<std::pair<int32_t, uint32_t>> g_ticks;
TObjectRef RecordTick(int32_t, const TObjectRef& data, const TObjectRef&)
{
    auto e = std::dynamic_pointer_cast<TEvent>(data);
    g_ticks.emplace_back(e->id, g_virtualNow);
    return data;
}

class VirtualTimers : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::SetMillisecsSource(&VirtualNow);
        platform::SetDelayHandler(&VirtualDelay);
        platform::SetVirtualTimers(true);
        EmitEventHook().Add(&RecordTick);
    }
    void TearDown() override
    {
        platform::SetVirtualTimers(false);
        platform::SetDelayHandler(nullptr);
        platform::SetMillisecsSource(nullptr);
    }
};

TEST_F(VirtualTimers, TicksFollowThePlatformClockInTheOrderTheyFallDue)
{
    auto fast = platform::TTimer::Create(30.0, TEvent::Create(30));  // every 33.3 ms
    auto slow = platform::TTimer::Create(20.0, TEvent::Create(20));  // every 50 ms
    g_virtualNow += 32;
    EXPECT_FALSE(platform::PollEvent());
    g_virtualNow += 68;  // 100 ms in: 30 Hz ticks at 33, 67, 100; 20 Hz at 50, 100
    while (platform::PollEvent()) {}
    const std::vector<int32_t> order{30, 20, 30, 30, 20};  // a tie goes to the older timer
    ASSERT_EQ(g_ticks.size(), order.size());
    for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(g_ticks[i].first, order[i]) << i;
    EXPECT_EQ(fast->Ticks(), 3);
    EXPECT_EQ(slow->Ticks(), 2);

    // A stopped timer ticks no more, whatever the clock says.
    slow->Stop();
    g_virtualNow += 1000;
    while (platform::PollEvent()) {}
    EXPECT_EQ(slow->Ticks(), 2);
    EXPECT_EQ(fast->Ticks(), 33);  // 1100 ms at 33.3 ms
}

TEST_F(VirtualTimers, AWaitHandsTheTimeToTheNextTickToDelay)
{
    auto timer = platform::TTimer::Create(30.0, TEvent::Create(5));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(platform::WaitEvent()->id, 5);
    // Ten-millisecond slices, the last one cut to the tick: 33, 67 and 100 ms in.
    ASSERT_EQ(g_ticks.size(), 3u);
    EXPECT_EQ(g_ticks[0].second, 1033u);
    EXPECT_EQ(g_ticks[1].second, 1067u);
    EXPECT_EQ(g_ticks[2].second, 1100u);
    EXPECT_EQ(g_delays[3], 3);
    timer->Stop();
    // Nothing due: a wait with nothing queued sleeps in slices of at most 10 ms.
    g_delays.clear();
    platform::SleepToNextTick(10);
    EXPECT_EQ(g_delays, (std::vector<int32_t>{10}));
}

}  // namespace
