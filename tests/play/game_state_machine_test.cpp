// The state machine's steps and their edges: strict step times, the level-end test, the hero's
// death over a pending step, the top display, the last world of a won game, and score saving
// with its retries, level number, pause and refill.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/clock.h"
#include "game/base/globals.h"
#include "game/frontend/highscore/score_client.h"
#include "game/frontend/highscore/score_table.h"
#include "game/play/enemy.h"
#include "game/play/game_clock.h"
#include "game/play/player_skin.h"
#include "game/play/weapons/weapon_kinds.h"
#include "play/game_state_fixture.h"
#include "support/harness.h"

namespace {

// Counters for the hooks below. A test reads them to see whether, and how often, the game called
// the world's Clear hook and the finished-game hook.
int32_t g_clears = 0;
int32_t g_finished = 0;
int32_t CountClear() { return ++g_clears, 0; }
// The finished-game hook counts its call and returns 15000 as the length of its sequence. The
// won-game test covers that length with 50 ms frames.
int32_t Finished() { return ++g_finished, 15000; }
// The game-over hook's sequence length. The death test expects the save step 9800 ms later, which
// is longer than both this and the 500 ms death.
int32_t GameOverLength() { return 9500; }

class StateMachine : public testing_support::GameStateTest {
protected:
    // Stands in for the score server. It records each call as text in calls and answers from its
    // online, accepts and list fields.
    harness::TFakeScoreServer server;

    void SetUp() override
    {
        GameStateTest::SetUp();
        CreateWeaponTemplates();
        ScoreTable = std::make_shared<TScoreTable>();
        SetScoreServer(&server);
        // Any delay the game asks for moves the hand-moved clock instead of sleeping, so the waits
        // between failed posts show up in Now().
        platform::SetDelayHandler(&Advance);
    }
    void TearDown() override
    {
        // Both hooks are unset before the base tear-down, so no later test reaches this fixture's
        // server or its Advance.
        platform::SetDelayHandler(nullptr);
        SetScoreServer(nullptr);
        GameStateTest::TearDown();
    }
    // Matches the delay handler's signed milliseconds to the base Advance, which takes unsigned
    // ones.
    static void Advance(int32_t ms) { EngineTest::Advance(static_cast<uint32_t>(ms)); }
    // A level in play: no step pending, the enemies of the level out.
    static void Play(const LevelRef& level)
    {
        TGameWorld::CurrentLevel = level;
        GAMEMODEX = "";
        // A ChangeTimer of 0 means no step is pending. Any other value is a step's due time and
        // blocks the level-end test.
        TGameWorld::ChangeTimer = 0;
        TGameWorld::GameModes = TGameWorld::RUNNINGMODE;
    }
    static void AddEnemy()
    {
        EnemyRef enemy = TEnemyData::New();
        // The enemy keeps in Link the node its list gave it.
        enemy->Link = TEnemy::Enemies.AddLast(enemy);
    }
};

TEST_F(StateMachine, AStepRunsInTheFirstFrameStrictlyLaterThanItsTime)
{
    AddWorld(2);
    TGameWorld::StartGame();
    Frame();
    ASSERT_EQ(GAMEMODEX, "START LEVEL");  // "START WORLD" was due at once
    // START WORLD scheduled START LEVEL 2500 ms after the first frame.
    const int32_t due = TGameWorld::ChangeTimer;
    EXPECT_EQ(due, Now() + 2500);
    // Reaching the due time exactly is not enough. The step runs only once Now() is past
    // ChangeTimer, so one more millisecond is needed.
    Frame(2500);
    EXPECT_EQ(Now(), due);
    EXPECT_EQ(GAMEMODEX, "START LEVEL");
    Frame(1);
    EXPECT_EQ(GAMEMODEX, "START GAME");
    EXPECT_EQ(TGameWorld::LevelCount, 1);
    EXPECT_TRUE(Printed("SHOW PLAYER " + player->ObjectText()));
}

TEST_F(StateMachine, TheLevelEndTestFollowsTheEndRuleAndOnlyWhileNoStepIsPending)
{
    LevelRef level = TLevelData::New();
    Play(level);
    AddEnemy();
    // Under the default end rule, EndWhen 0, the level ends only when no enemy is left, and the
    // end shows in the printed lines.
    EXPECT_EQ(TGameWorld::LevelEnded(), 0);
    TEnemy::Enemies.Clear();
    EXPECT_EQ(TGameWorld::LevelEnded(), 1);
    EXPECT_TRUE(Printed("NO MORE ENEMIES"));
    // Any nonzero ChangeTimer, even a time long past, counts as a pending step.
    TGameWorld::ChangeTimer = 1;
    EXPECT_EQ(TGameWorld::LevelEnded(), 0);

    TGameWorld::ChangeTimer = 0;
    // EndWhen 1 ends the level when TGameClock::MaxTime reaches 0. With 3 left, play goes on even
    // though an enemy is out.
    level->EndWhen = 1;
    AddEnemy();
    TGameClock::MaxTime = 3;
    EXPECT_EQ(TGameWorld::LevelEnded(), 0);
    TGameClock::MaxTime = 0;
    EXPECT_EQ(TGameWorld::LevelEnded(), 1);  // the clock ran out, enemies or not
    // EndWhen 2 does not end the level even with no enemy left and the clock at 0. A null
    // CurrentLevel ends none at all.
    level->EndWhen = 2;
    TEnemy::Enemies.Clear();
    EXPECT_EQ(TGameWorld::LevelEnded(), 0);
    TGameWorld::CurrentLevel = nullptr;
    level->EndWhen = 0;
    EXPECT_EQ(TGameWorld::LevelEnded(), 0);
}

TEST_F(StateMachine, ALevelEndsInTheFrameItsLastEnemyIsGoneAndTheNextStartsAfterItsClosing)
{
    WorldRef world = AddWorld(2);
    // Level 1 closes with a 2000 ms hook, and a second world is queued so that this one is not the
    // last.
    world->Level(1)->LevelEnd = [] { return 2000; };
    TGameWorld::CurrentWorld = world;
    TGameWorld::WorldIndex.push_back(AddWorld(1));  // not the last world
    TGameWorld::UseNextLevel(nullptr);
    Play(world->Level(1));
    Frame();
    EXPECT_EQ(GAMEMODEX, "START LEVEL");  // "END LEVEL" ran in the same frame
    // The next start is due 3000 ms later, beyond the 2000 ms the level's closing hook returned.
    EXPECT_EQ(TGameWorld::ChangeTimer, Now() + 3000);
}

TEST_F(StateMachine, AWorldWithoutANextLevelEndsInTheFollowingFrame)
{
    WorldRef world = AddWorld(1);
    AddWorld(1);
    TGameWorld::CurrentWorld = world;
    // The only level of the only world has been played, so START LEVEL finds no next level.
    TGameWorld::WorldCount = 1;
    TGameWorld::LevelCount = 1;
    GAMEMODEX = "START LEVEL";
    TGameWorld::ChangeTimer = 1;
    Frame();
    EXPECT_EQ(GAMEMODEX, "END WORLD");
    // Running out of levels sets both mode bits of mask 12.
    EXPECT_EQ(TGameWorld::GameMode(12), 1);
    // With a 0 ms WorldEnd hook, the very next frame schedules the next world.
    world->WorldEnd = [] { return 0; };
    Frame();
    EXPECT_EQ(GAMEMODEX, "START WORLD");
    EXPECT_EQ(TGameWorld::ChangeTimer, Now() + 2000);  // the blocky fade covers the screen by then
}

TEST_F(StateMachine, TheHerosDeathReplacesThePendingStepAndWaitsForTheLongerSequence)
{
    TGameWorld::GameOver = &GameOverLength;
    GAMEMODEX = "START LEVEL";
    // A START LEVEL step is pending when the game ends, and EndGame must replace it.
    TGameWorld::ChangeTimer = Now() + 2000;
    TGameWorld::EndGame(0);
    GAMEMODEX = "END GAME OVER";
    TGameWorld::ChangeTimer = 500;  // the death sequence's length, as the hero's hit leaves it
    Frame();
    EXPECT_EQ(GAMEMODEX, "SAVE SCORE AND NAME");
    // The save step waits 9800 ms, longer than both the 500 ms death and the 9500 ms game-over
    // hook.
    EXPECT_EQ(TGameWorld::ChangeTimer, Now() + 9800);
    // ToSave 1 marks the score as waiting to be posted. The save tests check that posting clears
    // it.
    EXPECT_EQ(TGameWorld::ToSave, 1);
    ASSERT_EQ(TGameWorld::TemporalSprites.Count(), 1u);  // the pink backdrop
    EXPECT_EQ(TGameWorld::TemporalSprites.First()->_Layer->_ID, 5);
}

TEST_F(StateMachine, AHeroWhoseSkinHasNoDeathSequenceStillEndsTheGame)
{
    player->Skin = std::make_shared<TPlayerSkin>();  // its Die hook is the default: 0 ms
    player->Life->Value = 1;
    Play(TLevelData::New());
    AddEnemy();
    EnemyRef enemy = TEnemyData::New();
    enemy->Damage = 1;
    player->Hit(enemy);
    EXPECT_EQ(GAMEMODEX, "END GAME OVER");
    // A due time of 0 would read as no step pending, and the game would never leave this step. The
    // hit must therefore leave a nonzero time even for a 0 ms death.
    EXPECT_NE(TGameWorld::ChangeTimer, 0);
    Frame();
    EXPECT_EQ(GAMEMODEX, "SAVE SCORE AND NAME");
}

TEST_F(StateMachine, TheTopDisplayFadesWhileTheHeroIsNearTheTopEdgeAndOnlyDuringAGame)
{
    TGameWorld::GameModes = TGameWorld::RUNNINGMODE;
    // Fade 1 means the top display is faded.
    TGameWorld::TopOSD->Fade = 0;
    // The hero stands on its ring: it does not walk.
    const auto standAt = [this](float y) {
        // Ring and sprite are placed together, so the hero does not walk during the frame and its
        // height stays as given.
        player->Sprite->Position(500, y);
        player->Ring->Position(500, y);
    };
    standAt(89);
    Frame();
    // At y 89 the display fades and at y 90 it shows again, so the edge band ends between the two.
    EXPECT_EQ(TGameWorld::TopOSD->Fade, 1);
    standAt(90);
    Frame();
    EXPECT_EQ(TGameWorld::TopOSD->Fade, 0);
    // Once a game has ended, or when none runs, even y 10 leaves the display shown.
    for (int32_t ended : {TGameWorld::ENDEDMODE, TGameWorld::IDLEMODE}) {
        TGameWorld::GameModes = ended;
        standAt(10);
        Frame();
        EXPECT_EQ(TGameWorld::TopOSD->Fade, 0);
    }
}

TEST_F(StateMachine, AWonGameFreesItsLastWorldOnceItsFinishedSequenceHasPlayed)
{
    WorldRef world = AddWorld(1);
    world->Clear = &CountClear;
    // The Initialize hook starts looping music on world 1, so the end of the test can check that
    // this music is released.
    world->Initialize = [] {
        TGameWorld::World(1)->SetMusic(Tone(platform::SOUND_LOOP), 1.0f, nullptr);
        return 0;
    };
    TGameWorld::GameFinished = &Finished;
    TGameWorld::StartGame();
    ASSERT_GT(FramesUntil("END GAME FINISHED"), 0);
    // FinishedWorld holds the last world while its sequence plays, and Clear is not called yet.
    EXPECT_EQ(TGameWorld::FinishedWorld, world);
    EXPECT_EQ(g_clears, 0);
    ASSERT_GT(FramesUntil("SAVE SCORE AND NAME"), 0);
    EXPECT_EQ(g_finished, 1);
    EXPECT_EQ(g_clears, 0);  // its music and sounds play on through the sequence
    EXPECT_EQ(TGameWorld::LevelCount, 2);  // reported one level beyond the last
    int32_t result = 0;
    // 50 ms frames cover the hook's 15000 ms in 300 frames. Update returns 0 until the game is
    // over and 1 then.
    for (int32_t n = 0; n < 2000 && result == 0; ++n) result = Frame(50);
    EXPECT_EQ(result, 1);
    // Only at that point is the world cleared, once, its music dropped and every sound gone.
    EXPECT_EQ(g_clears, 1);
    EXPECT_EQ(world->WorldMusic, nullptr);
    EXPECT_EQ(TGameWorld::FinishedWorld, nullptr);
    EXPECT_TRUE(TAudio::AudioList.IsEmpty());
}

// Score saving: what the score server saw for a score posted at a world and level.
struct TSaveCase {
    // online is copied into ONLINE2. accepts tells the fake server whether to confirm a post.
    int32_t world, level, score, online, accepts;
    std::vector<std::string> calls;
    int32_t waited;    // ms spent between failed tries
    int32_t recorded;  // the server confirmed the score
};

TEST_F(StateMachine, AScoreIsPostedWithItsLevelNumberAndItsRetriesButNeverAZero)
{
    // The posted level is (world - 1) × 5 + level, so world 2 level 1 posts 6 and world 6 level 2
    // posts 27. A zero score posts nothing, with ONLINE2 at 0 a handshake comes first, and a
    // refused post is tried three times with 60 ms waited in all.
    const TSaveCase cases[] = {
        {1, 3, 1200, 1, 1, {"SaveScore 1200 3"}, 0, 1},
        {2, 1, 1200, 1, 1, {"SaveScore 1200 6"}, 0, 1},
        {6, 1, 50, 1, 1, {"SaveScore 50 26"}, 0, 1},
        {6, 2, 50, 1, 1, {"SaveScore 50 27"}, 0, 1},  // a finished game
        {1, 1, 0, 1, 1, {}, 0, 0},
        {1, 1, 0, 0, 1, {}, 0, 0},  // not even a handshake
        {1, 2, 700, 0, 1, {"HandShake", "SaveScore 700 2"}, 0, 1},
        {1, 2, 700, 1, 0, {"SaveScore 700 2", "SaveScore 700 2", "SaveScore 700 2"}, 60, 0},
    };
    for (const TSaveCase& c : cases) {
        // Starting from the opposite of the expected value proves that the save writes
        // ScoreRecorded in every case.
        TGameWorld::ScoreRecorded = 1 - c.recorded;  // a value the save must replace
        server.calls.clear();
        server.online = 1;
        server.accepts = c.accepts;
        ONLINE2 = c.online;
        // The local entry keeps the table non-empty, so the refill from the server, covered by the
        // next test, is not taken.
        ScoreTable->Add("ANNA", 100);
        player->Score->Reset();
        player->Score->AddScore(c.score);
        TGameWorld::WorldCount = c.world;
        TGameWorld::LevelCount = c.level;
        TGameWorld::ChangeTimer = Now() + 1000;
        TGameWorld::ToSave = 1;
        const int32_t due = TGameWorld::ChangeTimer;
        const int32_t before = Now();
        TGameWorld::SavePlayerScore();
        // The time base is refreshed so that Now() includes the waits the delay handler added.
        TGlobalTimer::UpdateTiming();
        EXPECT_EQ(server.calls, c.calls) << c.world << "/" << c.level << " " << c.score;
        EXPECT_EQ(Now() - before, c.waited);
        EXPECT_EQ(TGameWorld::ChangeTimer, due + c.waited);  // posting time is paused time
        EXPECT_EQ(TGameWorld::ToSave, 0);
        // Posting pauses the game and resumes it before returning, which leaves PauseTimer at 0.
        EXPECT_EQ(TGameWorld::PauseTimer, 0);
        EXPECT_EQ(TGameWorld::ScoreRecorded, c.recorded) << c.world << "/" << c.level << " " << c.score;
    }
}

TEST_F(StateMachine, AnEmptyLocalTableIsFilledFromTheServerEvenWhenThePostFailed)
{
    server.online = 1;
    server.accepts = 0;
    // The table the server returns, as name and score text.
    server.list = {{"ANNA", "1200"}, {"BEN", "900"}};
    ONLINE2 = 1;
    player->Score->AddScore(300);
    TGameWorld::WorldCount = 1;
    TGameWorld::LevelCount = 1;
    // The post is refused, yet the empty local table still takes the server's two rows.
    TGameWorld::SavePlayerScore();
    ASSERT_EQ(ScoreTable->List.size(), 2u);
    EXPECT_EQ(ScoreTable->List[0]->Name(), "ANNA");
    server.calls.clear();
    TGameWorld::SavePlayerScore();
    EXPECT_EQ(server.calls, (std::vector<std::string>(3, "SaveScore 300 1")));  // no second refill
}

TEST_F(StateMachine, LeavingAfterTheEndPostsThePendingScoreOnceAndLeavingDuringPlayPostsNone)
{
    ONLINE2 = 1;
    server.online = 1;
    ScoreTable->Add("ANNA", 100);
    player->Score->AddScore(500);
    TGameWorld::WorldCount = 1;
    TGameWorld::LevelCount = 2;
    TGameWorld::GameModes = TGameWorld::RUNNINGMODE;
    GAMEMODEX = "ESCAPE GAME";
    TGameWorld::ChangeTimer = 1;
    // Leaving during play makes Update return 2 and posts nothing, even with a score of 500.
    EXPECT_EQ(Frame(), 2);
    EXPECT_TRUE(server.calls.empty());

    TGameWorld::GameOver = &GameOverLength;
    TGameWorld::StartGame();
    TGameWorld::WorldCount = 1;
    TGameWorld::LevelCount = 2;
    player->Score->AddScore(500);
    // Ends the new game so that the next frame reaches the save step with the score pending.
    TGameWorld::EndGame(0);
    GAMEMODEX = "END GAME OVER";
    TGameWorld::ChangeTimer = 500;
    Frame();
    ASSERT_EQ(GAMEMODEX, "SAVE SCORE AND NAME");
    GAMEMODEX = "ESCAPE GAME";  // the pause menu's YES during the game-over sequence
    TGameWorld::ChangeTimer = 1;
    EXPECT_EQ(Frame(), 2);
    // The pending score goes out exactly once, as level 2 of world 1.
    EXPECT_EQ(server.calls, (std::vector<std::string>{"SaveScore 500 2"}));
}

}  // namespace
