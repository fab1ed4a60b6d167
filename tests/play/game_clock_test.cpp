// The level clock: its remaining-time formula and MM:SS text, the beeps of the last five seconds
// only while the clock is live, the time-out by end rule, extra time, the stopped clock's text,
// the picture's side and the ringing alarm.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/graphics/image_sheet.h"
#include "engine/platform/pixmap.h"
#include "game/base/globals.h"
#include "game/play/enemy.h"
#include "game/play/game_clock.h"
#include "play/game_state_fixture.h"

namespace {

class GameClock : public testing_support::GameStateTest {
protected:
    // A fresh level for each test, made the current one in SetUp.
    LevelRef level = TLevelData::New();

    void SetUp() override
    {
        GameStateTest::SetUp();
        TGameClock::ClockSprite = TSprite::New();
        TGameClock::ClockSprite->AttachToLayer(4);
        TGameClock::ClockSprite->SetImageSheet(LogoSheet);
        // The 88 by 8 pixmap holds the eleven 8 px glyphs of "0123456789:".
        TGameClock::SetFont(TFontImage::New()->Load(TPixmap::Create(88, 8, PixelFormat::RGBA8888), 0, "0123456789:", 8, 8));
        // Flag 9 puts the picture on the right, as the side case further down shows.
        TGameClock::SetPosition(512, 40, 9);
        TGameClock::WarningAudio = LoadAudio(Tone(), 1.0f);
        TGameClock::AlarmAudio = LoadAudio(Tone(), 1.0f);
        TGameClock::TimeOverAudio = LoadAudio(Tone(), 1.0f);
        TGameWorld::CurrentLevel = level;
        TGameWorld::GameModes = TGameWorld::RUNNINGMODE;
        // ChangeTimer 0 means no step is pending, so the clock runs live.
        TGameWorld::ChangeTimer = 0;
    }
    static std::string Shown() { return TGameClock::Text->Text; }
    // A play asked for in this frame (it starts in the next).
    static bool Rang(const AudioRef& audio) { return !audio->FadeList->IsEmpty(); }
    // One frame ms later, of the clock alone.
    static void ClockFrame(uint32_t ms)
    {
        // Time moves first so the clock reads the new time, and audio runs last, after the clock's
        // requests.
        Advance(ms);
        tLAYER::UpdateAll();
        TGameClock::Update();
        TAudio::UpdateAll();
    }
    // Whether the beep started in the clock's frame ms later.
    static bool BeepIn(uint32_t ms)
    {
        // Clearing first leaves only this frame's request in the fade list.
        TGameClock::WarningAudio->ClearFade();
        ClockFrame(ms);
        return Rang(TGameClock::WarningAudio);
    }
};

TEST_F(GameClock, TheTextShowsMinutesAndSecondsAsTwoDigitsEach)
{
    const std::pair<int32_t, const char*> cases[] = {{75, "01:15"}, {0, "00:00"}, {6000, "00:00"}, {6059, "00:59"},
                                                     {599, "09:59"}, {5, "00:05"}};
    // Minutes wrap at 100: 6000 s is 100 minutes and shows 00:00, and 6059 shows 00:59.
    for (const auto& [seconds, text] : cases) EXPECT_EQ(TGameClock::TimeText(seconds), text) << seconds;
}

TEST_F(GameClock, TheRemainingTimeCountsWholeSecondsFromTheStart)
{
    TGameClock::ClearTime();
    TGameClock::AddTime(75);
    // AddTime on a cleared clock starts it now.
    EXPECT_EQ(TGameClock::Timer, Now());
    TGameClock::Update();
    EXPECT_EQ(Shown(), "01:15");
    // Counting whole seconds: after 999 ms it still shows 75 s and after 1000 ms 74; at 59999 ms
    // it shows 75 - 59 = 16 and at 60000 ms 15.
    const std::pair<uint32_t, std::string> steps[] = {{999, "01:15"}, {1, "01:14"}, {58999, "00:16"}, {1, "00:15"}};
    for (const auto& [ms, text] : steps) {
        Advance(ms);
        TGlobalTimer::UpdateTiming();
        TGameClock::Update();
        EXPECT_EQ(Shown(), text) << TGameClock::Remaining();
    }
}

TEST_F(GameClock, EachOfTheLastFiveSecondsBeepsOnceWhileTheClockIsLive)
{
    TGameClock::AddTime(7);
    std::vector<bool> beeps;
    for (int32_t n = 0; n < 7; ++n) {
        // The first check comes 1000 ms in and the rest every 500 ms, so each first check lands
        // just on a new whole second.
        const bool first = BeepIn(n == 0 ? 1000 : 500);
        const bool second = BeepIn(500);  // the same second again
        EXPECT_FALSE(second);
        beeps.push_back(first);
    }
    // Seconds left after each second: 6, 5, 4, 3, 2, 1, 0 (the last second beeps no more).
    EXPECT_EQ(beeps, (std::vector<bool>{false, true, true, true, true, true, false}));

    for (int32_t pending : {1, 0}) {
        TGameClock::LastWarning = 0;
        TGameClock::ClearTime();
        TGameClock::AddTime(3);
        // With pending 1, a pending step silences the beep even with the level's warning; with
        // pending 0, no step is pending but the level has no warning either.
        TGameWorld::ChangeTimer = pending;
        level->Last5Warning = pending;  // live without the level's warning: silent too
        EXPECT_FALSE(BeepIn(1000)) << pending;
    }
    TGameWorld::ChangeTimer = 0;
    level->Last5Warning = 1;
    // An ended game beeps no more.
    TGameWorld::GameModes = TGameWorld::ENDEDMODE;
    EXPECT_FALSE(BeepIn(500));
}

TEST_F(GameClock, ANewCountDoesNotBeepTheSecondThePreviousOneLastBeeped)
{
    TGameClock::AddTime(3);
    EXPECT_TRUE(BeepIn(1000));  // 2 s left
    TGameClock::ClearTime();
    TGameClock::AddTime(2);
    // A frame with no time passed; LastWarning survives ClearTime, so the 2 s already beeped is
    // skipped.
    EXPECT_FALSE(BeepIn(0));    // 2 s left again: beeped last
    EXPECT_TRUE(BeepIn(1000));  // 1 s left
}

TEST_F(GameClock, TimeOutTurnsALevelWonByItsEnemiesToxicAndEndsABonusRound)
{
    TGameClock::AddTime(1);
    ClockFrame(1000);
    // MaxTime drops to 0 at time-out; with the default EndWhen the level turns toxic and both the
    // time-over sound and the alarm play.
    EXPECT_EQ(TGameClock::MaxTime, 0);
    EXPECT_EQ(Shown(), "00:00");
    EXPECT_EQ(TGameWorld::GameMode(TGameWorld::TOXICMODE), 1);
    EXPECT_TRUE(Rang(TGameClock::TimeOverAudio));
    EXPECT_TRUE(Rang(TGameClock::AlarmAudio));

    TGameWorld::DisableMode(TGameWorld::TOXICMODE);
    TGameClock::TimeOverAudio->ClearFade();
    // With EndWhen 1 the time-out ends the level instead, with no toxic mode and no time-over
    // sound.
    level->EndWhen = 1;
    TGameClock::AddTime(1);
    ClockFrame(1000);
    EXPECT_EQ(TGameWorld::GameMode(TGameWorld::TOXICMODE), 0);
    EXPECT_FALSE(Rang(TGameClock::TimeOverAudio));
    EXPECT_EQ(TGameWorld::LevelEnded(), 1);
}

TEST_F(GameClock, ATimeOutWhileAStepIsPendingStopsSilently)
{
    TGameClock::AddTime(1);
    // With a step pending, the clock still stops at 00:00 and clears MaxTime, but it starts no
    // alarm and keeps the picture shown.
    TGameWorld::ChangeTimer = Now() + 5000;
    ClockFrame(1000);
    EXPECT_EQ(Shown(), "00:00");
    EXPECT_EQ(TGameClock::MaxTime, 0);
    EXPECT_EQ(TGameWorld::GameMode(TGameWorld::TOXICMODE), 0);
    EXPECT_FALSE(Rang(TGameClock::AlarmAudio));
    EXPECT_EQ(TGameClock::ClockSprite->_Visible, 1);
}

TEST_F(GameClock, ExtraTimeAddsToARunningCountAndStartsAStoppedOne)
{
    TGameClock::AddTime(10);
    const int32_t start = Now();
    Advance(4000);
    TGlobalTimer::UpdateTiming();
    TGameClock::AddTime(5);
    EXPECT_EQ(TGameClock::Timer, start);  // not restarted
    // 10 + 5 - 4 elapsed gives 11 s left.
    EXPECT_EQ(TGameClock::Remaining(), 11);
    TGameClock::Update();
    TGameClock::ClearTime();
    Advance(3000);
    TGlobalTimer::UpdateTiming();
    TGameClock::Update();
    EXPECT_EQ(Shown(), "00:11");  // stopped: the text keeps what it showed
    TGameClock::AddTime(0);
    // AddTime(0) restarts Timer at now, but with no time MaxTime stays 0.
    EXPECT_EQ(TGameClock::Timer, Now());
    EXPECT_EQ(TGameClock::MaxTime, 0);  // no time: still stopped
    TGameClock::AddTime(5);
    EXPECT_EQ(TGameClock::Remaining(), 5);
}

TEST_F(GameClock, ThePictureStandsLeftOnlyForTextEndingAtItsPlace)
{
    for (int32_t flags : {0, 1, 2, 4, 5, 8, 9}) {
        TGameClock::SetPosition(300.7f, 20.2f, flags);
        // X and Y are kept as whole pixels while the text keeps the exact x.
        EXPECT_EQ(TGameClock::X, 300);
        EXPECT_EQ(TGameClock::Y, 20);
        // The picture stands 105 px left of the exact x only for flag 4; every other flag tried
        // puts it 105 px to the right.
        EXPECT_FLOAT_EQ(TGameClock::ClockSprite->_X, flags == 4 ? 195.7f : 405.7f) << flags;
        EXPECT_FLOAT_EQ(TGameClock::Text->_X, 300.7f);
    }
}

TEST_F(GameClock, TheAlarmRingsACopyOfThePictureForThreeSeconds)
{
    TGameClock::AddTime(1);
    const size_t before = Layer(4)->_EntityList.Count();
    ClockFrame(1000);
    // The alarm copy goes to the head of layer 4 and has two frames, while the picture hides.
    ASSERT_EQ(Layer(4)->_EntityList.Count(), before + 1);
    const auto alarm = std::static_pointer_cast<TSprite>(Layer(4)->_EntityList.First());
    EXPECT_EQ(alarm->_FrameCount, 2);
    EXPECT_EQ(TGameClock::ClockSprite->_Visible, 0);
    ClockFrame(2999);
    EXPECT_EQ(alarm->Removed(), 0);
    // At 3001 ms the copy is gone and the picture shows again; at 2999 ms the copy was still
    // there.
    ClockFrame(2);
    EXPECT_EQ(alarm->Removed(), 1);
    EXPECT_EQ(TGameClock::ClockSprite->_Visible, 1);
}

}  // namespace
