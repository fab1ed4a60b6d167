// The eggs: the stock's size classes and their laying distances, an egg's size, wobble and
// numbers, the burst on contact, the fade at the end of its life, the anchor while thrown back
// and the clearing by the item's remove hook.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "weapon_fixture.h"

namespace {

using testing_support::WeaponTest;

class Eggs : public WeaponTest {
protected:
    ItemRef item;

    void SetUp() override
    {
        WeaponTest::SetUp();
        item = Eat(Kind(TWeaponKindId::Egg));
    }
    void TearDown() override
    {
        item = nullptr;
        WeaponTest::TearDown();
    }
    TEggData::Ref Record() const { return TEggData::Find(item->UID); }
    // Moves the hero dx px right of where it stands and runs the firing pass for the eggs.
    int32_t WalkAndFire(float dx)
    {
        hero->Sprite->Position(hero->Sprite->_X + dx, hero->Sprite->_Y);
        const WeaponDataRef& weapon = item->WeaponData;
        if (weapon->ShootTrigger(hero, weapon) == 0) return 0;
        return weapon->Shoot(hero, hero->Sprite);
    }
    BulletRef LastEgg() const { return Record()->Eggs.Last(); }
};

TEST_F(Eggs, ThePickUpAddsTenAndTheStockPicksClassSpacingAndCost)
{
    EXPECT_EQ(Record()->Count, 10);
    Eat(Kind(TWeaponKindId::Egg));
    EXPECT_EQ(Record()->Count, 20);  // the same record, stock added up

    struct Case {
        int32_t stock;
        float spacing;
        int32_t left, life, damage, points;
        float scale;
    };
    for (const Case& c : {Case{21, 90, 17, 15000, 11, 100, 1.6f}, Case{20, 80, 18, 20000, 8, 80, 1.3f},
                          Case{11, 80, 9, 20000, 8, 80, 1.3f}, Case{10, 60, 9, 25000, 5, 50, 1.0f},
                          Case{1, 60, 0, 25000, 5, 50, 1.0f}}) {
        SCOPED_TRACE(c.stock);
        Record()->Count = c.stock;
        hero->Sprite->Position(512, 384);
        Record()->X = 512;
        EXPECT_EQ(WalkAndFire(c.spacing), 0);  // not farther than the spacing yet
        EXPECT_EQ(Record()->Count, c.stock);
        EXPECT_EQ(WalkAndFire(0.5f), 1);
        EXPECT_EQ(Record()->Count, c.left);
        EXPECT_EQ(Record()->X, hero->Sprite->_X);  // the anchor moves with the laying
        const BulletRef egg = LastEgg();
        EXPECT_EQ(egg->Duration, c.life);
        EXPECT_EQ(egg->Damage, c.damage);
        EXPECT_EQ(egg->Points, c.points);
        EXPECT_NEAR(egg->CollisionRadius, 7 * c.scale, 0.001f);
        EXPECT_EQ(egg->Sprite->_ScaleX, 0.1f);
        Run(1000);
        EXPECT_NEAR(egg->Sprite->_ScaleX, c.scale, 0.001f);
    }
    Record()->Count = 0;
    EXPECT_EQ(WalkAndFire(500), 0);  // an empty stock lays nothing
}

TEST_F(Eggs, AnEggLies10PxBehindTheHeroAndWobblesBehindTheLastOne)
{
    hero->Sprite->ImageRotation(90);  // facing right: the egg lies to the left
    WalkAndFire(70);
    const BulletRef first = LastEgg();
    EXPECT_NEAR(first->Sprite->_X, hero->Sprite->_X - 10, 0.001f);
    EXPECT_NEAR(first->Sprite->_Y, hero->Sprite->_Y, 0.001f);
    EXPECT_EQ(first->Sprite->Rot, 90.0f);
    EXPECT_EQ(Plays(EggCreate), 1);
    ASSERT_EQ(Shots(3)->Count(), 1u);
    EXPECT_EQ(TEggData::Orbit->b, -45.0f);  // the first egg of the run
    Frame(100);  // -500 degrees a second: 50 degrees on
    const float reached = TEggData::Orbit->b;
    WalkAndFire(70);
    EXPECT_EQ(TEggData::Orbit->b, std::trunc(reached - 45));
    Frame(16);
    const FxRef a = first->Sprite->Fx_Find(FxKeyword::ORBIT), b = LastEgg()->Sprite->Fx_Find(FxKeyword::ORBIT);
    EXPECT_NEAR(tTHING::WrapAngle(a->b - b->b), 45, 1.0f);
    EXPECT_NEAR(std::hypot(first->Sprite->_OffsetX, first->Sprite->_OffsetY), 2, 0.01f);
}

TEST_F(Eggs, WhileThrownBackTheAnchorFollowsTheHeroAndNoEggIsLaid)
{
    hero->AnimPaused = 1;
    EXPECT_EQ(WalkAndFire(200), 0);
    EXPECT_EQ(Record()->X, hero->Sprite->_X);
    hero->AnimPaused = 0;
    EXPECT_EQ(WalkAndFire(60), 0);  // counted from where the throw ended
    EXPECT_EQ(WalkAndFire(1), 1);
}

TEST_F(Eggs, AnEnemyBurstsAnEggForItsNumbersAndPuffsAndTheLastFreesTheChannel)
{
    WalkAndFire(70);
    const BulletRef egg = LastEgg();
    Run(1000);
    hero->Sprite->Position(100, 100);  // out of the enemy's reach
    const EnemyRef enemy = PlaceEnemy(egg->Sprite->_X + 10, egg->Sprite->_Y, 5, 20);
    enemy->HitSound = TestSound();
    Frame();
    GameFrame();
    EXPECT_EQ(Score(), 50);
    EXPECT_EQ(enemy->Life, 15);
    EXPECT_NE(Effect(enemy->Sprite, FxKeyword::MOVETO), nullptr);  // pushed away
    EXPECT_EQ(Plays(EggExplode), 1);
    EXPECT_EQ(Plays(enemy->HitSound), 1);
    EXPECT_TRUE(egg->SpriteRemoved());
    EXPECT_TRUE(Record()->Eggs.IsEmpty());
    EXPECT_TRUE(hero->Channel(3)->Items->IsEmpty());
    EXPECT_EQ(Record()->Count, 9);  // the stock waits for the next pick-up
    int32_t puffs = 0;
    for (int32_t n = 3; n <= 5; ++n) puffs += SpritesShowing(n, "EGGMINICLOUD") + SpritesShowing(n, "EGGDOTCLOUD");
    EXPECT_EQ(puffs, 10);
    Run(810);
    puffs = 0;
    for (int32_t n = 3; n <= 5; ++n) puffs += SpritesShowing(n, "EGGMINICLOUD") + SpritesShowing(n, "EGGDOTCLOUD");
    EXPECT_EQ(puffs, 0);
}

TEST_F(Eggs, AnUntouchedEggPalesFadesAndDrawsSevenMotesIn)
{
    WalkAndFire(70);
    WalkAndFire(70);
    const BulletRef first = Record()->Eggs.First();
    Play(24990);
    EXPECT_EQ(Record()->Eggs.Count(), 2u);
    Play(20);  // both lived 25 s: they end together
    EXPECT_TRUE(first->SpriteLeaving());
    EXPECT_TRUE(Record()->Eggs.IsEmpty());
    EXPECT_TRUE(hero->Channel(3)->Items->IsEmpty());
    EXPECT_EQ(SpritesShowing(2, "EGGSPOTLIGHT"), 14);
    Play(500);
    EXPECT_EQ(*first->Sprite->_RGB, (std::array<int32_t, 3>{255, 255, 140}));
    EXPECT_EQ(first->Sprite->_Alpha, 1.0f);
    const EnemyRef enemy = PlaceEnemy(first->Sprite->_X, first->Sprite->_Y, 5, 20);
    Frame();
    GameFrame();
    EXPECT_EQ(enemy->Life, 20);  // a fading egg no longer bursts
    Play(1100);
    EXPECT_TRUE(first->SpriteRemoved());
    EXPECT_EQ(SpritesShowing(2, "EGGSPOTLIGHT"), 0);
}

TEST_F(Eggs, TheRemoveHookTakesEveryEggAtOnceAndDropsTheRecord)
{
    WalkAndFire(70);
    WalkAndFire(70);
    hero->Channel(3)->RemoveAllItems(hero);
    EXPECT_EQ(TEggData::Find(item->UID), nullptr);
    GameFrame();
    EXPECT_TRUE(Shots(3)->IsEmpty());
    EXPECT_EQ(SpritesShowing(2, "EGGSPOTLIGHT"), 0);  // no fade-out motes
}

}  // namespace
