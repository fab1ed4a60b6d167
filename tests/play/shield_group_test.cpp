// The group records and the shield orbit: records found, made and dropped by the kind's UID, the
// orbit's even spacing and its slide after a shield goes, and when a group dissolves.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/play/angles.h"
#include "weapon_fixture.h"

namespace {

using testing_support::WeaponTest;

class ShieldGroups : public WeaponTest {
protected:
    // n shots with sprites on the hero's layer, as a volley makes them.
    static std::vector<BulletRef> Volley(int32_t n)
    {
        std::vector<BulletRef> shots;
        for (int32_t i = 0; i < n; ++i) {
            BulletRef shot = TBullet::New();
            shot->Sprite = TSprite::New();
            shot->Sprite->AttachToLayer(2);
            shots.push_back(shot);
        }
        return shots;
    }
    // The angle entities' directions, head first, against the expected ones.
    static void ExpectAngles(const TShieldData& group, const std::vector<float>& expected)
    {
        std::vector<float> out;
        group.Angles.ForEach([&](const EntityRef& angle) { out.push_back(angle->_Angle); });
        ASSERT_EQ(out.size(), expected.size());
        for (size_t i = 0; i < out.size(); ++i) EXPECT_NEAR(out[i], expected[i], 0.01f) << i;
    }
    // The shot's bearing from the hero, relative to the rotator, in 0 to 360.
    float Place(const TShieldData& group, const BulletRef& shot) const
    {
        const double a = ATan2Deg(shot->Sprite->_Y - hero->Sprite->_Y, shot->Sprite->_X - hero->Sprite->_X);
        return tTHING::WrapAngle(static_cast<float>(a) - group.Rotator->_Angle);
    }
};

TEST_F(ShieldGroups, RecordsAreFoundMadeAndDroppedByTheKindsUid)
{
    const ItemRef yellow = TYellowShieldWeapon::MasterItem->Copy();
    EXPECT_EQ(TShieldData::Get(yellow, nullptr, 0), nullptr);  // no emitter: nothing is made
    EXPECT_TRUE(TShieldData::DataList.IsEmpty());

    const TShieldData::Ref group = TShieldData::Get(yellow, hero->Sprite, -250);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->UID, TYellowShieldWeapon::MasterItem->UID);
    // Any other copy of the kind finds the same record, whatever emitter and speed it brings.
    EXPECT_EQ(TShieldData::Get(TYellowShieldWeapon::MasterItem->Copy(), TSprite::New(), 999), group);
    EXPECT_EQ(TShieldData::Get(yellow, nullptr, 0), group);
    EXPECT_EQ(TShieldData::Find(yellow->UID), group);
    EXPECT_EQ(TShieldData::Find(""), nullptr);

    const TShieldData::Ref dark = TShieldData::Get(TDarkShieldWeapon::MasterItem, hero->Sprite, -150);
    EXPECT_NE(dark, group);
    EXPECT_EQ(TShieldData::DataList.Count(), 2u);
    EXPECT_EQ(TShieldData::DataList.First(), group);  // creation order

    group->TGroupRecord::Remove();
    EXPECT_EQ(TShieldData::Find(yellow->UID), nullptr);
    EXPECT_EQ(TShieldData::Find(TDarkShieldWeapon::MasterItem->UID), dark);
    group->TGroupRecord::Remove();  // a second time changes nothing
    EXPECT_EQ(TShieldData::DataList.Count(), 1u);
}

TEST_F(ShieldGroups, ThreeShieldsSpreadToThirdsAndTwoSlideToHalvesIn100Ms)
{
    const TShieldData::Ref group = TShieldData::Get(TYellowShieldWeapon::MasterItem, hero->Sprite, -250);
    const std::vector<BulletRef> shots = Volley(3);
    group->AddGroup(shots, 64, -250);
    group->OrderShields();
    EXPECT_EQ(group->Count(), 3);
    Run(120);
    // The newest angle entity is at the head and takes 0; a turn to an angle ends one degree
    // beyond it in the turn's direction (the engine's rotate-to).
    ExpectAngles(*group, {0, 121, 239});
    Frame();  // the shields follow their targets one pass behind
    for (int32_t k = 0; k < 3; ++k) {
        EXPECT_NEAR(shots[static_cast<size_t>(k)]->Sprite->GetDistance(*hero->Sprite), 64.0f, 0.01f) << k;
        EXPECT_NEAR(Place(*group, shots[static_cast<size_t>(k)]), (std::vector<float>{239, 121, 0}[static_cast<size_t>(k)] + 250 * 0.016f), 0.5f) << k;
    }

    EXPECT_EQ(group->Remove(1), 0);  // the oldest shield goes, two stay
    group->OrderShields();
    EXPECT_EQ(group->Count(), 2);
    EXPECT_EQ(group->Bullets.First(), shots[1]);
    Frame(50);
    // Half-way: the head stays at 0, the other slides from 121 toward 181.
    ExpectAngles(*group, {0, 151});
    Frame(50);
    ExpectAngles(*group, {0, 181});
}

TEST_F(ShieldGroups, OnlyRemoveWithTheFlagDissolvesAnEmptyGroup)
{
    const TShieldData::Ref group = TShieldData::Get(TDarkShieldWeapon::MasterItem, hero->Sprite, -150);
    group->OrderShields();  // no shields: nothing to spread
    group->AddGroup(Volley(1), 128, -150);
    const EntityRef angle = group->Angles.First();
    const EntityRef target = group->Targets.First();
    EXPECT_EQ(group->Remove(0), 0);
    EXPECT_EQ(group->Count(), 0);
    EXPECT_EQ(angle->Removed(), 1);
    EXPECT_EQ(target->Removed(), 1);
    EXPECT_EQ(group->Rotator->Removed(), 0);
    EXPECT_EQ(TShieldData::Find(group->UID), group);

    group->AddGroup(Volley(1), 128, -150);
    EXPECT_EQ(group->Remove(1), 1);
    EXPECT_EQ(group->Rotator->Removed(), 1);
    EXPECT_TRUE(TShieldData::DataList.IsEmpty());
}

TEST_F(ShieldGroups, TheRotatorStandsOnTheHeroAndSpinsAtTheKindsSpeed)
{
    const TShieldData::Ref group = TShieldData::Get(TYellowShieldWeapon::MasterItem, hero->Sprite, -250);
    hero->Sprite->Position(300, 200);
    Run(400);
    EXPECT_EQ(group->Rotator->_X, 300);
    EXPECT_EQ(group->Rotator->_Y, 200);
    EXPECT_NEAR(group->Rotator->_Angle, 360 - 250 * 0.4f, 0.01f);
}

}  // namespace
