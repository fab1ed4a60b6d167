// The spark gun: a spark that spins and passes over enemies, its explosion at two seconds with
// the strike on the first visible enemy, the ray lengths and turns, everything gone 500 ms later,
// and rays that still show after scene resets.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/graphics/tile.h"
#include "game/play/angles.h"
#include "weapon_fixture.h"

namespace {

using testing_support::GunTest;

class Sparks : public GunTest<TWeaponKindId::Spark> {
protected:
    // The rays on the layer, in the order they were made.
    static std::vector<std::shared_ptr<StageTile>> Rays(int32_t layer)
    {
        std::vector<std::shared_ptr<StageTile>> rays;
        Layer(layer)->_EntityList.ForEach([&](const EntityRef& e) {
            if (auto ray = std::dynamic_pointer_cast<StageTile>(e)) rays.insert(rays.begin(), ray);
        });
        return rays;
    }
    // Explodes a spark at (x, y) now.
    void ExplodeAt(float x, float y)
    {
        const BulletRef spark = FireOne();
        spark->Sprite->Position(x, y);
        spark->RemoveBullet(hero);
    }
};

TEST_F(Sparks, ASparkLeavesSlowlyStartsToSpinAndPassesOverEnemies)
{
    const EnemyRef enemy = PlaceEnemy(512, 300, 10, 20);
    Frame();
    const BulletRef spark = FireOne();
    EXPECT_EQ(spark->CollisionRadius, 0.0f);
    EXPECT_EQ(spark->Sprite->_ScaleX, 0.5f);
    EXPECT_NEAR(spark->Sprite->_Y, 384 - 35, 0.001f);
    const FxRef spin = spark->Sprite->Fx_Find(FxKeyword::ROTATE);
    ASSERT_NE(spin, nullptr);
    EXPECT_LE(std::fabs(spin->a), 100.0f);
    EXPECT_EQ(Plays(SparkShoot), 1);
    Play(1000);
    EXPECT_EQ(enemy->Life, 20);
    EXPECT_EQ(Score(), 0);
    EXPECT_NEAR(std::hypot(spark->Sprite->_X - 512, spark->Sprite->_Y - 349), 200, 40);  // at 200 px/s
}

TEST_F(Sparks, TheFirstRayStrikesTheFirstVisibleEnemyForElevenAndAHundred)
{
    const EnemyRef hidden = PlaceEnemy(100, 100, 10, 30), e2 = PlaceEnemy(400, 200, 10, 30),
                   e3 = PlaceEnemy(700, 200, 10, 30);
    Frame();
    hidden->Sprite->Hide();
    const BulletRef spark = FireOne();
    Play(1990);
    EXPECT_EQ(e2->Life, 30);
    Play(20);
    EXPECT_EQ(hidden->Life, 30);
    EXPECT_EQ(e2->Life, 19);
    EXPECT_EQ(e2->HitCount, 11);
    EXPECT_EQ(e3->Life, 30);
    EXPECT_EQ(Score(), 100);
    EXPECT_EQ(*e2->Sprite->_RGB, (std::array<int32_t, 3>{255, 128, 0}));
    EXPECT_EQ(TEnemy::Enemies.Last(), e2);  // the next spark takes the next enemy
    EXPECT_EQ(Plays(SparkExplode), 1);
    EXPECT_EQ(SpritesShowing(3, "SPARKIMPACT") + SpritesShowing(2, "SPARKIMPACT"), 1);
}

TEST_F(Sparks, RaysRunFromTheBurstTheFirstToTheEnemyTheOthersShortAndTurned)
{
    PlaceEnemy(600, 300, 10, 5);
    Frame();
    ExplodeAt(300, 300);
    EXPECT_TRUE(TEnemy::Enemies.IsEmpty());  // life 5: killed by the strike
    const auto rays = Rays(2);
    ASSERT_EQ(rays.size(), 4u);
    EXPECT_EQ(rays[0]->_TH, 300.0f);  // the distance to the enemy
    EXPECT_NEAR(rays[0]->_X, 450, 0.01f);  // centred half-way along the bearing
    EXPECT_NEAR(rays[0]->_Y, 300, 0.01f);
    EXPECT_NEAR(rays[0]->Rot, 270, 0.01f);  // bearing 0 - 90
    float previous = rays[0]->Rot;
    for (size_t i = 1; i < rays.size(); ++i) {
        EXPECT_GE(rays[i]->_TH, 50.0f) << i;
        EXPECT_LE(rays[i]->_TH, 100.0f) << i;
        const float turn = tTHING::WrapAngle(rays[i]->Rot - previous);
        EXPECT_GE(turn, 50.0f) << i;
        EXPECT_LE(turn, 130.0f) << i;
        EXPECT_LE(std::fabs(rays[i]->_ScaleX), 0.5f) << i;
        EXPECT_EQ(std::fabs(rays[i]->_ScaleY), 1.0f) << i;
        previous = rays[i]->Rot;
    }
}

TEST_F(Sparks, WithoutAVisibleEnemyNothingIsHurtAndTheFirstRayIsOnePixel)
{
    const EnemyRef hidden = PlaceEnemy(600, 300, 10, 5);
    Frame();
    hidden->Sprite->Hide();
    ExplodeAt(300, 300);
    EXPECT_EQ(hidden->Life, 5);
    EXPECT_EQ(Score(), 0);
    EXPECT_EQ(Rays(2)[0]->_TH, 1.0f);
}

TEST_F(Sparks, EverythingIsGone500MsAfterTheExplosionAndRaysShowInLaterGames)
{
    for (int32_t game = 1; game <= 2; ++game) {
        SCOPED_TRACE(game);
        tLAYER::RemoveAllEntity();  // the end of the intro, a menu or a game
        hero->Sprite->AttachToLayer(2);
        hero->Sprite->Show();
        const BulletRef spark = FireOne();
        Play(2010);
        const auto rays = Rays(2);
        ASSERT_EQ(rays.size(), 4u);
        for (const auto& ray : rays) EXPECT_EQ(ray->_Visible, 1);
        EXPECT_EQ(SpritesShowing(2, "SPARKEXPLOSION"), 1);
        Play(500);
        EXPECT_TRUE(Rays(2).empty());
        EXPECT_EQ(SpritesShowing(2, "SPARKEXPLOSION"), 0);
        EXPECT_TRUE(Shots(1)->IsEmpty());
        Frame(600);  // past the interval
    }
}

}  // namespace
