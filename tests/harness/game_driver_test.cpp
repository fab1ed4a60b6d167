// The game driver under the harness: the mute and pause keys and when they are ignored, the pause
// screen opened by P and by suspension, the pause menu on Esc (not during a fade), the pointer
// kept on the field, a terminate request on the pause screen, and two games in one run.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/audio.h"
#include "engine/graphics/global_timer.h"
#include "engine/graphics/layer.h"
#include "engine/platform/input.h"
#include "frontend/menu_script.h"
#include "game/base/globals.h"
#include "game/frontend/menus/game_menu.h"
#include "game/frontend/menus/pause_menu.h"
#include "game/frontend/menus/screen_fader.h"
#include "game/play/enemy.h"
#include "game/play/game_clock.h"
#include "game/play/game_driver.h"
#include "game/play/game_world.h"
#include "game/play/item.h"
#include "game/play/world_data.h"
#include "harness/game_script.h"
#include "support/harness.h"

namespace {

bool Paused() { return TGameWorld::PauseTimer != 0; }
size_t OnLayer(int32_t n) { return Layer(n)->_EntityList.Count(); }

TEST(GameDriver, MuteAndPauseKeysWaitForTheFirstLevelAndMuteWinsOverPause)
{
    enum { BEFORE_PLAY, BOTH_KEYS, AFTER_BOTH, PAUSE, PAUSED, RESUMED, TWICE, DONE } stage = BEFORE_PLAY;
    int32_t mark = 0;
    std::vector<std::string> failures;
    const auto expect = [&](bool ok, const char* what) {
        if (!ok) failures.emplace_back(what);
    };
    const harness::TRunResult run = harness::Run([&](harness::TFrameInput& in) {
        if (in.Step() != "GAME") return;
        switch (stage) {
        case BEFORE_PLAY:
            if (in.FramesInStep() == 2) {
                expect(TGameWorld::GameMode(12) == 1, "the game starts between levels");
                in.Key(platform::KEY_M);
                in.Key(platform::KEY_P);
            }
            expect(!Paused() && TGameMenu::Mute == 0, "M and P are ignored before the first level");
            if (TGameWorld::GameMode(12) == 0) stage = BOTH_KEYS;
            break;
        case BOTH_KEYS:
            expect(TGameMenu::Mute == 0, "keys hit before the first level are dropped");
            in.Key(platform::KEY_M);
            in.Key(platform::KEY_P);
            mark = in.Time();
            stage = AFTER_BOTH;
            break;
        case AFTER_BOTH:
            expect(!Paused(), "P with M does not pause");
            if (in.Time() - mark < 1500) break;
            expect(TGameMenu::Mute == 1, "M with P mutes");
            in.Key(platform::KEY_P);
            stage = PAUSE;
            break;
        case PAUSE:
            expect(Paused() && OnLayer(6) == 3, "P opens the pause screen with its text and bands");
            in.Key(platform::KEY_P);
            stage = PAUSED;
            break;
        case PAUSED:
            expect(!Paused() && OnLayer(6) == 0, "P again closes it");
            in.Key(platform::KEY_M);
            mark = in.Time();
            stage = RESUMED;
            break;
        case RESUMED:
            if (in.Time() - mark < 600) break;
            in.Key(platform::KEY_M);  // while the icon is still up: ignored
            stage = TWICE;
            break;
        case TWICE:
            expect(TGameMenu::Mute == 0, "two presses within 1250 ms toggle once");
            stage = DONE;
            in.Terminate();
            break;
        case DONE:
            break;
        }
    });
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(stage, DONE);
    EXPECT_TRUE(failures.empty()) << failures.front();
}

TEST(GameDriver, ThePauseScreenMovesTheGamesDeadlinesByItsSpan)
{
    int32_t dueBefore = 0, clockBefore = 0, pauseStart = 0, lastPaused = 0, dueAfter = 0, clockAfter = 0;
    const harness::TRunResult run = harness::Run([&](harness::TFrameInput& in) {
        if (in.Step() != "GAME") return;
        if (game_script::InPlay(in)) TEnemy::RemoveAll();
        if (Paused()) {
            pauseStart = TGameWorld::PauseTimer;
            lastPaused = TGlobalTimer::_Time_;
            if (lastPaused - pauseStart >= 5000) in.Key(platform::KEY_P);
        } else if (dueBefore == 0 && GAMEMODEX == "START GAME" && TGameWorld::LevelCount == 2) {
            dueBefore = TGameWorld::ChangeTimer;  // the second level's intro is under way
            clockBefore = TGameClock::Timer;
            in.Key(platform::KEY_P);
        } else if (pauseStart != 0 && dueAfter == 0) {
            dueAfter = TGameWorld::ChangeTimer;
            clockAfter = TGameClock::Timer;
            in.Terminate();
        }
    });
    EXPECT_EQ(run.status, 0);
    ASSERT_NE(pauseStart, 0);
    const int32_t span = lastPaused - pauseStart;
    EXPECT_GE(span, 5000);
    EXPECT_EQ(dueAfter - dueBefore, span);
    EXPECT_EQ(clockAfter - clockBefore, span);
}

TEST(GameDriver, SuspensionOpensThePauseScreenSilentlyAndItStaysUntilP)
{
    enum { PLAY, SUSPENDED, ACTIVE, LEFT } stage = PLAY;
    bool soundOnEntry = true, soundOnLeaving = false, stayed = true;
    int32_t frames = 0;
    const harness::TRunResult run = harness::Run([&](harness::TFrameInput& in) {
        if (in.Step() != "GAME" || in.FramesInStep() < 3) return;
        switch (stage) {
        case PLAY:
            in.Suspend(true);
            stage = SUSPENDED;
            break;
        case SUSPENDED:
            soundOnEntry = InGame->PauseSound->Channel->Playing() || InGame->PauseVoice->Channel->Playing();
            in.Suspend(false);
            stage = ACTIVE;
            break;
        case ACTIVE:
            stayed = stayed && Paused();
            if (++frames == 10) {
                in.Key(platform::KEY_P);
                stage = LEFT;
            }
            break;
        case LEFT:
            soundOnLeaving = !Paused() && InGame->PauseSound->Channel->Playing();
            in.Terminate();
            break;
        }
    });
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(stage, LEFT);
    EXPECT_FALSE(soundOnEntry);
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(soundOnLeaving);
}

TEST(GameDriver, ATerminateRequestOnThePauseScreenSavesTheSettingsAndEndsWithoutResuming)
{
    bool pressed = false;
    const harness::TRunResult run = harness::Run([&](harness::TFrameInput& in) {
        if (in.Step() != "GAME") return;
        if (Paused()) {
            SoundLevel = 2;  // as the pause menu's volume bar would
            in.Terminate();
        } else if (!pressed && TGameWorld::GameMode(12) == 0) {
            in.Key(platform::KEY_P);
            pressed = true;
        }
    });
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(Paused());  // the game was never resumed
    EXPECT_NE(run.settingsFile.find("SOUNDLEVEL = 3"), std::string::npos) << run.settingsFile;
}

int32_t IntroLength(int32_t) { return 2000; }

TEST(GameDriver, EscapeWaitsForAFadeThenOpensThePauseMenuAndYesLeavesTheGame)
{
    bool openedDuringFade = false, betweenLevels = false, leaving = false;
    int32_t games = 0;
    harness::TRunOptions options;
    options.server.online = 1;
    const harness::TRunResult run = harness::Run(
        [&](harness::TFrameInput& in) {
            if (in.Step() != "GAME") return;
            if (in.FramesInStep() == 1 && ++games == 2) return in.Terminate();
            if (in.FramesInStep() == 2) {
                TGameWorld::World(1)->Level(1)->LevelStart = &IntroLength;
                in.Key(platform::KEY_ESCAPE);  // the world's opening fade is under way
            }
            // YES's own cover fade runs with the menu still up.
            if (TScreenFader::InUse() != 0 && !leaving) openedDuringFade = openedDuringFade || Paused();
            if (Paused() && !leaving) {
                betweenLevels = TGameWorld::GameMode(12) == 1;
                leaving = testing_support::ClickField(in, *InGame, "YES");
            }
        },
        options);
    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(openedDuringFade);
    EXPECT_TRUE(betweenLevels);  // Esc works where M and P do not
    EXPECT_EQ(games, 2);
    // Left through the pause menu: no table refresh before the next game's handshake.
    EXPECT_EQ(run.server.calls, (std::vector<std::string>{"GetHighScore", "HandShake", "HandShake"}));
}

// The pointer read at five flips in play: pushed off the field, then put at (300, 200) before P,
// pushed off again on the pause screen, and after P closed it; whether the system pointer showed.
struct TPointerRun {
    std::vector<std::pair<int32_t, int32_t>> seen;
    bool shownWhilePaused = false, shownAfter = true;
};

TPointerRun RunPointer(const std::string& settings)
{
    TPointerRun pointer;
    harness::TRunOptions options;
    options.settings = settings;
    const harness::TRunResult run = harness::Run(
        [&](harness::TFrameInput& in) {
            if (in.Step() != "GAME" || TGameWorld::GameMode(12) != 0) return;
            pointer.seen.emplace_back(platform::MouseX(), platform::MouseY());
            switch (pointer.seen.size()) {
            case 1: in.Pointer(-40, 900); break;
            case 2: in.Pointer(300, 200); in.Key(platform::KEY_P); break;
            case 3:
                pointer.shownWhilePaused = platform::MouseShown();
                in.Pointer(2000, -5);
                break;
            case 4: in.Key(platform::KEY_P); break;
            case 5:
                pointer.shownAfter = platform::MouseShown();
                in.Terminate();
                break;
            }
        },
        options);
    EXPECT_EQ(run.status, 0);
    return pointer;
}

TEST(GameDriver, ThePointerStaysOnTheFieldAndComesBackAfterThePauseScreen)
{
    const TPointerRun run = RunPointer("");  // full screen
    ASSERT_EQ(run.seen.size(), 5u);
    EXPECT_EQ(run.seen[1], std::make_pair(0, 767));    // clamped after the flip
    EXPECT_EQ(run.seen[3], std::make_pair(1023, 0));   // full screen: the clamp stays on while paused
    EXPECT_EQ(run.seen[4], std::make_pair(300, 200));  // back where it was before the pause
    EXPECT_FALSE(run.shownWhilePaused);
}

TEST(GameDriver, InAWindowThePausedGameLetsThePointerGoAndShowsIt)
{
    const TPointerRun run = RunPointer("SCREENMODE = WINDOWED\r\n");
    ASSERT_EQ(run.seen.size(), 5u);
    EXPECT_EQ(run.seen[1], std::make_pair(0, 767));
    EXPECT_EQ(run.seen[3], std::make_pair(2000, -5));  // free to leave the window while paused
    EXPECT_EQ(run.seen[4], std::make_pair(300, 200));
    EXPECT_TRUE(run.shownWhilePaused);
    EXPECT_FALSE(run.shownAfter);
}

// What the scene and the audio layer hold, by kind of list.
std::map<std::string, size_t> Lists()
{
    std::map<std::string, size_t> lists;
    for (int32_t n = 1; n <= 10; ++n) lists["layer " + std::to_string(n)] = OnLayer(n);
    lists["things"] = tTHING::THINGS.Count();
    lists["sounds"] = TAudio::AudioList.Count();
    lists["enemies"] = TEnemy::Enemies.Count();
    lists["items"] = TItem::CreatedItems.Count();
    lists["end sprites"] = TGameWorld::TemporalSprites.Count();
    return lists;
}

TEST(GameDriver, NothingOfOneGameSurvivesIntoTheNext)
{
    std::vector<std::map<std::string, size_t>> before;
    bool named = false;  // the first game's score of 0 still makes the short table
    harness::TRunOptions options;
    options.maxFrames = 3000;
    options.server.online = 1;
    const harness::TRunResult run = harness::Run(
        [&](harness::TFrameInput& in) {
            if (in.Step() != "GAME") return;
            // A few frames in: the last game's closing fade has gone its way (it lasts 100 ms on).
            if (in.FramesInStep() == 10) before.push_back(Lists());
            if (before.size() == 2) return in.Terminate();
            game_script::EnterNameOnce(in, "anna", named);
            // Play into the second level, then lose the last life.
            if (game_script::InPlay(in)) {
                if (TGameWorld::LevelCount == 1) TEnemy::RemoveAll();
                else game_script::KillHero(500);
            }
        },
        options);
    ASSERT_EQ(before.size(), 2u);
    EXPECT_EQ(before[0], before[1]);
    EXPECT_EQ(Game::TemporalSprites.Count(), 8u);  // one border, not two
    // The game scored nothing: its end posted no score, though the server answered.
    for (const std::string& call : run.server.calls) EXPECT_EQ(call.find("SaveScore"), std::string::npos) << call;
}

}  // namespace
