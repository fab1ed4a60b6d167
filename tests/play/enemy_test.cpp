// The enemy manager and live enemies: creation, spawning a level, wrap zones, contact with the
// hero, lifetime, freeze and its time shift, list moves, the toxic conversion and the kill of
// every enemy without splits.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "game/play/world_data.h"
#include "play_fixture.h"

namespace {

// Counts the update hook's calls so the freeze cases can tell whether it ran.
int g_updates = 0;
int32_t CountUpdate(const EnemyRef&)
{
    ++g_updates;
    return 0;
}

std::vector<std::pair<int32_t, PlayerRef>> g_deaths;  // Duration seen, player
// Death hook that logs the record's Duration and the killing player; it returns an empty list, so
// no split children appear.
TEnemyList RecordDeath(const SpriteDataRef& record, const PlayerRef& player, int32_t)
{
    g_deaths.emplace_back(record->Duration, player);
    return {};
}

class Enemies : public testing_support::PlayTest {
protected:
    void SetUp() override
    {
        PlayTest::SetUp();
        g_updates = 0;
        g_deaths.clear();
    }
    void TearDown() override
    {
        g_deaths.clear();
        PlayTest::TearDown();
    }
    // A copy of the live list in its order, first to last.
    static std::vector<EnemyRef> Live() { return TEnemy::Enemies.ToVector(); }
};

TEST_F(Enemies, CreateBubbleMakesAHiddenCopyOnThePlayFieldThatShowsAfterItsDelay)
{
    // The arguments, as the assertions use them, are position, type to copy, heading, then a show
    // delay in ms; the bubble is a copy (IsA holds but it is not the type itself) on layer 3 with
    // the type's image.
    EnemyRef bubble = TEnemy::CreateBubble(300, 200, MEDIUM, 33, 100, 1.0f);
    EXPECT_EQ(TEnemy::Last(), bubble);
    EXPECT_TRUE(bubble->IsA(MEDIUM));
    EXPECT_NE(bubble, MEDIUM);
    EXPECT_EQ(bubble->Angle, 33);
    EXPECT_EQ(bubble->Splits, MEDIUM->Splits);
    ASSERT_NE(bubble->Sprite, nullptr);
    EXPECT_EQ(bubble->Sprite->_Layer, Layer(3));
    EXPECT_EQ(bubble->Sprite->ImageFrames.at(0)->Name, "MEDIUMBUBBLE");
    EXPECT_EQ(bubble->Sprite->_X, 300);
    EXPECT_EQ(bubble->Sprite->_Y, 200);
    // Hidden through 99 ms and visible at exactly the 100 ms delay.
    Frame(99);
    EXPECT_EQ(bubble->Sprite->_Visible, 0);
    Frame(1);
    EXPECT_EQ(bubble->Sprite->_Visible, 1);

    EnemyRef heading = TEnemy::CreateBubble(0, 0, TINY, -1, 0, 1.0f);  // -1: a random heading
    // The random heading falls in 1 to 360, so never 0.
    EXPECT_GE(heading->Angle, 1);
    EXPECT_LE(heading->Angle, 360);
}

TEST_F(Enemies, TheWrapZoneLetsEachTypeLeaveTheFieldWhollyBeforeItComesBack)
{
    // radius 80.5: 1.2 r = 96.6 and 2.4 r = 193.2, each cut to whole pixels.
    const struct {
        EnemyRef* type;
        float x, w, h;
    } cases[] = {{&BIG, -96, 1217, 961}, {&TINY, -23, 1070, 814}, {&KRALL, -102, 1228, 972}};
    for (const auto& c : cases) {
        EnemyRef e = TEnemy::CreateBubble(500, 500, *c.type, 0, 0, 1.0f);
        FxRef wrap = Effect(e->Sprite, FxKeyword::WRAPZONE);
        ASSERT_NE(wrap, nullptr);
        // Both corners sit at -1.2 r truncated, and the size is the 1024 by 768 field plus 2.4 r
        // truncated: BIG gives 1024 + 193 = 1217 and 768 + 193 = 961, while TINY's 19.55 gives
        // -23, 1070 and 814.
        EXPECT_EQ(wrap->a, c.x);
        EXPECT_EQ(wrap->b, c.x);
        EXPECT_EQ(wrap->c, c.w);
        EXPECT_EQ(wrap->d, c.h);
        // The zone never expires.
        EXPECT_EQ(wrap->stop, tTHING_FX::NEVER);
    }
}

TEST_F(Enemies, SpawnBubblesCreatesEachRowsTypeWithUpToTwentyDegreesOfJitter)
{
    LevelRef level = TLevelData::New();
    // Each row is type index, x, y and heading; positions outside the field are kept as given.
    level->EnemyData = {{3, 512, -80, 90}, {0, -19, 384, 0}, {1, 1058, 384, 180}, {2, 99, 98, -37}};
    std::set<int32_t> jitters;
    for (int round = 0; round < 20; ++round) {
        TEnemy::RemoveAll();
        TEnemy::SpawnBubbles(level, 0);
        const std::vector<EnemyRef> live = Live();
        ASSERT_EQ(live.size(), 4u);
        for (size_t i = 0; i < live.size(); ++i) {
            const TSpawnRow& row = level->EnemyData[i];
            // Enemies come out in row order, each with the UID of the registry type that its first
            // field names.
            EXPECT_EQ(live[i]->UID, TEnemy::EnemyType[row[0]]->UID);
            EXPECT_EQ(live[i]->Sprite->_X, row[1]);
            EXPECT_EQ(live[i]->Sprite->_Y, row[2]);
            const int32_t jitter = live[i]->Angle - row[3];
            EXPECT_GE(jitter, -20);
            EXPECT_LE(jitter, 20);
            jitters.insert(jitter);
            // The growth starts at once with the normal transition.
            FxRef grow = Effect(live[i]->Sprite, FxKeyword::SCALETO);
            ASSERT_NE(grow, nullptr);
            // The growth effect lasts 500 ms from its start.
            EXPECT_EQ(grow->stop - grow->start, 500);
        }
    }
    // Twenty rounds of four rows draw 80 jitters from 41 possible values; one draw shared per
    // round could give at most 20 distinct ones.
    EXPECT_GT(jitters.size(), 20u);  // the jitter is drawn per row

    level->EnemyData = {{9, 0, 0, 0}, {-1, 0, 0, 0}};  // outside the registry: nothing spawns
    TEnemy::RemoveAll();
    TEnemy::SpawnBubbles(level, 0);
    EXPECT_TRUE(TEnemy::Enemies.IsEmpty());
}

TEST_F(Enemies, ContactTruncatesTheDistanceBeforeComparing)
{
    // TINY's 19.55 and a skin of 24.5 sum to 44.05: contact holds for any distance below 45.
    PlayerRef hero = PlaceHero(100, 100, 24.5f);
    const struct {
        float distance;
        int32_t touches;
    } cases[] = {{44.05f, 1}, {44.99f, 1}, {45.0f, 0}, {30.0f, 1}, {60.0f, 0}};
    EnemyRef tiny = TEnemy::CreateBubble(0, 0, TINY, 0, 0, 1.0f);
    for (const auto& c : cases) {
        tiny->Sprite->Position(100 + c.distance, 100);
        EXPECT_EQ(tiny->CheckCollisionWith(hero), c.touches) << c.distance;
    }
}

TEST_F(Enemies, APlayerInAThrowAwayOrWithoutLifeOrRadiusIsNotTouched)
{
    PlayerRef hero = PlaceHero(100, 100, 20);
    EnemyRef enemy = PlaceEnemy(100, 100, 20);
    // Each of the three states below blocks contact on its own, and each is restored before the
    // next one is tried.
    EXPECT_EQ(enemy->CheckCollisionWith(hero), 1);
    hero->AnimPaused = 1;
    EXPECT_EQ(enemy->CheckCollisionWith(hero), 0);
    hero->AnimPaused = 0;
    hero->Life->Value = 0;
    EXPECT_EQ(enemy->CheckCollisionWith(hero), 0);
    hero->Life->Value = 1;
    hero->Skin->CollisionRadius = 0;
    EXPECT_EQ(enemy->CheckCollisionWith(hero), 0);
}

TEST_F(Enemies, ContactHitsTheFirstPlayerAndCostsTheEnemyTheSkinsDamage)
{
    // Both players stand on the same spot, and only the one placed first is hit.
    PlayerRef first = PlaceHero(100, 100, 20);
    PlayerRef second = PlaceHero(100, 100, 20);
    // The second skin's damage of 5 shows in no result, because the first player's skin decides.
    second->Skin->Damage = 5;
    EnemyRef enemy = PlaceEnemy(110, 100, 20);
    Frame();
    EXPECT_EQ(enemy->CheckCollision(), 1);
    EXPECT_EQ(enemy->Life, 9);  // the first player's skin
    EXPECT_EQ(enemy->HitCount, 1);

    enemy->HitMode = TEnemyData::NOCONTACTHIT;  // no hit reaction, the damage still applies
    enemy->CheckCollision();
    EXPECT_EQ(enemy->Life, 8);
    EXPECT_EQ(enemy->HitCount, 1);

    // NOHARM still reports the contact but leaves the life at 8.
    first->Skin->HitMode = TPlayerSkin::NOHARM;
    EXPECT_EQ(enemy->CheckCollision(), 1);
    EXPECT_EQ(enemy->Life, 8);

    // A skin damage of 8 takes the remaining 8 life, so the death hook runs with the first player
    // and the enemy leaves the list.
    first->Skin->HitMode = TPlayerSkin::FASTSPLIT;
    first->Skin->Damage = 8;
    enemy->Die = &RecordDeath;
    enemy->CheckCollision();
    EXPECT_FALSE(enemy->Link.InList());
    ASSERT_EQ(g_deaths.size(), 1u);
    EXPECT_EQ(g_deaths[0].second, first);

    EnemyRef growing = TEnemy::CreateBubble(100, 100, TINY, 0, 0, 1.0f);
    Frame();
    EXPECT_EQ(growing->CheckCollision(), 0);  // growing in: touches nobody
}

TEST_F(Enemies, AnEnemyLivesThroughTheLastMillisecondOfItsLifetime)
{
    EnemyRef enemy = PlaceEnemy(500, 500, 20);
    enemy->Duration = 4000;
    enemy->Die = &RecordDeath;
    // This frame brings the clock to exactly 4000 ms after DurationTimer; the enemy survives that
    // update and is gone one ms later.
    Frame(4000 - (TGlobalTimer::_Time_ - enemy->DurationTimer));
    TEnemy::UpdateAll();
    EXPECT_TRUE(enemy->Link.InList());
    Frame(1);
    TEnemy::UpdateAll();
    EXPECT_FALSE(enemy->Link.InList());
    ASSERT_EQ(g_deaths.size(), 1u);
    EXPECT_EQ(g_deaths[0].first, 0);  // the hook sees an expiry
    EXPECT_EQ(g_deaths[0].second, nullptr);

    EnemyRef lost = PlaceEnemy(500, 500, 20);
    lost->Die = &RecordDeath;
    // A sprite removed from outside drops the enemy at the next update, and the hook sees FOREVER
    // as the Duration.
    lost->Sprite->Remove();
    TEnemy::UpdateAll();
    EXPECT_FALSE(lost->Link.InList());
    ASSERT_EQ(g_deaths.size(), 2u);
    EXPECT_EQ(g_deaths[1].first, FOREVER);
}

TEST_F(Enemies, FreezeStillRunsContactAndLifetimesButNoUpdateHook)
{
    PlayerRef hero = PlaceHero(100, 100, 20);
    EnemyRef touching = PlaceEnemy(100, 100, 20);
    touching->Update = &CountUpdate;
    EnemyRef expiring = PlaceEnemy(700, 500, 20);
    expiring->Duration = 10;
    // Twenty ms passes the 10 ms lifetime, so the next update expires it.
    Frame(20);
    TGameWorld::ActiveMode(TGameWorld::FREEZEMODE);
    // Freeze with a pause: contact still costs life and expiry still removes, but the update hook
    // is skipped.
    TEnemy::Pause("ALL");
    TEnemy::UpdateAll();
    EXPECT_EQ(touching->Life, 9);
    EXPECT_FALSE(expiring->Link.InList());
    EXPECT_EQ(g_updates, 0);

    TGameWorld::DisableMode(TGameWorld::FREEZEMODE);  // paused without freeze: nothing runs
    TEnemy::UpdateAll();
    EXPECT_EQ(touching->Life, 9);
    TEnemy::Resume("ALL");
    TEnemy::UpdateAll();
    // Once resumed outside freeze, contact and the update hook run again, once each.
    EXPECT_EQ(touching->Life, 8);
    EXPECT_EQ(g_updates, 1);

    touching->Sprite->Hide();  // a hidden enemy runs no update hook
    TEnemy::UpdateAll();
    EXPECT_EQ(g_updates, 1);
}

TEST_F(Enemies, ResumeShiftsLifetimesAndEffectsByThePausedSpan)
{
    EnemyRef enemy = PlaceEnemy(100, 100, 20);
    FxRef move = enemy->Sprite->Fx_Move(100, 0, 0, -1, 0);
    // DurationTimer holds the birth time that Resume shifts.
    const int32_t born = enemy->DurationTimer;
    Frame(100);
    TEnemy::Pause("ALL");
    // PauseTimer keeps the time of the first pause, and the running effect is marked paused.
    const int32_t pausedAt = TEnemy::PauseTimer;
    EXPECT_EQ(pausedAt, TGlobalTimer::_Time_);
    EXPECT_NE(move->pause, 0);
    Frame(300);
    TEnemy::Pause("ALL");  // a second pause keeps the first time
    EXPECT_EQ(TEnemy::PauseTimer, pausedAt);
    Frame(200);
    TEnemy::Resume("ALL");
    EXPECT_EQ(TEnemy::PauseTimer, 0);
    // 300 + 200 ms passed since the first pause, so the birth time moves on by 500 ms and
    // PauseTimer goes back to 0.
    EXPECT_EQ(enemy->DurationTimer, born + 500);
    EXPECT_EQ(move->pause, 0);
    TEnemy::Resume("ALL");  // unmatched: no shift
    EXPECT_EQ(enemy->DurationTimer, born + 500);
}

TEST_F(Enemies, ListMovesAndTheEnds)
{
    // Placed in the order a, b, c, they run first to last in that order.
    EnemyRef a = PlaceEnemy(0, 0, 1), b = PlaceEnemy(0, 0, 1), c = PlaceEnemy(0, 0, 1);
    EXPECT_EQ(TEnemy::First(), a);
    EXPECT_EQ(TEnemy::Last(), c);
    // GoFront and GoLast return the enemy they moved.
    EXPECT_EQ(c->GoFront(), c);
    EXPECT_EQ(a->GoLast(), a);
    EXPECT_EQ(Live(), (std::vector<EnemyRef>{c, b, a}));
    b->Remove();
    // Remove also removes the enemy's sprite.
    EXPECT_NE(b->Sprite->Removed(), 0);
    b->GoFront();  // an enemy off the list stays off it
    EXPECT_EQ(Live(), (std::vector<EnemyRef>{c, a}));
    TEnemy::RemoveAll();
    EXPECT_TRUE(TEnemy::Enemies.IsEmpty());
    EXPECT_EQ(TEnemy::First(), nullptr);
    // RemoveAll removes the sprites too.
    EXPECT_NE(a->Sprite->Removed(), 0);
}

TEST_F(Enemies, SetSpeedSteersARunningDrift)
{
    EnemyRef e = TEnemy::CreateBubble(100, 100, TINY, 60, 0, 1.0f);
    // Speed keeps the truncated 200, while the running MOVE effect gets the exact 200.7 split by
    // the 60 degree heading, about 100.35 and 173.81.
    e->SetSpeed(200.7f);
    EXPECT_EQ(e->Speed, 200);
    FxRef move = Effect(e->Sprite, FxKeyword::MOVE);
    EXPECT_NEAR(move->a, 200.7 * std::cos(60 * M_PI / 180), 1e-3);
    EXPECT_NEAR(move->b, 200.7 * std::sin(60 * M_PI / 180), 1e-3);
}

TEST_F(Enemies, TheToxicConversionTurnsEachSizeIntoItsCountOfToxicBubbles)
{
    const struct {
        EnemyRef* type;
        size_t toxic;
    } cases[] = {{&BIG, 4}, {&MEDIUM, 3}, {&SMALL, 2}, {&TINY, 1}, {&KRALL, 0}, {&TOXICHOLE, 0}};
    for (const auto& c : cases) {
        TEnemy::RemoveAll();
        EnemyRef old = TEnemy::CreateBubble(400, 300, *c.type, 0, 0, 1.0f);
        // The position off the whole pixel checks that the toxic bubbles start near the old
        // sprite's exact place.
        old->Sprite->Position(400.5f, 300.5f);
        Frame();
        const size_t spritesBefore = Layer(3)->_EntityList.Count();
        // Returns the number of toxic bubbles made: 4, 3, 2 and 1 from BIG down to TINY, and none
        // for KRALL and TOXICHOLE.
        const int32_t n = TEnemy::SpawnToxicBubbles();
        EXPECT_EQ(static_cast<size_t>(n), c.toxic);
        // Each call sets AttackTimer 1000 ms ahead.
        EXPECT_EQ(AttackTimer, TGlobalTimer::_Time_ + 1000);
        // The old enemy leaves the list in every case.
        EXPECT_FALSE(old->Link.InList());
        for (const EnemyRef& t : Live()) {
            EXPECT_TRUE(t->IsA(TOXIC));
            EXPECT_LE(std::abs(t->Sprite->_X - 400.5f), 10.0f);
            EXPECT_LE(std::abs(t->Sprite->_Y - 300.5f), 10.0f);
        }
        if (c.toxic == 0) {
            EXPECT_EQ(old->Sprite->Removed(), 0);  // left on the screen, no longer in play
            EXPECT_EQ(Layer(3)->_EntityList.Count(), spritesBefore);
        } else {
            EXPECT_NE(old->Sprite->Removed(), 0);
            // The toxic bubbles and the morph picture replace the old sprite.
            EXPECT_EQ(Layer(3)->_EntityList.Count(), spritesBefore - 1 + c.toxic + 1);
        }
    }
}

TEST_F(Enemies, TheVillainsDeathKillsEveryEnemyWithoutEmptyingTheSharedSplits)
{
    PlayerRef hero = PlaceHero(900, 700, 10);
    TEnemy::CreateBubble(100, 100, BIG, 0, 0, 1.0f);
    TEnemy::CreateBubble(300, 100, MEDIUM, 0, 0, 1.0f);
    TEnemy::CreateBubble(500, 100, KRALLBULLET, 90, 0, 1.0f);
    // The list empties without spawning children, yet BIG and MEDIUM keep both entries of their
    // shared Splits.
    TEnemy::KillAllUnsplit(hero);
    EXPECT_TRUE(TEnemy::Enemies.IsEmpty());  // no children
    ASSERT_EQ(BIG->Splits->size(), 2u);
    EXPECT_EQ(MEDIUM->Splits->size(), 2u);

    // A BIG bubble of a later level still splits.
    EnemyRef big = TEnemy::CreateBubble(100, 100, BIG, 0, 0, 1.0f);
    // A later BIG still yields its two children from Kill.
    EXPECT_EQ(big->Kill(hero, 0).size(), 2u);
}

}  // namespace
