// Shots: the circle test, which enemy a shot hits, what a hit costs both sides, pierce, bounce,
// repulse, the wall bounce and the shot's lifetime.
#include <gtest/gtest.h>

#include <cmath>

#include "game/play/angles.h"
#include "play_fixture.h"

namespace {

// Holds one recorded call of an enemy's Die hook.
struct DieCall {
    SpriteDataRef record;
    PlayerRef player;
    int32_t flag = -1;
};
// Death hook calls in call order. SetUp clears it.
std::vector<DieCall> g_deaths;
// Stands in for an enemy's Die hook: it logs its arguments and returns no children.
TEnemyList RecordDeath(const SpriteDataRef& record, const PlayerRef& player, int32_t flag)
{
    g_deaths.push_back({record, player, flag});
    return {};
}

int g_impacts = 0;
AudioRef g_impactSound;
// Counts the weapon's impact hook calls and returns g_impactSound. While that is null, the enemy's
// own hit sound plays.
AudioRef CountImpact(const PlayerRef&, const BulletRef&)
{
    ++g_impacts;
    return g_impactSound;
}

int g_removals = 0;
// A removal hook that keeps the shot's sprite for 100 ms more through AutoRemove.
int32_t FadeOutShot(const PlayerRef&, const BulletRef& shot)
{
    ++g_removals;
    shot->Sprite->Fx_AutoRemove(100);
    return 0;
}
// A removal hook that only counts its calls.
int32_t CountRemoval(const PlayerRef&, const BulletRef&)
{
    ++g_removals;
    return 0;
}

class Shots : public testing_support::PlayTest {
protected:
    void SetUp() override
    {
        PlayTest::SetUp();
        g_deaths.clear();
        g_impacts = 0;
        g_impactSound = nullptr;
        g_removals = 0;
        Frame();  // the placed enemies show
    }
    void TearDown() override
    {
        g_deaths.clear();
        g_impactSound = nullptr;
        PlayTest::TearDown();
    }
};

TEST_F(Shots, HitWhenTheDistanceIsAtMostTheRadiusSum)
{
    EnemyRef enemy = PlaceEnemy(200, 100, 15);
    BulletRef shot = PlaceShot(175, 100, 10, TBullet::PIERCE);
    // The shot's radius 10 plus the enemy's 15 is 25, exactly their distance, so the bound is
    // inclusive.
    EXPECT_EQ(shot->CheckCollision(nullptr), 1);  // exactly 25 apart
    EXPECT_EQ(enemy->Life, 9);
    EXPECT_EQ(enemy->HitCount, 1);

    // 174.99 puts them 25.01 apart, just out of reach.
    shot->Sprite->Position(174.99f, 100);
    EXPECT_EQ(shot->CheckCollision(nullptr), 0);
    // The drawn position counts: an effect offset brings it back in reach.
    shot->Sprite->_OffsetX = 0.5f;
    // With the 0.5 offset the drawn x is 175.49, 24.51 from the enemy.
    shot->Sprite->UpdateDrawnPosition();
    EXPECT_EQ(shot->CheckCollision(nullptr), 1);

    shot->CollisionRadius = 0;  // a shot of radius 0 takes part in nothing
    EXPECT_EQ(shot->CheckCollision(nullptr), 0);
    // Life 8: only the two landed hits cost anything, starting from 10.
    EXPECT_EQ(enemy->Life, 8);
}

TEST_F(Shots, OnlyTheEnemyNearestTheListHeadIsHitInAFrame)
{
    EnemyRef first = PlaceEnemy(100, 100, 20);
    EnemyRef second = PlaceEnemy(105, 100, 20);
    BulletRef shot = PlaceShot(102, 100, 5, TBullet::PIERCE);
    // Both enemies overlap the shot, but one CheckCollision hits only the one nearer the list
    // head. GoFront then turns which one that is.
    shot->CheckCollision(nullptr);
    EXPECT_EQ(first->HitCount, 1);
    EXPECT_EQ(second->HitCount, 0);

    second->GoFront();
    shot->CheckCollision(nullptr);
    EXPECT_EQ(first->HitCount, 1);
    EXPECT_EQ(second->HitCount, 1);
}

TEST_F(Shots, AGrowingOrShrinkingEnemyIsPassedThrough)
{
    EnemyRef bubble = TEnemy::CreateBubble(300, 300, TINY, 0, 0, 1.0f);
    BulletRef shot = PlaceShot(300, 300, 5);
    Frame();
    EXPECT_EQ(shot->CheckCollision(nullptr), 0);  // still growing in
    EXPECT_EQ(bubble->Life, 10);
    // With no delay the grow-in ends at 500 ms, and after that the bubble can be hit.
    Run(500);
    ASSERT_EQ(Effect(bubble->Sprite, FxKeyword::SCALETO), nullptr);
    shot->Sprite->Position(bubble->Sprite->_Xend, bubble->Sprite->_Yend);
    EXPECT_EQ(shot->CheckCollision(nullptr), 1);
    EXPECT_EQ(bubble->Life, 9);
}

TEST_F(Shots, WhatAHitCostsTheShotByHitMode)
{
    struct Case {
        int32_t hitMode, shotLife, enemyDamage;
        bool removed;
        int32_t lifeLeft;
    };
    // The shot loses the enemy's Damage from its Life and is removed at 0 or below: 1-1=0, 3-1=2,
    // 5-999=-994. A PIERCE shot keeps its life.
    const Case cases[] = {
        {0, 1, 1, true, 0},                 // a plain shot is spent
        {0, 3, 1, false, 2},                // a tougher shot loses the enemy's damage
        {TBullet::PIERCE, 1, 1, false, 1},  // a piercing shot costs nothing
        {0, 5, 999, true, -994},
    };
    for (const Case& c : cases) {
        EnemyRef enemy = PlaceEnemy(500, 500, 20);
        enemy->Damage = c.enemyDamage;
        BulletRef shot = PlaceShot(500, 500, 5, c.hitMode);
        shot->Life = c.shotLife;
        EXPECT_EQ(shot->CheckCollision(nullptr), 1);
        EXPECT_EQ(shot->Sprite->Removed() != 0, c.removed) << c.hitMode << " " << c.shotLife;
        EXPECT_EQ(shot->Life, c.lifeLeft);
        if (!c.removed) {
            EXPECT_EQ(shot->CheckCollision(nullptr), 1);  // still in, hits again next frame
            EXPECT_EQ(enemy->HitCount, 2);
        }
        shot->Update(nullptr);  // a removed shot leaves its list at its next frame
        EXPECT_EQ(shot->Link.InList(), !c.removed);
        // The enemy is taken out so the next case's shot meets only its own enemy.
        enemy->Remove();
    }
}

TEST_F(Shots, AKillUnlinksTheEnemyAndHandsOnTheShooterAndTheFastSplitBit)
{
    PlayerRef hero = PlaceHero(900, 700, 10);
    // Three kills across these modes, each worth 5 for the shot and 25 for the enemy: 90 in all.
    for (int32_t hitMode : {0, TBullet::FASTSPLIT, TBullet::FASTSPLIT | TBullet::PIERCE}) {
        g_deaths.clear();
        // Life 1, so every hit kills.
        EnemyRef enemy = PlaceEnemy(100, 100, 20, 1);
        enemy->Die = &RecordDeath;
        BulletRef shot = PlaceShot(100, 100, 5, hitMode);
        EXPECT_EQ(shot->CheckCollision(hero), 1);
        EXPECT_FALSE(enemy->Link.InList());
        EXPECT_EQ(enemy->HitCount, 0);  // a killing shot runs no hit reaction
        ASSERT_EQ(g_deaths.size(), 1u);
        EXPECT_EQ(g_deaths[0].record, enemy);
        EXPECT_EQ(g_deaths[0].player, hero);
        // Die gets only the FASTSPLIT bit of the hit mode: PIERCE is masked off.
        EXPECT_EQ(g_deaths[0].flag, hitMode & TBullet::FASTSPLIT);
        EXPECT_NE(enemy->Sprite->Removed(), 0);  // no death animation: removed at once
    }
    EXPECT_EQ(hero->Score->Value(), 3 * (5 + 25));  // the shot's points and the enemy's
}

TEST_F(Shots, AHarmlessShotLeavesTheEnemyAloneButScores)
{
    PlayerRef hero = PlaceHero(900, 700, 10);
    EnemyRef enemy = PlaceEnemy(100, 100, 20, 1);
    BulletRef shot = PlaceShot(100, 100, 5, TBullet::HARMLESS | TBullet::PIERCE);
    // A HARMLESS shot still reports a collision and adds its own 5 points, but costs the enemy no
    // life and counts no hit.
    EXPECT_EQ(shot->CheckCollision(hero), 1);
    EXPECT_EQ(hero->Score->Value(), 5);
    EXPECT_EQ(enemy->Life, 1);
    EXPECT_EQ(enemy->HitCount, 0);
    EXPECT_TRUE(enemy->Link.InList());
}

TEST_F(Shots, TheImpactSoundOfTheWeaponPlaysInsteadOfTheEnemys)
{
    weapon = TItemData::New();
    weapon->WeaponData = TWeaponData::New();
    weapon->WeaponData->ImpactBullet = &CountImpact;
    EnemyRef enemy = PlaceEnemy(100, 100, 20);
    enemy->HitSound = TestSound();
    BulletRef shot = PlaceShot(100, 100, 5, TBullet::PIERCE);
    // While the impact hook returns null, the enemy's HitSound plays. Once it returns a sound,
    // that sound plays instead and the enemy's count stays at 1.
    shot->CheckCollision(nullptr);
    EXPECT_EQ(g_impacts, 1);
    EXPECT_EQ(Plays(enemy->HitSound), 1);

    g_impactSound = TestSound();
    shot->CheckCollision(nullptr);
    EXPECT_EQ(Plays(g_impactSound), 1);
    EXPECT_EQ(Plays(enemy->HitSound), 1);
}

TEST_F(Shots, RepulseKeepsThePushNearTheQuadrantsDiagonal)
{
    const std::pair<int32_t, int32_t> cases[] = {
        {0, 25}, {80, 85}, {50, 60}, {45, 55}, {15, 25}, {75, 85}, {-10, -5}, {-100, -95}, {179, 175}, {-180, -155},
    };
    // Each pair is a heading in and the push heading RepulseAngle returns, with cases from all
    // four quadrants and both ends near ±180.
    for (const auto& [in, out] : cases) EXPECT_EQ(TBullet::RepulseAngle(in), out) << in;
}

TEST_F(Shots, ARepulsingShotPushesTheEnemy100PixelsIn600Ms)
{
    EnemyRef enemy = PlaceEnemy(200, 100, 40);
    // The centres are 100 apart and the radii 80 + 40 = 120, so the shot hits.
    BulletRef shot = PlaceShot(100, 100, 80, TBullet::PIERCE | TBullet::REPULSE);
    EXPECT_EQ(shot->CheckCollision(nullptr), 1);
    EXPECT_EQ(enemy->Life, 9);  // with bit 4 clear it still does damage
    shot->Sprite->Remove();
    Run(600);
    // After 600 ms and one more frame the push is done: 100 px along 25 degrees, about (+90.6,
    // +42.3).
    Frame();
    // Heading 0 lies 45 from the diagonal: turned to 15, then 10 on.
    EXPECT_NEAR(enemy->Sprite->_X, 200 + 100 * CosDeg(25), 0.01);
    EXPECT_NEAR(enemy->Sprite->_Y, 100 + 100 * SinDeg(25), 0.01);
}

TEST_F(Shots, ABouncingShotTurnsBackFromTheEnemyAtItsSpeed)
{
    EnemyRef enemy = PlaceEnemy(100, 100, 20);
    BulletRef shot = PlaceShot(100, 100, 5, TBullet::BOUNCE | TBullet::PIERCE);
    FxRef old = shot->Sprite->Fx_Move(300.7f, 400.9f, 0, -1, 0);
    EXPECT_EQ(shot->CheckCollision(nullptr), 1);
    FxRef now = Effect(shot->Sprite, FxKeyword::MOVE);
    ASSERT_NE(now, old);
    // The old move is replaced, not added to, so exactly one effect remains.
    EXPECT_EQ(shot->Sprite->_EffectList.Count(), 1u);
    const double a = shot->Sprite->_Angle;
    // The incoming move points at atan2(400.9, 300.7) ≈ 53.13, so the way back is ≈ 233.13. The
    // new angle must be a whole degree between 228 and 238.
    const double back = ATan2Deg(400.9, 300.7) + 180;
    EXPECT_GE(a, std::trunc(back - 5) - 1e-3);
    EXPECT_LE(a, std::trunc(back + 5) + 1e-3);
    EXPECT_EQ(a, std::trunc(a));
    EXPECT_NEAR(now->a, 500 * CosDeg(a), 1e-3);  // the speed of the truncated 300, 400
    EXPECT_NEAR(now->b, 500 * SinDeg(a), 1e-3);
    EXPECT_EQ(now->stop, tTHING_FX::NEVER);

    shot->Sprite->Fx_Clear("ALL");  // nothing to turn: the hit is reported as none
    EXPECT_EQ(shot->CheckCollision(nullptr), 0);
    // The enemy still counts the hit, though the shot reports 0.
    EXPECT_EQ(enemy->HitCount, 2);
}

TEST_F(Shots, TheWallBounceReflectsOnlyTheAxisThatLeftTheField)
{
    SpriteRef s = TSprite::New();
    FxRef move = s->Fx_Move(-100, -30, 0, -1, 0);
    s->Position(-5, 50);
    // x is past the left edge. It is clamped to the margin 10, only a flips (to 100), and the
    // angle is set to the new heading + 90.
    EXPECT_EQ(TBullet::CheckWallBounce(s, 10), 1);
    EXPECT_EQ(s->_X, 10);
    EXPECT_EQ(s->_Y, 50);
    EXPECT_EQ(move->a, 100);
    EXPECT_EQ(move->b, -30);
    EXPECT_NEAR(s->_Angle, ATan2Deg(-30, 100) + 90, 1e-4);

    s->Position(1020, 770);
    // Both axes are out. The sprite is clamped to 1024-10 and 768-10, and both a and b flip.
    EXPECT_EQ(TBullet::CheckWallBounce(s, 10), 1);
    EXPECT_EQ(s->_X, 1014);
    EXPECT_EQ(s->_Y, 758);
    EXPECT_EQ(move->a, -100);
    EXPECT_EQ(move->b, 30);

    // Exactly on the margin is not out: only a position beyond it bounces.
    s->Position(500, 10);  // on the margin: no bounce
    EXPECT_EQ(TBullet::CheckWallBounce(s, 10), 0);
    EXPECT_EQ(move->b, 30);
    s->Fx_Clear("ALL");
    s->Position(-50, -50);
    // Without a move effect nothing is reflected and the position stays, even far outside.
    EXPECT_EQ(TBullet::CheckWallBounce(s, 10), 0);
    EXPECT_EQ(s->_X, -50);
}

TEST_F(Shots, ABouncingShotRunsItsImpactAndTheWallSoundOffAnEdge)
{
    weapon = TItemData::New();
    weapon->WeaponData = TWeaponData::New();
    weapon->WeaponData->ImpactBullet = &CountImpact;
    g_impactSound = TestSound();
    TGameWorld::WallHitSound = TestSound();
    // Radius 6.9 gives a 6 px margin, so the shot at x 3 moving left bounces to 6. Its impact hook
    // runs, but the wall sound plays in place of the hook's sound.
    BulletRef shot = PlaceShot(3, 300, 6.9f, TBullet::BOUNCE);
    shot->Sprite->Fx_Move(-50, 0, 0, -1, 0);
    shot->Update(nullptr);
    EXPECT_EQ(shot->Sprite->_X, 6);  // the margin is the radius cut to whole pixels
    EXPECT_EQ(g_impacts, 1);
    EXPECT_EQ(Plays(g_impactSound), 0);
    EXPECT_EQ(Plays(TGameWorld::WallHitSound), 1);
    // The global wall sound is reset so it doesn't leak into later tests.
    TGameWorld::WallHitSound = nullptr;
}

TEST_F(Shots, AShotLivesThroughTheLastMillisecondOfItsLifetime)
{
    weapon = TItemData::New();
    weapon->WeaponData = TWeaponData::New();
    weapon->WeaponData->RemoveBullet = &CountRemoval;
    BulletRef shot = PlaceShot(500, 500, 5);
    shot->Duration = 100;
    shot->DurationTimer = TGlobalTimer::_Time_;
    // At exactly 100 ms of a 100 ms duration the shot still lives. One ms later the removal hook
    // runs once and Duration drops to 0.
    Frame(100);
    shot->Update(nullptr);
    EXPECT_EQ(shot->Duration, 100);
    EXPECT_EQ(shot->Sprite->Removed(), 0);
    Frame(1);
    shot->Update(nullptr);
    EXPECT_EQ(shot->Duration, 0);
    EXPECT_EQ(g_removals, 1);
    EXPECT_NE(shot->Sprite->Removed(), 0);
    EXPECT_TRUE(shot->Link.InList());  // unlinked by its next frame
    shot->Update(nullptr);
    EXPECT_FALSE(shot->Link.InList());
    // The frame that unlinks the shot does not run the removal hook again.
    EXPECT_EQ(g_removals, 1);
}

TEST_F(Shots, ARemovalHookMayAnimateTheShotOutOnceAndItHitsNothingMeanwhile)
{
    weapon = TItemData::New();
    weapon->WeaponData = TWeaponData::New();
    weapon->WeaponData->RemoveBullet = &FadeOutShot;
    BulletRef shot = PlaceShot(500, 500, 5);
    EnemyRef enemy = PlaceEnemy(500, 500, 10);
    PlayerRef hero = PlaceHero(100, 100, 25);
    Frame();
    // The hook starts a 100 ms AutoRemove, so the first RemoveBullet leaves the sprite in place.
    shot->RemoveBullet(hero);
    EXPECT_EQ(shot->Sprite->Removed(), 0);  // on its way out
    // A second RemoveBullet on a shot already leaving runs no hook.
    shot->RemoveBullet(hero);
    EXPECT_EQ(g_removals, 1);
    // The leaving shot overlaps the enemy at 500, 500, yet neither damages it nor scores.
    shot->Update(hero);
    EXPECT_EQ(enemy->Life, 10);
    EXPECT_EQ(hero->Score->Value(), 0);
    EXPECT_EQ(g_removals, 1);
    // 110 ms covers the hook's 100 ms AutoRemove.
    Run(110);
    EXPECT_NE(shot->Sprite->Removed(), 0);
}

TEST_F(Shots, ACopyTakesTheTemplatesFightDataAndItemButNoSprite)
{
    // Hit mode 17 and radius 7 on the template check that both carry over to the copy.
    BulletRef master = PlaceShot(10, 10, 7, 17);
    master->Reduction = std::make_shared<std::vector<float>>(std::vector<float>{0.5f});
    master->HitCount = 2;
    Frame(50);
    BulletRef copy = master->Copy();
    EXPECT_EQ(copy->HitMode, 17);
    EXPECT_EQ(copy->CollisionRadius, 7);
    EXPECT_EQ(copy->HitCount, 2);
    EXPECT_EQ(copy->Reduction, master->Reduction);  // shared, not copied
    EXPECT_EQ(copy->Item.Get(), weapon);
    EXPECT_EQ(copy->UID(), weapon->UID);
    EXPECT_EQ(copy->Sprite, nullptr);
    EXPECT_FALSE(copy->Link.InList());
    // The copy restarts its duration timer when it is made, 50 ms after the template's.
    EXPECT_EQ(copy->DurationTimer, TGlobalTimer::_Time_);
    EXPECT_NE(master->DurationTimer, copy->DurationTimer);
}

}  // namespace
