// The bouncing gun: the launch, a hit that turns the shot back with the bounce sound, the wall
// reflection with the wall sound, and the burst into a blue spot and five motes at two seconds.
#include <gtest/gtest.h>

#include <cmath>

#include "game/play/angles.h"
#include "weapon_fixture.h"

namespace {

using testing_support::GunTest;

class Bouncing : public GunTest<TWeaponKindId::Bouncing> {
protected:
    static FxRef Move(const BulletRef& shot) { return shot->Sprite->Fx_Find(FxKeyword::MOVE); }
};

TEST_F(Bouncing, AShotLeavesAheadOfTheHeroSmallAndAt500PxPerSecond)
{
    hero->Sprite->ImageRotation(90);  // facing right
    hero->Sprite->Rotation(90);
    const BulletRef shot = FireOne();
    EXPECT_EQ(gun->Duration, 9000);
    EXPECT_EQ(shot->HitMode, TBullet::PIERCE | TBullet::BOUNCE);
    EXPECT_NEAR(shot->Sprite->_X, 512 + 35, 0.001f);
    EXPECT_NEAR(shot->Sprite->_Y, 384, 0.001f);
    EXPECT_NEAR(shot->Sprite->_ScaleX, 0.2f, 0.001f);
    EXPECT_EQ(shot->Sprite->_Angle, 90.0f);
    EXPECT_NEAR(Move(shot)->a, 500, 0.001f);
    EXPECT_NEAR(Move(shot)->b, 0, 0.001f);
    EXPECT_EQ(Plays(BlueShoot), 1);
    Play(500);
    EXPECT_EQ(shot->Sprite->_ScaleX, 1.0f);
}

TEST_F(Bouncing, AHitScoresHurtsPlaysTheBounceAndSendsTheShotBack)
{
    const EnemyRef enemy = PlaceEnemy(512, 300, 10);
    enemy->HitSound = TestSound();
    Frame();
    const BulletRef shot = FireOne();  // flies up toward the enemy
    const int32_t score = Score();
    for (int32_t i = 0; i < 20 && enemy->Life == 10; ++i) GameFrame();
    EXPECT_EQ(Score() - score, 10);
    EXPECT_EQ(enemy->Life, 9);
    EXPECT_EQ(Plays(BounceSound), 1);
    EXPECT_EQ(Plays(enemy->HitSound), 0);
    EXPECT_FALSE(shot->SpriteLeaving());  // hits never use it up
    const FxRef move = Move(shot);
    EXPECT_NEAR(std::hypot(move->a, move->b), 500, 1.0f);
    const double bearing = ATan2Deg(move->b, move->a);  // was -90 (up)
    EXPECT_GE(bearing, 85 - 0.5);
    EXPECT_LE(bearing, 95 + 0.5);
    EXPECT_NEAR(shot->Sprite->_Angle, tTHING::WrapAngle(static_cast<float>(std::trunc(bearing))), 1.0f);
    // The flash shows two layers above the hero's.
    EXPECT_EQ(SpritesShowing(4, "BLUEIMPACT"), 1);
    EXPECT_EQ(SpritesShowing(2, "BLUEIMPACT"), 0);
    Frame(210);
    EXPECT_EQ(SpritesShowing(4, "BLUEIMPACT"), 0);
}

TEST_F(Bouncing, AShotAtTheLeftEdgeTurnsWithTheWallSoundAndAFlash)
{
    hero->Sprite->Position(60, 384);
    hero->Sprite->ImageRotation(270);  // facing left
    const BulletRef shot = FireOne();
    for (int32_t i = 0; i < 10 && Move(shot)->a < 0; ++i) GameFrame();
    EXPECT_EQ(shot->Sprite->_X, 7.0f);
    EXPECT_NEAR(Move(shot)->a, 500, 0.001f);
    EXPECT_EQ(Plays(TGameWorld::WallHitSound), 1);
    EXPECT_EQ(Plays(BounceSound), 0);
    EXPECT_EQ(SpritesShowing(4, "BLUEIMPACT"), 1);
    EXPECT_NEAR(shot->Sprite->_Angle, 90.0f, 0.001f);  // the new bearing (0) + 90
}

TEST_F(Bouncing, AfterTwoSecondsTheShotBurstsIntoABlueSpotAndFiveMotes)
{
    hero->Sprite->Position(512, 700);
    const BulletRef shot = FireOne();
    Play(1990);
    EXPECT_FALSE(shot->SpriteRemoved());
    Play(20);
    EXPECT_TRUE(shot->SpriteRemoved());
    std::vector<TSprite*> spots;
    Layer(2)->_EntityList.ForEach([&](const EntityRef& e) {
        auto* s = dynamic_cast<TSprite*>(e.get());
        if (s && !s->ImageFrames.empty() && s->ImageFrames[0]->Name == "BLUESPOTLIGHT") spots.push_back(s);
    });
    ASSERT_EQ(spots.size(), 6u);
    const TSprite& spot = *spots.back();  // the motes were copied to the head, beneath it
    EXPECT_EQ(*spot._RGB, (std::array<int32_t, 3>{0, 0, 255}));
    EXPECT_EQ(spot._Blend, 4);
    for (size_t i = 0; i + 1 < spots.size(); ++i) {
        const TSprite& mote = *spots[i];
        EXPECT_EQ(*mote._RGB, (std::array<int32_t, 3>{255, 255, 255})) << i;
        const FxRef move = mote.Fx_Find(FxKeyword::MOVE);
        ASSERT_NE(move, nullptr);
        EXPECT_NEAR(std::hypot(move->a, move->b), 40, 0.01f) << i;
        EXPECT_LE(mote._ScaleX, 0.3f) << i;
    }
    Frame(710);
    EXPECT_EQ(SpritesShowing(2, "BLUESPOTLIGHT"), 0);
    GameFrame();
    EXPECT_TRUE(Shots(1)->IsEmpty());
}

}  // namespace
