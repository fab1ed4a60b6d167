// The seeker gun: which target each shot turns toward, the fallback points kept for ten shots and
// alive across scene resets, the straight start and the turn, the wrap zone, the squash on a hit,
// the shrink at the end and the kind's record.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/play/angles.h"
#include "weapon_fixture.h"

namespace {

using testing_support::WeaponTest;

class Seekers : public WeaponTest {
protected:
    ItemRef seeker;

    void SetUp() override
    {
        WeaponTest::SetUp();
        seeker = Eat(Kind(TWeaponKindId::Glimo));
    }
    void TearDown() override
    {
        seeker = nullptr;
        WeaponTest::TearDown();
    }

    // A shown enemy at (x, y) far from the hero.
    EnemyRef Shown(float x, float y)
    {
        EnemyRef enemy = PlaceEnemy(x, y, 10);
        Frame();
        return enemy;
    }
    TGlimoData::Ref Record() const { return TGlimoData::Get(seeker); }
    static EntityRef TargetOf(const BulletRef& shot)
    {
        FxRef face = shot->Sprite->Fx_Find(FxKeyword::FACEOBJECT);
        return face ? face->Target() : nullptr;
    }
    static int32_t FallbackIndex(const EntityRef& target)
    {
        for (int32_t i = 0; i < 8; ++i) {
            if (TGlimoData::TargetIndex[static_cast<size_t>(i)] == target) return i;
        }
        return -1;
    }
    BulletRef FireOne()
    {
        Frame(200);  // past the interval
        Fire(seeker);
        return Shots(1)->Last();
    }
};

TEST_F(Seekers, ShotsTakeTheVisibleEnemiesInTurnAndMoveThemToTheEnd)
{
    const EnemyRef hidden = Shown(100, 100);
    const EnemyRef e1 = Shown(200, 100), e2 = Shown(300, 100), e3 = Shown(400, 100);
    const EnemyRef other = Shown(500, 100);
    hidden->Sprite->Hide();
    const TGlimoData::Ref record = Record();
    EXPECT_EQ(record->GetTarget(), e1->Sprite);
    EXPECT_EQ(record->GetTarget(), e2->Sprite);
    EXPECT_EQ(record->GetTarget(), e3->Sprite);
    EXPECT_EQ(TEnemy::Enemies.ToVector(), (std::vector<EnemyRef>{hidden, other, e1, e2, e3}));
    EXPECT_EQ(record->Counter, 0);  // no fallback drawn while enemies show
    EXPECT_EQ(TargetOf(FireOne()), other->Sprite);
}

TEST_F(Seekers, WithoutAVisibleEnemyAFallbackPointServesTenShots)
{
    Shown(100, 100)->Sprite->Hide();  // hidden enemies are never chosen
    const TGlimoData::Ref record = Record();
    const EntityRef first = record->GetTarget();
    const int32_t index = FallbackIndex(first);
    ASSERT_GE(index, 0);
    EXPECT_EQ(index, record->Target);
    for (int32_t shot = 2; shot <= 10; ++shot) EXPECT_EQ(record->GetTarget(), first) << shot;
    EXPECT_EQ(record->Counter, 0);
    // The eleventh draws anew; over a few draws every point can come up.
    std::vector<bool> drawn(8, false);
    drawn[static_cast<size_t>(index)] = true;
    for (int32_t round = 0; round < 60; ++round) {
        const EntityRef point = record->GetTarget();
        EXPECT_EQ(record->Counter, 9);
        drawn[static_cast<size_t>(FallbackIndex(point))] = true;
        for (int32_t shot = 2; shot <= 10; ++shot) record->GetTarget();
    }
    EXPECT_EQ(drawn, std::vector<bool>(8, true));
}

TEST_F(Seekers, TheFallbackPointsLieAtTheCornersAndEdgeMiddles)
{
    const float places[8][2] = {{0, 0}, {512, 0}, {1024, 0}, {0, 384}, {1024, 384}, {0, 768}, {512, 768}, {1024, 768}};
    for (size_t i = 0; i < 8; ++i) {
        const EntityRef& point = TGlimoData::TargetIndex[i];
        EXPECT_EQ(point->_X, places[i][0]) << i;
        EXPECT_EQ(point->_Y, places[i][1]) << i;
        EXPECT_EQ(point->_Visible, 0) << i;
    }
}

// Every game (and the intro and menus before it) ends with a scene reset that removes every
// entity; the seekers of the next game must still turn toward their fallback points.
TEST_F(Seekers, FallbackPointsStillTurnTheShotsAfterScenesWereReset)
{
    for (int32_t game = 1; game <= 2; ++game) {
        SCOPED_TRACE(game);
        tLAYER::RemoveAllEntity();
        hero->Sprite->AttachToLayer(2);
        hero->Sprite->Show();
        const BulletRef shot = FireOne();
        const EntityRef target = TargetOf(shot);
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->Removed(), 0);
        EXPECT_GE(FallbackIndex(target), 0);
        Play(600);
        EXPECT_NE(shot->Sprite->Fx_Find(FxKeyword::FACEOBJECT), nullptr);  // still turning
        TGlimoData::Get(seeker)->Counter = 0;  // the next game draws afresh
    }
}

TEST_F(Seekers, AShotFliesStraightFor400MsThenBendsTowardItsTarget)
{
    const EnemyRef enemy = Shown(900, 384);  // to the right; the hero faces up
    const BulletRef shot = FireOne();
    ASSERT_EQ(TargetOf(shot), enemy->Sprite);
    EXPECT_NEAR(shot->Sprite->_X, 512, 0.001f);
    EXPECT_NEAR(shot->Sprite->_Y, 384 - 35, 0.001f);
    const int32_t lag = static_cast<int32_t>(std::lround(shot->Sprite->Fx_Find(FxKeyword::FACEOBJECT)->a * 10));
    EXPECT_GE(lag, 3);
    EXPECT_LE(lag, 5);
    Run(390);
    EXPECT_NEAR(shot->Sprite->_X, 512, 0.001f);  // straight up at 300 px/s
    EXPECT_NEAR(shot->Sprite->_Y, 384 - 35 - 300 * 0.39f, 0.5f);
    EXPECT_EQ(shot->Sprite->Rot, 0.0f);
    Run(300);
    EXPECT_GT(shot->Sprite->Rot, 10.0f);  // turning clockwise, toward the enemy
    EXPECT_LT(shot->Sprite->Rot, 180.0f);
    EXPECT_GT(shot->Sprite->_X, 512.5f);
    EXPECT_EQ(shot->Sprite->_Angle, shot->Sprite->Rot);
    // The wobble: the width stays, the height swings between 0.8 and 1.5.
    EXPECT_EQ(shot->Sprite->_ScaleX, 1.0f);
    EXPECT_GE(shot->Sprite->_ScaleY, 0.8f);
    EXPECT_LE(shot->Sprite->_ScaleY, 1.5f);
}

TEST_F(Seekers, AShotWrapsSevenPixelsBeyondEachEdge)
{
    struct Case {
        float rot, x, y, wantX, wantY;
    };
    // One 16 ms frame at 300 px/s is 4.8 px.
    for (const Case& c : {Case{90, 1032 - 4.8f, 300, -6, 300}, Case{0, 300, -8 + 4.8f, 300, 774},
                          Case{270, -7.5f + 4.8f, 300, 1030.5f, 300}}) {
        hero->Sprite->ImageRotation(c.rot);
        hero->Sprite->Rotation(c.rot);
        const BulletRef shot = FireOne();
        shot->Sprite->Position(c.x, c.y);
        Frame(16);
        EXPECT_NEAR(shot->Sprite->_X, c.wantX, 0.01f) << c.rot;
        EXPECT_NEAR(shot->Sprite->_Y, c.wantY, 0.01f) << c.rot;
    }
}

TEST_F(Seekers, AHitScores20AndTakes2LifeAndLeavesASquashForAMoment)
{
    const EnemyRef enemy = Shown(512, 300);
    enemy->HitSound = TestSound();
    const BulletRef shot = FireOne();
    GameFrame();
    shot->Sprite->Position(512, 300);
    const int32_t score = Score();
    GameFrame();
    EXPECT_EQ(Score() - score, 20);
    EXPECT_EQ(enemy->Life, 8);
    EXPECT_EQ(Plays(enemy->HitSound), 1);
    EXPECT_TRUE(shot->SpriteRemoved());
    ASSERT_EQ(SpritesShowing(2, "GLIMOBULLET"), 1);  // the squash, where the hit was
    const float hitX = shot->Sprite->_X, hitY = shot->Sprite->_Y;
    GameFrame(100);
    EXPECT_TRUE(Shots(1)->IsEmpty());
    Layer(2)->_EntityList.ForEach([&](const EntityRef& squash) {
        if (squash == hero->Sprite) return;
        EXPECT_EQ(squash->_X, hitX);
        EXPECT_EQ(squash->_Y, hitY);
        EXPECT_NEAR(squash->_ScaleX, 1.5f, 0.01f);
        EXPECT_NEAR(squash->_Alpha, 0.6f, 0.01f);
    });
    Frame(110);
    EXPECT_EQ(SpritesShowing(2, "GLIMOBULLET"), 0);
}

TEST_F(Seekers, AShotShrinksAwayAfterFourSeconds)
{
    const BulletRef shot = FireOne();
    Play(3990);
    EXPECT_FALSE(shot->SpriteLeaving());
    Play(30);
    EXPECT_TRUE(shot->SpriteLeaving());
    Play(220);
    EXPECT_TRUE(shot->SpriteRemoved());
    EXPECT_TRUE(Shots(1)->IsEmpty());
    EXPECT_EQ(SpritesShowing(2, "GLIMOBULLET"), 0);
}

TEST_F(Seekers, TheRecordGoesWhenTheItemRunsOutButStaysWhenItIsReplaced)
{
    const TGlimoData::Ref record = Record();
    record->Counter = 4;
    hero->EatItem(TBouncingWeapon::MasterItem->Copy());  // replaced: no end hook
    EXPECT_EQ(TGlimoData::Find(seeker->UID), record);
    seeker = Eat(Kind(TWeaponKindId::Glimo));
    Play(7990);
    EXPECT_EQ(TGlimoData::Find(seeker->UID), record);
    Play(30);  // 8000 ms held
    EXPECT_TRUE(hero->Channel(1)->Items->IsEmpty());
    EXPECT_EQ(TGlimoData::Find(seeker->UID), nullptr);
    EXPECT_EQ(Record()->Counter, 0);  // a fresh record on the next shot
}

}  // namespace
