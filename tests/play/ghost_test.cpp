// The ghost companion: firing with the hero in the same frame and only then, its place behind
// the hero or the ghost it replaces, its 25 s life, and a chain left empty by a scene reset
// following the hero of the next pass.
#include <gtest/gtest.h>

#include <cmath>

#include "weapon_fixture.h"

namespace {

using testing_support::GunTest;

class Ghosts : public GunTest<TWeaponKindId::Bouncing> {
protected:
    void SetUp() override
    {
        GunTest::SetUp();
        Hold(true);
    }
    // The left button, as the gun's trigger sees it.
    void Hold(bool held) { gun->WeaponData->ShootTrigger = held ? &TWeaponData::AutoShoot : &TWeaponData::DontShoot; }
    ItemRef EatGhost() { return Eat(Kind(TWeaponKindId::Ghost)); }
    static TGhostData::Ref Record() { return TGhostData::Find(TGhostWeapon::MasterItem->UID); }
    BulletRef Ghost() const { return Shots(5)->First(); }

    // The hero's firing pass: channels 0 to 9, the unpaused items with weapons in order.
    void FirePass()
    {
        for (int32_t i = 0; i < TPlayer::CHANNELS; ++i) {
            const ChannelRef channel = hero->Channel(i);
            if (channel->Paused != 0) continue;
            channel->Items->ForEach([&](const ItemRef& item) {
                const WeaponDataRef& weapon = item->WeaponData;
                if (weapon && weapon->ShootTrigger(hero, weapon) != 0) weapon->Shoot(hero, hero->Sprite);
            });
        }
    }
};

TEST_F(Ghosts, TheGhostFiresTheHerosGunInTheSameFrameFromItsOwnPlace)
{
    const ItemRef ghostItem = EatGhost();
    EXPECT_EQ(hero->Channel(5)->Bullets, Record()->Ghosts);  // the chain is the channel's list
    const BulletRef ghost = Ghost();
    EXPECT_EQ(ghost->CollisionRadius, 0.0f);
    EXPECT_NEAR(ghost->Sprite->_X, 512, 0.001f);  // 90 px behind the hero facing up
    EXPECT_NEAR(ghost->Sprite->_Y, 384 + 90, 0.001f);
    EXPECT_EQ(Plays(GhostAppears), 1);

    FirePass();
    ASSERT_EQ(Shots(1)->Count(), 2u);
    EXPECT_NEAR(Shots(1)->Last()->Sprite->_Y, 384 + 90 - 35, 0.001f);  // 35 px ahead of the ghost
    EXPECT_EQ(ghost->Sprite->_Frame, 1.0f);
    EXPECT_NE(ghost->Sprite->Fx_Find(FxKeyword::ANIMATION), nullptr);
    GameFrame();
    FirePass();  // the gun is not due: neither fires
    EXPECT_EQ(Shots(1)->Count(), 2u);
    Play(150);
    FirePass();
    EXPECT_EQ(Shots(1)->Count(), 4u);
    EXPECT_EQ(Plays(BlueShoot), 4);

    Play(200);  // the shooting frames are over
    EXPECT_EQ(ghost->Sprite->Fx_Find(FxKeyword::ANIMATION), nullptr);
    Hold(false);
    FirePass();
    EXPECT_EQ(Shots(1)->Count(), 4u);
    EXPECT_EQ(ghost->Sprite->Fx_Find(FxKeyword::ANIMATION), nullptr);  // no shooting frames either
    Hold(true);
    hero->Channel(1)->Pause();
    FirePass();
    EXPECT_EQ(Shots(1)->Count(), 4u);
    EXPECT_EQ(ghostItem->WeaponData->NextShootTime, 0);  // the ghost item never fires itself
}

TEST_F(Ghosts, ASecondGhostReplacesTheFirstWithoutTheDestroySound)
{
    EatGhost();
    const BulletRef first = Ghost();
    hero->Sprite->ImageRotation(90);
    hero->Sprite->Rotation(90);
    Play(500);
    EatGhost();
    ASSERT_EQ(Shots(5)->Count(), 1u);
    const BulletRef second = Ghost();
    EXPECT_NE(second, first);
    // Behind the old ghost along its heading, and now following the hero.
    const double h = first->Sprite->Rot - 90.0;
    EXPECT_NEAR(second->Sprite->_X, first->Sprite->_X - 90 * std::cos(h / 57.29577951308232), 0.01);
    EXPECT_NEAR(second->Sprite->_Y, first->Sprite->_Y - 90 * std::sin(h / 57.29577951308232), 0.01);
    EXPECT_EQ(second->Sprite->Fx_Find(FxKeyword::FOLLOWOBJECT)->Target(), hero->Sprite);
    EXPECT_TRUE(first->SpriteLeaving());
    EXPECT_EQ(SpritesShowing(2, "GHOSTSPOTLIGHT"), 6);  // the spot and five motes
    EXPECT_EQ(Plays(GhostDestroy), 0);
    EXPECT_EQ(Plays(GhostAppears), 2);
    EXPECT_EQ(TGhostWeapon::Count(TGhostWeapon::MasterItem), 1);
}

TEST_F(Ghosts, AGhostGrowsInBlinksAndVanishesAfter25Seconds)
{
    EatGhost();
    const BulletRef ghost = Ghost();
    EXPECT_EQ(ghost->Sprite->_ScaleX, 2.0f);
    Play(2000);
    EXPECT_NEAR(ghost->Sprite->_ScaleX, 1.0f, 0.001f);
    EXPECT_NEAR(ghost->Sprite->_Alpha, 0.2f, 0.05f);
    Play(22990);
    EXPECT_EQ(TGhostWeapon::Count(TGhostWeapon::MasterItem), 1);
    Play(20);
    EXPECT_TRUE(ghost->SpriteLeaving());
    EXPECT_EQ(Plays(GhostDestroy), 1);
    EXPECT_TRUE(hero->Channel(5)->Items->IsEmpty());
    EXPECT_EQ(TGhostWeapon::Count(TGhostWeapon::MasterItem), 0);
    EXPECT_EQ(Record(), nullptr);
    Play(210);
    EXPECT_TRUE(ghost->SpriteRemoved());
    EXPECT_EQ(SpritesShowing(2, "GHOSTWALK"), 0);
}

// A pass of the main cycle ends with a scene reset that takes the ghosts without their hooks and
// starts the next one with a new hero; the next ghost must follow that hero.
TEST_F(Ghosts, AChainEmptiedByASceneResetFollowsTheNextPasssHero)
{
    EatGhost();
    tLAYER::RemoveAllEntity();
    GameFrame();  // the ghost's shot leaves the chain with its sprite
    ASSERT_NE(Record(), nullptr);
    EXPECT_TRUE(Record()->Ghosts->IsEmpty());

    TPlayer::Players.Clear();
    hero = PlaceHero(300, 300, 25);
    EatGhost();
    const BulletRef ghost = Ghost();
    EXPECT_EQ(Record()->Emitter, hero->Sprite);
    EXPECT_NEAR(ghost->Sprite->_Y, 300 + 90, 0.001f);
    Play(500);
    ASSERT_NE(ghost->Sprite->Fx_Find(FxKeyword::FOLLOWOBJECT), nullptr);
    EXPECT_LT(ghost->Sprite->_Y, 300 + 90 - 10);  // drawing in on the hero
}

}  // namespace
