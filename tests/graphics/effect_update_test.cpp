// The per-frame effect walk on a hand-moved clock: due, waiting and paused records, the end rule,
// and what each keyword does to its object at given times.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/graphics/effect.h"
#include "engine/graphics/entity.h"
#include "engine/graphics/global_timer.h"
#include "engine/graphics/layer.h"
#include "engine/graphics/orbit.h"
#include "engine/graphics/stage2d.h"
#include "engine/platform/input.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "support/engine_fixture.h"

namespace {

using testing_support::EngineTest;

// Counts its "CUSTOM" runs; can append a record to its own list from inside the walk.
struct Counting : tENTITY {
    // Number of CUSTOM runs seen so far.
    int runs = 0;
    // When set, the next run appends a 1000 px/s move to this object's own list and clears the
    // flag, so it happens once.
    bool appendOnce = false;
    int32_t Fx_UpdateCustom(tTHING_FX&) override
    {
        ++runs;
        if (appendOnce) {
            appendOnce = false;
            Fx_Move(1000, 0, 0, -1, 0);
        }
        return 0;
    }
};

// A fresh entity on layer 1 for each test; Frame advances the clock and then updates every layer.
class Effects : public EngineTest {
protected:
    EntityRef e;
    void SetUp() override
    {
        EngineTest::SetUp();
        e = tENTITY::New();
        e->AttachToLayer(1);
    }
    static void Frame(uint32_t ms)
    {
        Advance(ms);
        tLAYER::UpdateAll();
    }
    static int32_t Now() { return TGlobalTimer::_Time_; }
    // A bare record built by hand, as game code does for timed flags.
    static FxRef HandMade(tTHING& owner, const char* mode, int32_t duration, int32_t delay)
    {
        auto fx = std::make_shared<tTHING_FX>();
        fx->mode = mode;
        // Start is set before stop, since the stop counts from the stored start.
        fx->start = fx->SetStart(delay);
        fx->stop = fx->SetStop(duration);
        owner.Fx_Add(fx, 0);
        return fx;
    }
    // Copies the channel values out, so later changes to the shared array do not show in the
    // result.
    static std::array<int32_t, 3> Colour(const tTHING& t) { return *t._RGB; }
};

using C3 = std::array<int32_t, 3>;

TEST_F(Effects, WaitingAndPausedRecordsAreNeitherRunNorDropped)
{
    // Delay 1000 keeps this record waiting through the 500 ms frame.
    FxRef waiting = e->Fx_Move(100, 0, 0, 50, 1000);
    waiting->stop = Now() - 10;  // a stop in the past does not drop a record not yet due
    FxRef paused = e->Fx_Move(0, 100, 0, 10, 0);
    paused->ToPause();
    // Neither record moves the entity, and neither is dropped: the end rule only applies to due,
    // unpaused records.
    Frame(500);
    EXPECT_EQ(e->_X, 0);
    EXPECT_EQ(e->_Y, 0);
    EXPECT_EQ(e->_EffectList.Count(), 2u);
}

TEST_F(Effects, ZeroDurationRunsInEveryFrameAtItsStartAndTheNext)
{
    auto c = tTHING::Register(std::make_shared<Counting>());
    // Duration 0: start and stop both sit on the current time.
    HandMade(*c, "CUSTOM", 0, 0);
    // Two zero-length frames keep the clock on the stop, so the record runs in both and stays.
    Frame(0);
    Frame(0);
    EXPECT_EQ(c->runs, 2);
    EXPECT_EQ(c->_EffectList.Count(), 1u);
    // The first frame past the stop still runs it, then drops it.
    Frame(16);
    EXPECT_EQ(c->runs, 3);
    EXPECT_TRUE(c->_EffectList.IsEmpty());

    HandMade(*c, "CUSTOM", 0, 0);
    Frame(16);  // first due frame already past its stop: exactly once
    Frame(16);
    // The second record adds only its one run: 3 + 1.
    EXPECT_EQ(c->runs, 4);
}

TEST_F(Effects, RecordsAppendedDuringTheWalkRunInTheSameWalk)
{
    auto c = tTHING::Register(std::make_shared<Counting>());
    c->appendOnce = true;
    HandMade(*c, "CUSTOM", -1, 0);
    // The appended move runs in the same walk, 1000 px/s × 0.01 s = 10 px, and _Xend shows the end
    // position is worked out after it.
    Frame(10);
    EXPECT_FLOAT_EQ(c->_X, 10.0f);
    EXPECT_FLOAT_EQ(c->_Xend, 10.0f);
}

TEST_F(Effects, UnknownKeywordIsFatalOnceDue)
{
    // Delay 100: the keyword is only dispatched once due, so the first 50 ms frame passes.
    FxRef fx = HandMade(*e, "SPIN", -1, 100);
    Frame(50);
    try {
        Frame(50);
        FAIL();
    } catch (const platform::TRuntimeError& err) {
        EXPECT_EQ(std::string(err.what()), "unknown effect");
    }
    // Renaming by hand moves the dispatch with it; the keyword test is exact.
    fx->mode = "MOVE";
    fx->a = 100;
    Frame(100);
    EXPECT_FLOAT_EQ(e->_X, 10.0f);
    fx->mode = "move";
    // Lower-case move throws, although Fx_Get would match it.
    EXPECT_THROW(Frame(100), platform::TRuntimeError);
}

TEST_F(Effects, AnimationModes)
{
    // Four frames, 0 to 3, at 10 frames per second: each 60 ms frame adds 0.6.
    e->_FrameCount = 4;
    e->Fx_Animation("NORMAL", 10, -1, 0);
    std::vector<float> seen;
    for (int i = 0; i < 7; ++i) {
        Frame(60);
        seen.push_back(e->_Frame);
    }
    // At 4.2 the animation passes the last frame and restarts at 0, not at 0.2.
    const std::vector<float> forward = {0.6f, 1.2f, 1.8f, 2.4f, 3.0f, 3.6f, 0.0f};
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], forward[i], 1e-4) << i;

    e->Fx_Clear("ALL");
    e->_Frame = 0;
    FxRef ping = e->Fx_Animation("PINGPONG", 10, -1, 0);
    // Each 150 ms adds 1.5; a step to 4.5 clamps at 3 and flips the stored speed, a step to -1.5
    // clamps at 0 and flips it back.
    const std::vector<float> pingpong = {1.5f, 3.0f, 3.0f, 1.5f, 0.0f, 0.0f, 1.5f};
    const std::vector<float> speeds = {10, 10, -10, -10, -10, 10, 10};
    for (size_t i = 0; i < pingpong.size(); ++i) {
        Frame(150);
        EXPECT_NEAR(e->_Frame, pingpong[i], 1e-4) << i;
        EXPECT_EQ(ping->b, speeds[i]) << i;
    }

    e->Fx_Clear("ALL");
    e->_Frame = 0;
    e->Fx_Animation("REVERSE", 10, -1, 0);
    Frame(50);
    // Stepping back 0.5 from frame 0 wraps to the last frame, 3.
    EXPECT_EQ(e->_Frame, 3.0f);
}

TEST_F(Effects, MoveInScreenAxesOrTurnedWithTheDirection)
{
    e->_Angle = 90;
    auto screen = tENTITY::New();
    screen->_Angle = 90;
    // Mode 0 moves along screen x whatever the angle; mode 1 turns the motion by the current
    // angle, 90 giving +y; mode 2 turns it by the change in angle since the record was built, 0 so
    // far.
    screen->Fx_Move(100, 0, 0, -1, 0);
    e->Fx_Move(100, 0, 1, -1, 0);
    auto sinceBuilt = tENTITY::New();
    sinceBuilt->_Angle = 90;
    sinceBuilt->Fx_Move(100, 0, 2, -1, 0);
    Frame(100);
    EXPECT_NEAR(screen->_X, 10, 1e-4);
    EXPECT_NEAR(e->_X, 0, 1e-4);
    EXPECT_NEAR(e->_Y, 10, 1e-4);
    EXPECT_NEAR(sinceBuilt->_X, 10, 1e-4);
    sinceBuilt->_Angle = 180;  // turned 90 since built
    Frame(100);
    EXPECT_NEAR(sinceBuilt->_Y, 10, 1e-4);
}

TEST_F(Effects, SnapToTheMouse)
{
    platform::FeedMousePosition(200, 300);
    e->Fx_SnapMouse(5, -5, -1, 0);
    Frame(16);
    // The end position is the mouse position plus the offset: 200 + 5 and 300 - 5.
    EXPECT_EQ(e->_Xend, 205);
    EXPECT_EQ(e->_Yend, 295);
}

TEST_F(Effects, SnapObjectFlagsAndRemovedTarget)
{
    auto target = tENTITY::New();
    target->AttachToLayer(2);
    target->Position(100, 50);
    target->_Angle = 90;
    e->_Angle = 30;
    e->Fx_SnapObject(target, 10, 0, 1 | 2, -1, 0);
    Frame(16);
    // The 10 px offset is turned by the target's 90-degree angle, landing 10 below it at (100,
    // 60), and the angle is copied.
    EXPECT_NEAR(e->_X, 100, 1e-4);
    EXPECT_NEAR(e->_Y, 60, 1e-4);
    EXPECT_EQ(e->_Angle, 90);

    auto other = tENTITY::New();
    other->_Angle = 300;
    other->Fx_SnapObject(target, 0, 0, 4, -1, 0);
    Frame(16);
    EXPECT_EQ(other->_Angle, 30);

    target->Remove();
    target->Position(7, 8);
    Frame(16);  // still snaps in the frame that sees the removal
    EXPECT_NEAR(e->_X, 7, 1e-4);
    EXPECT_NEAR(e->_Y, 18, 1e-4);
    // Once that frame has passed, the record leaves the list.
    EXPECT_TRUE(e->_EffectList.IsEmpty());
}

TEST_F(Effects, FollowWithLagZeroIsLagOneSecond)
{
    auto target = tENTITY::New();
    target->AttachToLayer(1);
    target->Position(100, 40);
    auto lagTen = tENTITY::New();
    e->Fx_FollowObject(target, 0, 0, 0, -1, 0);
    lagTen->Fx_FollowObject(target, 0, 0, 10, -1, 0);
    auto fast = tENTITY::New();
    fast->Fx_FollowObject(target, 0, 10, 5, -1, 0);
    for (int i = 0; i < 3; ++i) Frame(100);
    // Lag 0 is treated as lag 10, one second, as the equal positions show.
    EXPECT_FLOAT_EQ(e->_X, lagTen->_X);
    EXPECT_FLOAT_EQ(e->_Y, lagTen->_Y);
    EXPECT_GT(e->_X, 0);
    EXPECT_GT(fast->_X, e->_X);
    EXPECT_GT(fast->_Y, e->_Y);  // the offset moves the goal
}

TEST_F(Effects, FaceObjectTurnsTheShorterWay)
{
    auto target = tENTITY::New();
    target->AttachToLayer(1);
    target->Position(100, 0);  // straight to the right
    e->Fx_FaceObject(target, 0, -1, 0);
    Frame(100);
    // A target straight to the right gives an aim of 90, reached at once with lag 0, and the angle
    // copies Rot.
    EXPECT_NEAR(e->Rot, 90, 1e-4);
    EXPECT_EQ(e->_Angle, e->Rot);

    e->Fx_Clear("ALL");
    target->Position(0, -100);  // straight above: aim 0
    e->Rot = 350;
    e->Fx_FaceObject(target, 5, -1, 0);  // half a second: a tenth-second frame closes a fifth of the gap
    Frame(100);
    // The gap from 350 to 0 is 10 degrees the short way across 360; a fifth of it is 2, so 352.
    EXPECT_NEAR(e->Rot, 352, 1e-3);
}

TEST_F(Effects, WrapZoneKeepsThePositionInside)
{
    e->Fx_WrapZone(0, 0, 1024, 768, -1, 0);
    // The zone is [0, 1024): -10 wraps to 1014, 1030 to 6, and the right edge 1024 itself to 0.
    const std::vector<std::pair<float, float>> cases = {{-10, 1014}, {1030, 6}, {1024, 0}, {500, 500}};
    for (auto [in, out] : cases) {
        e->_X = in;
        e->_Y = in;
        Frame(16);
        EXPECT_FLOAT_EQ(e->_X, out) << in;
    }
    // Y takes the same values against the 768 height; after the last case it is 500.
    EXPECT_FLOAT_EQ(e->_Y, 500);
    auto flat = tENTITY::New();
    flat->_X = 55;
    flat->Fx_WrapZone(20, 0, 0, 0, -1, 0);  // a zone of size 0 pins to its corner
    Frame(16);
    EXPECT_EQ(flat->_X, 20);
}

TEST_F(Effects, RumbleDecaysToZeroInWholePixels)
{
    FxRef fx = e->Fx_Rumble(10, 1000, 0);
    float amplitude = 10;
    for (int i = 0; i < 14; ++i) {
        Frame(100);
        const float bound = std::trunc(amplitude);
        // The offset never exceeds the whole-pixel part of the previous frame's amplitude.
        EXPECT_LE(std::fabs(e->_OffsetX), bound);
        EXPECT_LE(std::fabs(e->_OffsetY), bound);
        EXPECT_EQ(e->_OffsetX, std::trunc(e->_OffsetX));
        amplitude = fx->c;
        EXPECT_GE(fx->c, 0);
    }
    // The amplitude has decayed to 0 and the 1000 ms record has ended.
    EXPECT_EQ(fx->c, 0);
    EXPECT_TRUE(e->_EffectList.IsEmpty());
}

TEST_F(Effects, OrbitAndWaveOffsets)
{
    e->Position(10, 20);
    // Path 1, radius 40, turning 90 degrees per second from angle 0.
    FxRef orbit = e->Fx_Orbit(40, 90, 1, 0, -1, 0);
    Frame(1000);
    EXPECT_EQ(orbit->b, 90);
    // After one second the angle is 90, table entry 900, and the offset is that entry times the
    // stored -40.
    EXPECT_FLOAT_EQ(e->_OffsetX, ORBIT_FX::_OCOS[1][900] * -40);
    EXPECT_FLOAT_EQ(e->_OffsetY, ORBIT_FX::_OSIN[1][900] * -40);
    // The end position adds the offset to the logical position.
    EXPECT_FLOAT_EQ(e->_Yend, 20 + e->_OffsetY);

    auto w = tENTITY::New();
    w->Fx_Wave(10, 0.25f, 5, 0.5f, 0, -1, 0);
    auto turned = tENTITY::New();
    turned->_Angle = 90;
    turned->Fx_Wave(10, 0.25f, 5, 0.5f, 1, -1, 0);
    Frame(1000);
    EXPECT_NEAR(w->_OffsetX, 0, 1e-4);
    EXPECT_NEAR(w->_OffsetY, -5, 1e-4);
    // Mode 1 turns the offset by the 90-degree angle, so (0, -5) becomes (5, 0).
    EXPECT_NEAR(turned->_OffsetX, 5, 1e-4);
    EXPECT_NEAR(turned->_OffsetY, 0, 1e-4);
}

TEST_F(Effects, ScalePulseAndSmoothBlink)
{
    // Base 1, swing 1 on x and 2 on y, 500 ms half period: a triangle wave 1.5, 2, 1.5, 1, 1.5 at
    // 250 ms steps; the blink runs in the same phase from alpha 1 down to 0.
    e->Fx_Scale(1, 1, 2, 3, 500, -1, 0);
    e->Fx_SmoothBlink(1, 0, 500, -1, 0);
    const std::vector<float> xs = {1.5f, 2, 1.5f, 1, 1.5f};
    for (float x : xs) {
        Frame(250);
        EXPECT_FLOAT_EQ(e->_ScaleX, x);
        EXPECT_FLOAT_EQ(e->_ScaleY, 1 + 2 * (x - 1));
        EXPECT_FLOAT_EQ(e->_Alpha, 1 - (x - 1));
    }
}

TEST_F(Effects, BlinkCarriesTheExcessIntoTheNextPhase)
{
    // Shown for 100 ms, hidden for 200 ms: with 70 ms frames it shows at 70, hides at 140 with 40
    // ms carried, and the hidden phase ending at 300 shows it again at 350.
    e->Fx_Blink(100, 200, -1, 0);
    std::vector<int> seen;
    for (int i = 0; i < 5; ++i) {
        Frame(70);
        seen.push_back(e->_Visible);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 0, 0, 0, 1}));
}

TEST_F(Effects, AlphaFadeSpreadsOverItsSpanAndEndsOnTarget)
{
    FxRef fx = e->Fx_AlphaFade(0, 500, 0);
    // 1 to 0 over 500 ms: 0.2 less every 100 ms.
    for (float expected : {0.8f, 0.6f, 0.4f, 0.2f}) {
        Frame(100);
        EXPECT_NEAR(e->_Alpha, expected, 1e-5);
    }
    // c is the rate per second, a change of -1 over 0.5 s.
    EXPECT_FLOAT_EQ(fx->c, -2);
    Frame(100);
    EXPECT_NEAR(e->_Alpha, 0, 1e-5);
    Frame(100);
    // The frame past the stop sets the exact target and drops the record.
    EXPECT_EQ(e->_Alpha, 0);
    EXPECT_TRUE(e->_EffectList.IsEmpty());

    e->Alpha(1);
    e->Fx_AlphaFade(0.5f, 1000, 0);
    Frame(800);  // first run late: the rate still spreads over the whole span
    // At 0.5 per second, 0.8 s takes off 0.4, leaving 0.6.
    EXPECT_NEAR(e->_Alpha, 0.6f, 1e-5);
    Frame(300);
    EXPECT_EQ(e->_Alpha, 0.5f);

    // No span to fade over: the target at once, even in the frame of the start.
    e->Fx_AlphaFade(0.3f, 0, 16);
    Frame(16);
    EXPECT_EQ(e->_Alpha, 0.3f);
}

TEST_F(Effects, ColourFadeHoldsTheTarget)
{
    e->Color(0, 0, 0);
    auto twin = tENTITY::New();
    twin->SetThing(*e);  // shares the colour array
    RGBArray target = MakeRGB(255, 100, 7);
    e->Fx_ColorFade(target, 1000, 0);
    Frame(500);
    // Linear and truncated: at 500 ms (127.5, 50, 3.5) gives (127, 50, 3); at 750 ms (191.25, 75,
    // 5.25) gives (191, 75, 5).
    EXPECT_EQ(Colour(*e), (C3{127, 50, 3}));
    Frame(250);
    EXPECT_EQ(Colour(*e), (C3{191, 75, 5}));
    Frame(250);
    // At the end the entity holds the target array itself, not a copy of its values.
    EXPECT_EQ(e->_RGB, target);
    Frame(250);
    EXPECT_EQ(e->_RGB, target);
    EXPECT_TRUE(e->_EffectList.IsEmpty());
    // The twin keeps the old array untouched and the target's values are unchanged, so the fade
    // swaps arrays rather than writing into the shared one.
    EXPECT_EQ(Colour(*twin), (C3{0, 0, 0}));
    EXPECT_EQ(*target, (C3{255, 100, 7}));

    e->Fx_ColorFade2(MakeRGB(1, 2, 3), 0, 16);
    Frame(16);
    EXPECT_EQ(Colour(*e), (C3{1, 2, 3}));
}

TEST_F(Effects, RainbowCyclesThroughItsColours)
{
    e->Color(255, 255, 255);
    auto colours = std::make_shared<std::vector<RGBArray>>(
        std::vector<RGBArray>{MakeRGB(200, 0, 0), MakeRGB(0, 200, 0), MakeRGB(0, 0, 200)});
    e->Fx_RainbowFade(colours, 100, -1, 0);
    std::vector<C3> seen;
    for (int i = 0; i < 5; ++i) {
        // Each 100 ms reaches the next colour and then heads for the one after, wrapping after the
        // third.
        Frame(100);
        seen.push_back(Colour(*e));
    }
    EXPECT_EQ(seen, (std::vector<C3>{{200, 0, 0}, {0, 200, 0}, {0, 0, 200}, {200, 0, 0}, {0, 200, 0}}));
    Frame(50);
    // Halfway through 100 ms from (0, 200, 0) toward (0, 0, 200).
    EXPECT_EQ(Colour(*e), (C3{0, 100, 100}));

    auto empty = tENTITY::New();
    empty->Fx_RainbowFade(std::make_shared<std::vector<RGBArray>>(), 100, -1, 0);
    Frame(100);
    // An empty list leaves the colour as it was.
    EXPECT_EQ(Colour(*empty), (C3{255, 255, 255}));
}

TEST_F(Effects, TimedActions)
{
    e->Fx_ChangeBlend(4, 100);
    e->Hide();
    e->Fx_AutoShow(100);
    Frame(50);
    // Before the 100 ms delay ends neither timed action has happened.
    EXPECT_EQ(e->_Blend, 3);
    EXPECT_EQ(e->_Visible, 0);
    Frame(50);
    EXPECT_EQ(e->_Blend, 4);
    EXPECT_EQ(e->_Visible, 1);
    // Delay 0 acts on the next frame, and each timed action leaves the list once done.
    e->Fx_AutoHide(0);
    Frame(10);
    EXPECT_EQ(e->_Visible, 0);
    EXPECT_TRUE(e->_EffectList.IsEmpty());
}

TEST_F(Effects, TimedRemoveEndsTheWalkFirst)
{
    e->Position(5, 5);
    e->_OffsetX = 1;
    e->Fx_Move(100, 0, 0, -1, 0);
    // Timed removes go to the front, so this runs before the move and ends the walk: X stays 5.
    e->Fx_AutoRemove(100);
    Frame(100);
    EXPECT_EQ(e->_X, 5);
    // The end position is still written: 5 plus the offset 1.
    EXPECT_EQ(e->_Xend, 6);
    EXPECT_EQ(e->Removed(), 1);
    EXPECT_FALSE(e->InThings());
    EXPECT_TRUE(e->_EffectList.IsEmpty());
    EXPECT_TRUE(Layer(1)->_EntityList.IsEmpty());
}

TEST_F(Effects, TimedResumeRunsTheResumedRecordInTheSameFrame)
{
    FxRef move = e->Fx_Move(100, 0, 0, -1, 0);
    Frame(100);
    e->Fx_Pause("MOVE");
    // Timed resume goes to the front, so the move is resumed before its own turn and runs in the
    // same frame: 10 + 10 = 20.
    e->Fx_AutoResume(100, "move");
    Frame(100);
    EXPECT_EQ(move->pause, 0);
    EXPECT_FLOAT_EQ(e->_X, 20);
}

TEST_F(Effects, MoveToAlongItsCurveAndExactlyOntoTheTarget)
{
    e->Position(0, 100);
    // x on curve 0 and y on curve 2 over 1000 ms, 3600 steps per second.
    FxRef fx = e->Fx_MoveTo(360, 0, 0, 2, 1000, 0);
    for (int i = 0; i < 5; ++i) Frame(100);
    // After 500 ms the step is 1800, halfway, so linear x is 180.
    EXPECT_EQ(fx->f, 1800);
    EXPECT_FLOAT_EQ(e->_X, 180);
    EXPECT_FLOAT_EQ(e->_Y, 100 - 100 * (1 - std::pow(0.5f, 4)));
    for (int i = 0; i < 6; ++i) Frame(100);
    // Past the end both axes land exactly on the target and the record leaves.
    EXPECT_EQ(e->_X, 360);
    EXPECT_EQ(e->_Y, 0);
    EXPECT_TRUE(e->_EffectList.IsEmpty());

    e->Fx_MoveTo(50, 60, 3, 3, 0, 16);  // no time to ease: the target at once
    Frame(16);
    EXPECT_EQ(e->_X, 50);
    EXPECT_EQ(e->_Y, 60);
    e->Fx_MoveTo(-50, -60, 3, 3, -1, 0);  // a never-ending ease runs backward: it holds its start
    Frame(16);
    EXPECT_EQ(e->_X, 50);
}

TEST_F(Effects, ScaleToStartsFromTheScaleWhenItsDelayEnds)
{
    // Delay 500: the start scale is read when the delay ends, so the 0.5 set during it becomes x1.
    FxRef fx = e->Fx_ScaleTo(2, 2, 0, 0, 1000, 500);
    Frame(250);
    e->Scale(0.5f);
    Frame(250);
    EXPECT_EQ(fx->Easing()->x1, 0.5f);
    Frame(1100);
    EXPECT_EQ(e->_ScaleX, 2);
}

TEST_F(Effects, RotateToTakesTheShorterWayAndEndsADegreeBeyond)
{
    e->_Angle = 350;
    e->Fx_RotateTo(10, 0, 0, 1000, 0);
    Frame(500);
    // The short way from 350 to 10 is +20, and it ends a degree past, 21 in all: halfway is 350 +
    // 10.5 = 360.5, shown as 0.5, and the end is 11.
    EXPECT_NEAR(e->_Angle, 0.5f, 1e-3);
    Frame(600);
    EXPECT_FLOAT_EQ(e->_Angle, 11);

    e->_Angle = 45;
    // Mode 1 turns by 90 from the current 45, giving 135.
    e->Fx_RotateTo(90, 1, 0, 1000, 0);
    e->Rot = 100;
    e->Fx_TurnTo(100, 0, 0, 1000, 0);  // no turn: exactly on the angle
    Frame(1100);
    EXPECT_EQ(e->_Angle, 135);
    EXPECT_EQ(e->Rot, 100);
}

TEST_F(Effects, OffsetToScalesTheOffsetWrittenEarlierInTheFrame)
{
    // The wave, added first, writes its offset earlier in the frame; OffsetTo then scales that
    // offset toward 0, halfway at 500 ms.
    e->Fx_Wave(10, 0, 0, 0, 0, -1, 0);
    e->Fx_OffsetTo(0, 0, 1000, 0);
    Frame(500);
    EXPECT_NEAR(e->_OffsetX, 5, 1e-4);
    EXPECT_NEAR(e->_Xend, 5, 1e-4);
    Frame(600);
    EXPECT_EQ(e->_OffsetX, 0);
}

TEST_F(Effects, OutOfRangeInputsStayInsideTheTables)
{
    const std::vector<std::function<void(tTHING&)>> builders = {
        [](tTHING& t) { t.Fx_Orbit(10, 90, 42, 0, -1, 0); },
        [](tTHING& t) { t.Fx_Orbit(10, NAN, -3, 0, -1, 0); },
        [](tTHING& t) { t.Fx_Orbit(10, 1e30f, 5, 7, -1, 0); },
        [](tTHING& t) { t.Fx_Wave(10, -3.3f, 10, 1e9f, 1, -1, 0); },
        [](tTHING& t) { t.Fx_Shake(5, 1e20f, -1, 0); },
        [](tTHING& t) { t.Fx_Rumble(1e20f, 1, 0); },
        [](tTHING& t) { t.Fx_MoveTo(1, 1, 99, -4, 1000, 0); },
        [](tTHING& t) { t.Fx_RotateTo(NAN, 0, 0, 1000, 0); },
        [](tTHING& t) { t.Fx_Rotate(1e30f, -1, 0); },
        [](tTHING& t) { t.Fx_Scale(1, 1, 2, 2, 0, -1, 0); },
        [](tTHING& t) { t.Fx_Blink(0, 0, -1, 0); },
        [](tTHING& t) { t.Fx_ChangeBlend(1 << 30, 0); },
        [](tTHING& t) { t.Fx_ColorFade(MakeRGB(9, 9, 9), -1, 0); },
    };
    // Each builder gets a fresh entity with an extreme angle and must run three frames without
    // error.
    for (size_t i = 0; i < builders.size(); ++i) {
        auto t = tENTITY::New();
        t->_Angle = -1e9f;
        builders[i](*t);
        for (int f = 0; f < 3; ++f) Frame(40);
        t->Remove();
    }
    e->Fx_Scale(1, 1, 2, 2, 0, -1, 0);
    Frame(40);
    EXPECT_EQ(e->_ScaleX, 1);  // a half period of 0 holds the base
}

TEST_F(Effects, TargetsAreWatchedNotOwned)
{
    // Objects that follow each other (or themselves) and are never removed must not leak.
    auto a = tENTITY::New();
    auto b = tENTITY::New();
    a->AttachToLayer(1);
    b->AttachToLayer(1);
    // a follows b, b faces a, and a snaps to itself: a cycle of targets.
    a->Fx_FollowObject(b, 0, 0, 1, -1, 0);
    b->Fx_FaceObject(a, 1, -1, 0);
    a->Fx_SnapObject(a, 0, 0, 0, -1, 0);
    Frame(16);

    // A target nobody holds any more is gone: the record leaves the list.
    auto gone = tENTITY::New();
    e->Fx_FollowObject(gone, 0, 0, 1, -1, 0);
    gone->Remove();
    gone.reset();
    Frame(16);
    EXPECT_TRUE(e->_EffectList.IsEmpty());
}

}  // namespace

namespace {

TEST_F(Effects, WrapZoneWrapsYByTheHeight)
{
    e->Fx_WrapZone(100, 50, 400, 300, -1, 0);  // x in [100, 500), y in [50, 350)
    const struct {
        float x, y, wrappedX, wrappedY;
    } cases[] = {{90, 40, 490, 340}, {510, 360, 110, 60}, {100, 50, 100, 50}, {499, 349, 499, 349}, {-700, 1000, 100, 100}};
    // x: -700 - 100 = -800, two whole widths of 400, gives 100; y: 1000 - 50 = 950 = 3 × 300 + 50,
    // gives 100; the top-left edges stay, the far edges are outside.
    for (const auto& c : cases) {
        e->_X = c.x;
        e->_Y = c.y;
        Frame(16);
        EXPECT_FLOAT_EQ(e->_X, c.wrappedX) << c.x;
        EXPECT_FLOAT_EQ(e->_Y, c.wrappedY) << c.y;
    }
}

TEST_F(Effects, ShakeWandersRoundItsCentre)
{
    // Each frame steps speed × dt along the record's heading, then heads for a random point of
    // the square of the radius. Over many frames the offset visits every side of its centre and
    // never strays further than the radius plus one step.
    constexpr float radius = 6, speed = 120, dt = 0.025f;
    FxRef fx = e->Fx_Shake(radius, speed, -1, 0);
    e->Position(300, 200);
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    // A fixed seed makes the walk repeatable.
    platform::SeedRnd(12345);
    for (int i = 0; i < 400; ++i) {
        const float ox = e->_OffsetX, oy = e->_OffsetY;
        const int32_t heading = Stage2D::AngleIndex(fx->b);
        // The seed before the frame lets the check replay the frame's two draws.
        const int32_t seed = platform::RndSeed();
        Frame(25);
        const float step = dt * speed;
        ASSERT_NEAR(e->_OffsetX, ox + Stage2D::_COS_[heading] * step, 1e-3) << i;
        ASSERT_NEAR(e->_OffsetY, oy + Stage2D::_SIN_[heading] * step, 1e-3) << i;
        // The new heading points from the new offset to the random point, x drawn first.
        platform::SeedRnd(seed);
        const double rx = platform::Rnd(-radius, radius), ry = platform::Rnd(-radius, radius);
        const double toward = std::atan2(ry - e->_OffsetY, rx - e->_OffsetX) * 180 / 3.14159265358979;
        ASSERT_NEAR(fx->b, tTHING::WrapAngle(static_cast<float>(toward)), 1e-3) << i;
        ASSERT_LE(std::fabs(e->_OffsetX), radius + step) << i;
        ASSERT_LE(std::fabs(e->_OffsetY), radius + step) << i;
        minX = std::min(minX, e->_OffsetX);
        maxX = std::max(maxX, e->_OffsetX);
        minY = std::min(minY, e->_OffsetY);
        maxY = std::max(maxY, e->_OffsetY);
    }
    EXPECT_LT(minX, -radius / 2);
    EXPECT_GT(maxX, radius / 2);
    EXPECT_LT(minY, -radius / 2);
    EXPECT_GT(maxY, radius / 2);
    EXPECT_EQ(e->_X, 300);  // the logical position stays
    EXPECT_FLOAT_EQ(e->_Yend, 200 + e->_OffsetY);
}

TEST_F(Effects, FaceObjectAimsAtTargetsLeftAndAbove)
{
    // aim = 90 + atan2(dy, dx), brought into 0..360; y grows downward.
    const struct {
        float x, y, aim;
    } cases[] = {{-100, 0, 270}, {-100, -100, 315}, {0, -100, 0}, {100, -100, 45},
                 {-100, 100, 225}, {0, 100, 180},    {-50, -86.6025f, 330}};
    auto target = tENTITY::New();
    target->AttachToLayer(1);
    e->Position(40, 30);
    e->Fx_FaceObject(target, 0, -1, 0);
    // For (-50, -86.6025), atan2 gives -120 degrees; 90 - 120 = -30, brought to 330.
    for (const auto& c : cases) {
        target->Position(40 + c.x, 30 + c.y);
        Frame(16);
        EXPECT_NEAR(e->Rot, c.aim, 1e-3) << c.x << "," << c.y;
        EXPECT_EQ(e->_Angle, e->Rot);
    }
}

}  // namespace
