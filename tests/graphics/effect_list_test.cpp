// Effect records and effect lists: time arithmetic, pausing, look-ups by keyword, placement, and
// the fields each constructor fills.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/effect.h"
#include "engine/graphics/entity.h"
#include "engine/graphics/global_timer.h"
#include "engine/graphics/layer.h"
#include "engine/platform/log.h"
#include "support/engine_fixture.h"

namespace {

using testing_support::EngineTest;

class EffectList : public EngineTest {
protected:
    EntityRef e;
    void SetUp() override
    {
        EngineTest::SetUp();
        e = tENTITY::New();
    }
    static void Frame(uint32_t ms)
    {
        Advance(ms);
        tLAYER::UpdateAll();
    }
    std::vector<std::string> Modes() const
    {
        std::vector<std::string> out;
        for (const FxRef& fx : e->_EffectList.ToVector()) out.push_back(fx->mode.Text());
        return out;
    }
};

// Start is the clock plus the delay and stop is start plus the duration: 10000 + 200 = 10200 and
// 10200 + 500 = 10700.
TEST_F(EffectList, StartStopAndNeverEnding)
{
    TGlobalTimer::_Time_ = 10000;
    FxRef fade = e->Fx_AlphaFade(0.0f, 500, 200);
    EXPECT_EQ(fade->start, 10200);
    EXPECT_EQ(fade->stop, 10700);
    EXPECT_EQ(fade->a, -255);
    EXPECT_EQ(fade->b, 0);
    EXPECT_EQ(fade->c, -255);
    EXPECT_FLOAT_EQ(fade->e, 0.5f);

    // A duration of -1 gives a stop of NEVER, and a pause and resume however long leaves that stop
    // in place.
    FxRef move = e->Fx_Move(100, 0, 0, -1, 0);
    EXPECT_EQ(move->stop, tTHING_FX::NEVER);
    move->ToPause();
    TGlobalTimer::_Time_ = 2000000000;
    move->ToResume();
    EXPECT_EQ(move->stop, tTHING_FX::NEVER);
    EXPECT_EQ(move->Terminated(), 0);

    // Sums past the Int32 range saturate instead of wrapping into the past.
    FxRef late = e->Fx_AutoShow(2000000000);
    EXPECT_EQ(late->start, tTHING_FX::NEVER);
    // A zero duration puts the stop on the current time.
    EXPECT_EQ(e->Fx_ChangeBlend(4, 0)->stop, TGlobalTimer::_Time_);
}

TEST_F(EffectList, PauseAndResumeShiftByThePausedSpan)
{
    TGlobalTimer::_Time_ = 1000;
    FxRef fx = e->Fx_Scale(1, 1, 2, 2, 500, 400, 100);  // start 1100, stop 1500
    fx->ToPause();
    TGlobalTimer::_Time_ = 1300;
    fx->ToPause();  // keeps the first pause time
    TGlobalTimer::_Time_ = 1600;
    fx->ToResume();
    // Resume shifts start and stop by the span since the first pause, 1600 - 1000 = 600: 1100
    // becomes 1700 and 1500 becomes 2100.
    EXPECT_EQ(fx->start, 1700);
    EXPECT_EQ(fx->stop, 2100);
    EXPECT_EQ(fx->pause, 0);
    fx->ToResume();  // not paused: unchanged
    EXPECT_EQ(fx->start, 1700);
    TGlobalTimer::_Time_ = 0;
    fx->ToPause();  // a pause at time 0 reads as not paused
    EXPECT_EQ(fx->pause, 0);
}

TEST_F(EffectList, LookupsByKeyword)
{
    FxRef move = e->Fx_Move(1, 0, 0, -1, 0);
    e->Fx_Rotate(5, -1, 0);
    FxRef move2 = e->Fx_Move(2, 0, 0, -1, 0);
    // Fx_Get ignores case and returns the first match in list order.
    EXPECT_EQ(e->Fx_Get("move"), move);
    EXPECT_EQ(e->Fx_Find(FxKeyword::MOVE), move);  // the first of its keyword, as Fx_Get
    EXPECT_EQ(e->Fx_Find(FxKeyword::SCALETO), nullptr);
    EXPECT_EQ(e->Fx_Get(""), nullptr);
    // Fx_Get does not treat ALL as a wildcard; it finds a record only once one has that mode.
    EXPECT_EQ(e->Fx_Get("ALL"), nullptr);
    FxRef odd = std::make_shared<tTHING_FX>();
    odd->mode = "ALL";
    e->Fx_Add(odd, 0);
    EXPECT_EQ(e->Fx_Get("all"), odd);

    // A keyword pause reaches every matching record, not just the first, and leaves the others
    // running; ALL then pauses the rest.
    e->Fx_Pause("Move");
    EXPECT_NE(move->pause, 0);
    EXPECT_NE(move2->pause, 0);
    EXPECT_EQ(e->Fx_Get("ROTATE")->pause, 0);
    e->Fx_Pause("ALL");
    EXPECT_NE(e->Fx_Get("ROTATE")->pause, 0);

    // Fx_Clear removes every match of the keyword, and ALL empties the list, including the record
    // whose own mode is ALL.
    e->Fx_Clear("move");
    EXPECT_EQ(Modes(), (std::vector<std::string>{"ROTATE", "ALL"}));
    e->Fx_Clear("all");
    EXPECT_TRUE(e->_EffectList.IsEmpty());
}

TEST_F(EffectList, FrontAndBackPlacement)
{
    e->Fx_Move(1, 0, 0, -1, 0);
    e->Fx_AutoRemove(300);
    e->Fx_AutoShow(100);
    e->Fx_AutoResume(50, "move");
    // Timed remove and timed resume records go to the front, each new one ahead of the last, while
    // moves and timed show go to the back.
    EXPECT_EQ(Modes(), (std::vector<std::string>{"AUTORESUME", "AUTOREMOVE", "MOVE", "AUTOSHOW"}));
    EXPECT_EQ(e->Fx_Get("AUTORESUME")->Keyword(), "move");  // stored as given
}

TEST_F(EffectList, ARecordAddedTwiceRunsTwiceAndLeavesOnceAtATime)
{
    FxRef move = e->Fx_Move(100, 0, 0, -1, 0);
    // The one record now sits twice in the list and runs twice per frame: 100 px/s for 0.1 s is 10
    // px per run, 20 in all.
    e->Fx_Add(move, 1);
    Frame(100);
    EXPECT_FLOAT_EQ(e->_X, 20.0f);
    // Fx_Remove takes out one occurrence only, so the record keeps running once per frame: 20 + 10
    // = 30.
    e->Fx_Remove(move);
    EXPECT_EQ(e->_EffectList.Count(), 1u);
    Frame(100);
    EXPECT_FLOAT_EQ(e->_X, 30.0f);
    e->Fx_Remove(std::make_shared<tTHING_FX>());  // not in the list: ignored
    EXPECT_EQ(e->_EffectList.Count(), 1u);
}

TEST_F(EffectList, CopySharesItsStateObjects)
{
    // Eases x from the current 0 to 100 over 1000 ms on curve 0.
    FxRef fx = e->Fx_MoveTo(100, 0, 0, 0, 1000, 0);
    FxRef copy = fx->Copy();
    EXPECT_NE(copy, fx);
    EXPECT_EQ(copy->Easing(), fx->Easing());
    EXPECT_EQ(copy->mode, "MOVETO");
    EXPECT_EQ(copy->mode.Id(), FxKeyword::MOVETO);
    EXPECT_EQ(copy->a, fx->a);

    // Whichever runs first fixes the start point both then ease from.
    auto other = tENTITY::New();
    other->_X = 100;
    // The copy shares the easing state, so although other starts at 100 it eases from the 0 fixed
    // by e's run, and both reach the midpoint 50 after 500 ms.
    other->Fx_Add(copy, 0);
    Frame(500);
    EXPECT_FLOAT_EQ(e->_X, 50);
    EXPECT_FLOAT_EQ(other->_X, 50);
}

TEST_F(EffectList, ConstructorFields)
{
    // Reverse stores the speed negated; pingpong stores its magnitude, so -8 becomes 8.
    FxRef anim = e->Fx_Animation("Reverse", 12, -1, 0);
    EXPECT_EQ(anim->a, 2);
    EXPECT_EQ(anim->b, -12);
    EXPECT_EQ(e->Fx_Animation("pingpong", -8, -1, 0)->b, 8);
    // Any mode outside those accepted throws a TRuntimeError with this message.
    try {
        e->Fx_Animation("SIDEWAYS", 1, -1, 0);
        FAIL();
    } catch (const platform::TRuntimeError& err) {
        EXPECT_EQ(std::string(err.what()), "unknown animation mode");
    }

    FxRef orbit = e->Fx_Orbit(40, 90, 3, -370, -1, 0);
    EXPECT_EQ(orbit->b, 10);
    // c holds the radius negated and d the path index.
    EXPECT_EQ(orbit->c, -40);
    EXPECT_EQ(orbit->d, 3);

    // a is the decay per second, the amplitude times 1000 over the duration, truncated: 10 over
    // 2000 ms gives 5, over 3000 ms 3; c is the amplitude's magnitude.
    EXPECT_EQ(e->Fx_Rumble(10, 2000, 0)->a, 5);
    EXPECT_EQ(e->Fx_Rumble(10, 3000, 0)->a, 3);
    EXPECT_EQ(e->Fx_Rumble(-10, 3000, 0)->c, 10);
    EXPECT_EQ(e->Fx_Rumble(10, 0, 0)->a, 0);  // nothing to spread a decay over
    EXPECT_EQ(e->Fx_Rumble(10, -1, 0)->a, 0);

    auto target = tENTITY::New();
    // Both store their speed or lag divided by ten: 5 gives 0.5 and 50 gives 5.
    EXPECT_FLOAT_EQ(e->Fx_FaceObject(target, 5, -1, 0)->a, 0.5f);
    FxRef follow = e->Fx_FollowObject(target, 3, 4, 50, -1, 0);
    EXPECT_FLOAT_EQ(follow->a, 5.0f);
    EXPECT_EQ(follow->Target(), target);

    // a is table steps per second: 3600 steps over a 1000 ms duration.
    EXPECT_FLOAT_EQ(e->Fx_MoveTo(1, 2, 0, 0, 1000, 0)->a, 3600);
    FxRef instant = e->Fx_ScaleTo(1, 2, 0, 0, 0, 0);
    EXPECT_GT(instant->f, 3600);  // starts past the last step

    e->_Angle = 30;
    // Move mode 2 stores the angle at build time in c and mode 1 stores 0; Rotate keeps the
    // starting angle in b.
    EXPECT_EQ(e->Fx_Move(1, 1, 2, -1, 0)->c, 30);
    EXPECT_EQ(e->Fx_Move(1, 1, 1, -1, 0)->c, 0);
    EXPECT_EQ(e->Fx_Rotate(10, -1, 0)->b, 30);

    FxRef scale = e->Fx_Scale(1, 2, 3, 5, 250, -1, 0);
    // Scale keeps the two bases, the swing on each axis (3 - 1 = 2, 5 - 2 = 3) and the 250 ms half
    // period as 0.25 s.
    EXPECT_EQ(std::vector<float>({scale->a, scale->b, scale->c, scale->d, scale->e}),
              std::vector<float>({1, 2, 2, 3, 0.25f}));
    FxRef blink = e->Fx_SmoothBlink(0.2f, 1.0f, 100, -1, 0);
    // b is the span between the two alphas, 1.0 - 0.2.
    EXPECT_FLOAT_EQ(blink->b, 0.8f);

    FxRef shake = e->Fx_Shake(-6, 50, -1, 0);
    // A negative radius is stored as its magnitude, and the heading b starts at a random angle
    // from 1 to 360.
    EXPECT_GE(shake->b, 1);
    EXPECT_LE(shake->b, 360);
    EXPECT_EQ(shake->c, 6);
    EXPECT_EQ(shake->e, 0);

    FxRef fade2 = e->Fx_ColorFade2(MakeRGB(1, 2, 3), 100, 0);
    EXPECT_EQ(fade2->mode, "COLORFADE2");
    EXPECT_EQ(fade2->mode.Id(), FxKeyword::COLORFADE2);
    // Keyword look-up is exact, not by prefix: COLORFADE does not match COLORFADE2.
    EXPECT_EQ(e->Fx_Get("COLORFADE"), nullptr);
    EXPECT_EQ(e->Fx_Get("colorfade2"), fade2);
}

TEST_F(EffectList, LayerPausesItsEntitiesButNotItself)
{
    e->AttachToLayer(3);
    FxRef mine = e->Fx_Move(10, 0, 0, -1, 0);
    FxRef layers = Layer(3)->Fx_Move(10, 0, 0, -1, 0);
    // Pausing through the layer reaches its entities' records but not the layer's own record.
    Layer(3)->Fx_Pause("ALL");
    EXPECT_NE(mine->pause, 0);
    EXPECT_EQ(layers->pause, 0);
    Advance(250);
    tLAYER::UpdateAll();
    Layer(3)->Fx_Resume("all");
    EXPECT_EQ(mine->pause, 0);
    // Resume shifts the record by the 250 ms paused, so its start lands on the current time and e
    // has not moved, while the layer's own move ran.
    EXPECT_EQ(mine->start, TGlobalTimer::_Time_);
    EXPECT_EQ(e->_X, 0);
    EXPECT_GT(Layer(3)->_X, 0);
}

}  // namespace
