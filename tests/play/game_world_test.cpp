// The game's state: mode bits, the freeze colour, the world and level walk, the global pause and
// the deadlines it moves, freeze and toxic looks, and the tear-down.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/graphics/effect.h"
#include "engine/graphics/tile.h"
#include "game/play/bullet.h"
#include "game/play/channel.h"
#include "game/play/enemy.h"
#include "game/play/game_clock.h"
#include "game/play/item_data.h"
#include "play/game_state_fixture.h"

namespace {

using testing_support::GameStateTest;

int32_t g_clears = 0;
// Counts calls of the world's Clear hook for the tear-down test.
int32_t CountClear() { return ++g_clears, 0; }

TEST_F(GameStateTest, GameModeNeedsEveryBitOfItsMask)
{
    // GameMode returns 1 only when every bit of its mask is set. Mask 12 needs both NOWEAPONMODE
    // and INTERLUDEMODE.
    TGameWorld::GameModes = 0;
    TGameWorld::ActiveMode(TGameWorld::NOWEAPONMODE);
    EXPECT_EQ(TGameWorld::GameMode(12), 0);  // a bonus round: bit 4 alone
    TGameWorld::ActiveMode(TGameWorld::INTERLUDEMODE);
    EXPECT_EQ(TGameWorld::GameMode(12), 1);
    // DisableMode clears only its own bits and leaves the rest.
    TGameWorld::DisableMode(TGameWorld::NOWEAPONMODE);
    EXPECT_EQ(TGameWorld::GameModes, TGameWorld::INTERLUDEMODE);
}

TEST_F(GameStateTest, TheFreezeColourTakesThreeValuesOrOnePackedValue)
{
    TGameWorld::SetFreezeColor1(166, 210, 255);
    EXPECT_EQ(TGameWorld::FreezeRGB, 0xA6D2FF);
    // Resetting to 0 first shows that the one-value form writes the colour itself.
    TGameWorld::SetFreezeColor1(0);
    TGameWorld::SetFreezeColor1(0xA6D2FF);
    EXPECT_EQ(TGameWorld::FreezeRGB, 0xA6D2FF);
    TGameWorld::SetFreezeColor1(0x1A6, 0x1D2, 0x2FF);  // each value keeps its low byte
    EXPECT_EQ(TGameWorld::FreezeRGB, 0xA6D2FF);
}

TEST_F(GameStateTest, AtMostSixWorldsOfAtMostSixLevelsArePlayed)
{
    // Seven worlds of seven levels each: one more world and one more level than the game plays.
    for (int32_t n = 0; n < 7; ++n) AddWorld(7);
    // Worlds are numbered from 1, and slot 0 holds none.
    EXPECT_EQ(TGameWorld::World(0), nullptr);
    for (int32_t n = 1; n <= 6; ++n) {
        // Each new world restarts the level count at 0.
        ASSERT_EQ(TGameWorld::UseNextWorld(), TGameWorld::World(n));
        EXPECT_EQ(TGameWorld::LevelCount, 0);
    }
    // The seventh world is never reached. The call returns null and clears CurrentWorld.
    EXPECT_EQ(TGameWorld::UseNextWorld(), nullptr);
    EXPECT_EQ(TGameWorld::CurrentWorld, nullptr);

    TGameWorld::WorldCount = 0;
    TGameWorld::CurrentWorld = TGameWorld::World(2);
    TGameWorld::GameModes = 0;
    // Levels are taken in order, 1 to 6, from world 2, whatever WorldCount held before.
    for (int32_t n = 1; n <= 6; ++n) ASSERT_EQ(TGameWorld::UseNextLevel(nullptr), TGameWorld::World(2)->Level(n));
    EXPECT_EQ(TGameWorld::WorldCount, 2);  // taken from the world's slot
    // Past the sixth level the call returns null, clears CurrentLevel and sets both bits of mask
    // 12.
    EXPECT_EQ(TGameWorld::UseNextLevel(nullptr), nullptr);
    EXPECT_EQ(TGameWorld::CurrentLevel, nullptr);
    EXPECT_EQ(TGameWorld::GameMode(12), 1);

    TGameWorld::CurrentWorld = nullptr;
    TGameWorld::CurrentLevel = TGameWorld::World(1)->Level(1);
    EXPECT_EQ(TGameWorld::UseNextLevel(nullptr), nullptr);
    EXPECT_EQ(TGameWorld::CurrentLevel, TGameWorld::World(1)->Level(1));  // no world: unchanged
}

// Every stored deadline of a game, one of each kind, with the records that hold them.
struct TDeadlines {
    // The records live in the struct, so every deadline has an owner that stays alive through the
    // test.
    ItemRef item = TItemData::New();
    BulletRef shot = TBullet::New();
    BulletRef endlessShot = TBullet::New();
    EnemyRef enemy = TEnemyData::New();
    EnemyRef endlessEnemy = TEnemyData::New();

    explicit TDeadlines(const PlayerRef& player, int32_t t)
    {
        // Each deadline is t plus a different offset, so a failed comparison shows which one moved
        // wrong.
        TGameClock::Timer = t;
        TGameWorld::GameFreezeTimer = t + 1;
        TGameWorld::ChangeTimer = t + 2;
        player->SkinRemoveTimer = t + 3;
        item->ItemTimer = t + 4;
        item->Link = player->Channel(3)->Items->AddLast(item);
        shot->DurationTimer = t + 5;
        // FOREVER deadlines on a shot and an enemy, which a pause must leave as they are.
        endlessShot->DurationTimer = FOREVER;
        for (const BulletRef& b : {shot, endlessShot}) b->Link = player->Channel(1)->Bullets->AddLast(b);
        enemy->DurationTimer = t + 6;
        endlessEnemy->DurationTimer = FOREVER;
        for (const EnemyRef& e : {enemy, endlessEnemy}) e->Link = TEnemy::Enemies.AddLast(e);
    }
    // Reads the deadlines back in the order the constructor set them.
    std::vector<int32_t> Read(const PlayerRef& player) const
    {
        return {TGameClock::Timer,   TGameWorld::GameFreezeTimer, TGameWorld::ChangeTimer,  player->SkinRemoveTimer,
                item->ItemTimer,     shot->DurationTimer,         endlessShot->DurationTimer, enemy->DurationTimer,
                endlessEnemy->DurationTimer};
    }
};

TEST_F(GameStateTest, APauseMovesEveryDeadlineByItsSpanAndANestedPauseIsIgnored)
{
    const int32_t t = Now();
    TDeadlines deadlines(player, t);
    auto moving = TSprite::New();
    // One sprite moves on layer 3 and one on layer 10, to tell which layers a pause stops.
    moving->AttachToLayer(3);
    moving->Fx_Move(100, 0, 0, -1, 0);
    auto border = TSprite::New();
    border->AttachToLayer(10);
    border->Fx_Move(100, 0, 0, -1, 0);

    TGameWorld::PauseAll();
    Wait(1000);
    TGameWorld::PauseAll();  // nested: the span still counts from the first
    Wait(4000);
    EXPECT_FLOAT_EQ(moving->_X, 0.0f);      // layers 1 to 9 stand still
    EXPECT_GT(border->_X, 0.0f);            // the border's layer runs on
    TGameWorld::ResumeAll();
    TGameWorld::ResumeAll();  // not paused any more: nothing moves twice
    // 1000 ms plus 4000 ms of pause make a 5000 ms span. Every deadline moves by it once, and
    // FOREVER stays.
    const int32_t s = 5000;
    EXPECT_EQ(deadlines.Read(player),
              (std::vector<int32_t>{t + s, t + 1 + s, t + 2 + s, t + 3 + s, t + 4 + s, t + 5 + s, FOREVER, t + 6 + s, FOREVER}));
    EXPECT_EQ(TGameWorld::PauseTimer, 0);
}

TEST_F(GameStateTest, APauseLeavesNoStepAndAStepDueAtOnceAsTheyWere)
{
    for (int32_t pending : {0, 1}) {
        // 0 means no step and 1 is a step due at once, and a pause must keep both meanings.
        TGameWorld::ChangeTimer = pending;
        TGameWorld::PauseAll();
        Wait(5000);
        TGameWorld::ResumeAll();
        // Moved by the span, a 0 would turn into a real due time, so it must stay 0.
        if (pending == 0) EXPECT_EQ(TGameWorld::ChangeTimer, 0);
        else EXPECT_LT(TGameWorld::ChangeTimer, Now());  // still due at once
    }
}

class FreezeAndToxic : public GameStateTest {
protected:
    // The stage tile on layer 1 is the background whose colour the freeze and toxic looks change.
    StageTileRef background = StageTile::New();
    WorldRef world;

    void SetUp() override
    {
        GameStateTest::SetUp();
        world = AddWorld(1);
        world->SetFreezeColor(30, 120, 255);
        world->SetToxicColor(0, 255, 0);
        background->AttachToLayer(1);
        TGameWorld::CurrentWorld = world;
        TGameWorld::CurrentBackground = background;
        TGameWorld::GameModes = TGameWorld::RUNNINGMODE;
    }
    // Reads the background's current tint as red, green and blue.
    std::array<int32_t, 3> Colour() const { return *background->_RGB; }
};

TEST_F(FreezeAndToxic, AFreezeDuringToxicModeThawsBackToTheToxicColour)
{
    TGameWorld::Toxic();
    // Each 600 ms frame lets the colour change finish before it is read.
    Frame(600);
    EXPECT_EQ(Colour(), (std::array<int32_t, 3>{0, 255, 0}));
    TGameWorld::Freeze(9000);
    Frame(600);
    EXPECT_EQ(Colour(), (std::array<int32_t, 3>{30, 120, 255}));
    // While toxic mode lasts, UnFreeze goes back to the toxic colour rather than to white.
    TGameWorld::UnFreeze(1);
    Frame(600);
    EXPECT_EQ(Colour(), (std::array<int32_t, 3>{0, 255, 0}));
    TGameWorld::UnToxic();
    Frame(600);
    // With neither mode left, the background returns to 255, 255, 255.
    EXPECT_EQ(Colour(), (std::array<int32_t, 3>{255, 255, 255}));
}

TEST_F(FreezeAndToxic, APausedFreezeEndsAsLateAsThePauseLasted)
{
    TGameWorld::Freeze(9000);
    // 4000 ms of play, 5000 ms paused, then 5000 ms more. That makes exactly the freeze's 9000 ms
    // of play, and the freeze ends only once play is past that, one millisecond later.
    Frame(4000);
    TGameWorld::PauseAll();
    Wait(5000);
    TGameWorld::ResumeAll();
    Frame(5000);
    EXPECT_EQ(TGameWorld::GameMode(TGameWorld::FREEZEMODE), 1);  // 9000 ms of play, not 14000 of time
    Frame(1);
    EXPECT_EQ(TGameWorld::GameMode(TGameWorld::FREEZEMODE), 0);
}

TEST_F(FreezeAndToxic, ToxicModeWithNoEnemyLeftStartsItsMusicAtOnceAndNoSound)
{
    // A sound and looping music for toxic mode.
    TGameWorld::ToxicAudio = LoadAudio(Tone(), 1.0f);
    TGameWorld::ToxicMusic = LoadMusic(Tone(platform::SOUND_LOOP), 1.0f);
    TGameWorld::Toxic();
    Frame(1);
    // With no enemy out, the music starts in the first frame and the toxic sound does not play.
    EXPECT_FALSE(TGameWorld::ToxicAudio->Channel->Playing());
    EXPECT_TRUE(TGameWorld::ToxicMusic->Channel->Playing());
    TGameWorld::UnToxic();
    EXPECT_EQ(TGameWorld::GameMode(TGameWorld::TOXICMODE), 0);
    // UnToxic pauses the music rather than dropping it.
    EXPECT_EQ(TGameWorld::ToxicMusic->Paused, 1);
}

TEST_F(GameStateTest, TheTearDownEmptiesThePlayLayersAndKeepsTheHeroAndTheTopDisplay)
{
    std::vector<SpriteRef> onLayer;
    // One sprite on each of layers 1 to 10.
    for (int32_t n = 1; n <= 10; ++n) {
        onLayer.push_back(TSprite::New());
        onLayer.back()->AttachToLayer(n);
    }
    WorldRef world = AddWorld(1);
    world->Clear = &CountClear;
    TGameWorld::CurrentWorld = world;
    TGameWorld::GameOverMusic = LoadMusic(Tone(platform::SOUND_LOOP), 1.0f);
    // An ended game with both bits of mask 12 set, a step due and game-over music loaded.
    TGameWorld::GameModes = TGameWorld::ENDEDMODE | TGameWorld::NOWEAPONMODE | TGameWorld::INTERLUDEMODE;
    TGameWorld::ChangeTimer = Now();
    TGameWorld::RemoveAll();
    for (int32_t n = 1; n <= 10; ++n)
        EXPECT_EQ(onLayer[n - 1]->Removed(), n == 2 || n == 4 || n == 9 || n == 10 ? 0 : 1) << "layer " << n;
    EXPECT_EQ(g_clears, 1);
    EXPECT_EQ(TGameWorld::CurrentWorld, nullptr);
    EXPECT_EQ(TGameWorld::GameOverMusic, nullptr);
    EXPECT_EQ(TGameWorld::ChangeTimer, 0);
    // ENDEDMODE becomes IDLEMODE, and the other bits stay set.
    EXPECT_EQ(TGameWorld::GameModes, TGameWorld::IDLEMODE | TGameWorld::NOWEAPONMODE | TGameWorld::INTERLUDEMODE);
    EXPECT_TRUE(TAudio::AudioList.IsEmpty());
}

}  // namespace
