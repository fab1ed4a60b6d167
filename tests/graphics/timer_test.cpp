/*
 * Exercises TGlobalTimer against the fixture's controllable platform clock: the delta in seconds
 * after ResetTiming and UpdateTiming, a wrap of the 32-bit clock, the Suspend count at which time
 * stops, and how the flip hook moves _CheckTime_.
 */
#include <gtest/gtest.h>

#include "engine/graphics/global_timer.h"
#include "engine/graphics/layer.h"
#include "engine/platform/hooks.h"
#include "support/engine_fixture.h"

namespace {

using testing_support::EngineTest;

class Timer : public EngineTest {};

TEST_F(Timer, ResetThenUpdateInTheSameMillisecond)
{
    Advance(40);
    TGlobalTimer::ResetTiming();
    int32_t t = TGlobalTimer::_Time_;
    TGlobalTimer::UpdateTiming();
    EXPECT_EQ(TGlobalTimer::_DeltaTime_, 0.0f);
    EXPECT_EQ(TGlobalTimer::_Time_, t);
}

TEST_F(Timer, DeltaIsSecondsWithoutClamp)
{
    TGlobalTimer::ResetTiming();
    Advance(250);
    // UpdateAll refreshes the timer too, so the delta is the 250 ms since the reset.
    tLAYER::UpdateAll();
    EXPECT_EQ(TGlobalTimer::_DeltaTime_, 0.25f);
    Advance(5000);
    TGlobalTimer::UpdateTiming();
    EXPECT_EQ(TGlobalTimer::_DeltaTime_, 5.0f);
}

TEST_F(Timer, ClockWrapGivesTheTrueSmallDelta)
{
    testing_support::g_now = 0xFFFFFFF0u;
    TGlobalTimer::ResetTiming();
    // 0xFFFFFFF0 + 0x20 wraps to 0x10; the unsigned difference is still 32 ms.
    Advance(0x20);  // wraps past 0
    TGlobalTimer::UpdateTiming();
    EXPECT_FLOAT_EQ(TGlobalTimer::_DeltaTime_, 0.032f);
}

TEST_F(Timer, FifteenSuspendsAreForgottenSixteenTakeTimeOut)
{
    TGlobalTimer::ResetTiming();
    // Fifteen calls stay below the limit: the 300 ms count as play time and Suspended resets to 0.
    for (int i = 0; i < 15; ++i) TGlobalTimer::Suspend();
    Advance(300);
    TGlobalTimer::UpdateTiming();
    EXPECT_EQ(TGlobalTimer::SuspendedTime, 0);
    EXPECT_EQ(TGlobalTimer::Suspended, 0);

    int32_t before = TGlobalTimer::_Time_;
    for (int i = 0; i < 16; ++i) TGlobalTimer::Suspend();
    Advance(300);
    TGlobalTimer::UpdateTiming();
    EXPECT_EQ(TGlobalTimer::SuspendedTime, 300);
    EXPECT_EQ(TGlobalTimer::_Time_, before);  // advanced 300 ms less than the platform clock
    Advance(20);
    TGlobalTimer::UpdateTiming();
    EXPECT_EQ(TGlobalTimer::_Time_, before + 20);
}

TEST_F(Timer, FlipHookMovesCheckTimeOnlyWhenStrictlyPast)
{
    TGlobalTimer::_Time_ = 5000;
    TGlobalTimer::_CheckTime_ = 5000;
    platform::FlipHook().Run(0, nullptr);
    EXPECT_EQ(TGlobalTimer::_CheckTime_, 5000);
    TGlobalTimer::_CheckTime_ = 4500;
    platform::FlipHook().Run(0, nullptr);
    // Only a check time behind _Time_ is moved, here to 1000 past it.
    EXPECT_EQ(TGlobalTimer::_CheckTime_, 6000);
}

}  // namespace
