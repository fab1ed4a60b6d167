// The yellow and dark shields: one volley per pick-up, the push and the cut on contact, the
// replacement of a volley, the end of the shields' life and the clearing by a skin change.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "weapon_fixture.h"

namespace {

using testing_support::WeaponTest;

class Shields : public WeaponTest {
protected:
    // Both helpers go through the fixture's Eat, so each call hands back the item the hero now
    // holds. A second call gives a second item of the same kind, and it finds the same group
    // record, as the replacement test checks.
    ItemRef EatYellow() { return Eat(Kind(TWeaponKindId::YellowShield)); }
    ItemRef EatDark() { return Eat(Kind(TWeaponKindId::DarkShield)); }

    // The group is keyed by the item's UID and is shared by every item of the kind. It yields null
    // once the group has dissolved, which the end-of-life and skin-hook tests check.
    static TShieldData::Ref GroupOf(const ItemRef& item) { return TShieldData::Find(item->UID); }
    // Counts items held in channel 6, not shots. The replacement test shows faded shots leaving
    // while the item stays, so this can differ from Shots(6)->Count().
    int32_t Held() const { return static_cast<int32_t>(hero->Channel(6)->Items->Count()); }
    // Shields in the channel that are not fading out.
    int32_t Standing() const
    {
        int32_t n = 0;
        // Fading shots stay in the channel for a while (Play(520) clears them), so counting every
        // shot would overstate the live shields right after a replacement or an expiry.
        Shots(6)->ForEach([&](const BulletRef& shot) { n += shot->SpriteLeaving() ? 0 : 1; });
        return n;
    }
};

TEST_F(Shields, OnePickUpGivesOneVolleyOfThreeOnTheKindsOrbit)
{
    const ItemRef yellow = EatYellow();
    EXPECT_EQ(yellow->Channel, 6);
    EXPECT_EQ(yellow->Duration, FOREVER);
    // Fire returns 1 for the volley it made. Later fires do nothing because the shoot hook has
    // been swapped.
    EXPECT_EQ(Fire(yellow), 1);
    EXPECT_EQ(yellow->WeaponData->ShootTrigger, &TWeaponData::DontShoot);  // the one volley is spent
    ASSERT_EQ(Shots(6)->Count(), 3u);
    const TShieldData::Ref group = GroupOf(yellow);
    ASSERT_NE(group, nullptr);
    // Comparing whole vectors checks that the group holds the very shots in the channel and in the
    // same order, not just the same count.
    EXPECT_EQ(group->Bullets.ToVector(), Shots(6)->ToVector());
    const BulletRef first = Shots(6)->First();
    EXPECT_EQ(first->Sprite->_ScaleX, 2.0f);  // double size, shrinking in
    EXPECT_EQ(first->Sprite->ImageFrames[0]->Name, "YELLOWSHIELDBULLET");
    EXPECT_EQ(first->Sprite->_X, -500);  // out of sight until the orbit takes it

    // 2100 ms is long enough for the shrink from 2.0 to 1.0 and the slide onto the 64 px ring to
    // finish. The dark kind uses 128 px, as TwoKindsCircleOnTheirOwnRings checks.
    Play(2100);
    Shots(6)->ForEach([&](const BulletRef& shot) {
        EXPECT_NEAR(shot->Sprite->GetDistance(*hero->Sprite), 64.0f, 0.01f);
        EXPECT_EQ(shot->Sprite->_ScaleX, 1.0f);
    });
}

TEST_F(Shields, AYellowShieldPushesForFivePointsAndADarkOneCutsForFiveLife)
{
    // Each row gives the kind, the enemy's starting life, the points for one contact, the life
    // after that contact, and whether the enemy is pushed (yellow) or cut (dark). A cut takes 5
    // per frame: 12, 7, 2, -3.
    struct Case {
        TWeaponKindId kind;
        int32_t enemyLife, points, lifeAfterOneFrame;
        bool pushed;
    };
    for (const Case& c : {Case{TWeaponKindId::YellowShield, 12, 5, 12, true},
                          Case{TWeaponKindId::DarkShield, 12, 0, 7, false}}) {
        SCOPED_TRACE(WeaponKind(c.kind).Name);
        const ItemRef item = Eat(Kind(c.kind));
        Fire(item);
        // One game frame places the shields, so the enemy can then be set exactly on the first
        // one.
        GameFrame();
        const BulletRef shield = Shots(6)->First();
        const EnemyRef enemy = PlaceEnemy(shield->Sprite->_X, shield->Sprite->_Y, 5, c.enemyLife);
        // The enemy gets a sound of its own so its plays can be counted apart from the repulsion
        // sound. A cut plays it, a push does not.
        enemy->HitSound = TestSound();
        const int32_t score = Score();
        const int32_t repulsions = Plays(BubbleRepulsion);
        // CheckCollision is given the hero as owner and reports 1 for the hit on the enemy placed
        // on the shield.
        EXPECT_EQ(shield->CheckCollision(hero), 1);
        EXPECT_EQ(Score() - score, c.points);
        EXPECT_EQ(enemy->Life, c.lifeAfterOneFrame);
        EXPECT_EQ(Effect(enemy->Sprite, FxKeyword::MOVETO) != nullptr, c.pushed);
        EXPECT_EQ(Plays(BubbleRepulsion) - repulsions, c.pushed ? 1 : 0);
        EXPECT_EQ(Plays(enemy->HitSound), c.pushed ? 0 : 1);
        // A yellow push leaves one spotlight and four impact sparks on layer 2. A dark cut leaves
        // neither.
        EXPECT_EQ(SpritesShowing(2, "YELLOWSHIELDSPOTLIGHT"), c.pushed ? 1 : 0);
        EXPECT_EQ(SpritesShowing(2, "YELLOWSHIELDIMPACT"), c.pushed ? 4 : 0);
        EXPECT_EQ(Shots(6)->Count(), 3u);  // a shield is never used up
        if (!c.pushed) {
            // Life 12 dies in the third frame of contact, killed with the fast split and scored.
            shield->CheckCollision(hero);
            EXPECT_EQ(enemy->Life, 2);
            shield->CheckCollision(hero);
            EXPECT_EQ(enemy->Life, -3);
            // A dark cut scores nothing per frame, so after the kill the total gain equals exactly
            // the enemy's own points.
            EXPECT_EQ(Score() - score, enemy->Points);
            EXPECT_FALSE(enemy->Link.InList());
        }
        // Clean-up between rows: no enemies, no held shield item, and time for flashes and fading
        // shots to leave, so the second kind starts bare.
        TEnemy::RemoveAll();
        hero->Channel(6)->RemoveAllItems(hero);
        Play(800);  // the flashes and the fading shields are gone
    }
}

TEST_F(Shields, TheYellowSparksFlyOneToEachQuarterAndFade)
{
    const ItemRef yellow = EatYellow();
    Fire(yellow);
    GameFrame();
    const BulletRef shield = Shots(6)->First();
    // Calling the impact hook directly, with no enemy, isolates the visuals: one spotlight and
    // four sparks at the shield.
    TYellowShieldWeapon::Impact(hero, shield);
    std::vector<int32_t> quarters;
    Layer(2)->_EntityList.ForEach([&](const EntityRef& e) {
        auto* s = dynamic_cast<TSprite*>(e.get());
        if (!s || s->ImageFrames.empty()) return;
        if (s->ImageFrames[0]->Name == "YELLOWSHIELDSPOTLIGHT") {
            EXPECT_EQ(s->_Blend, 4);
            EXPECT_EQ(*s->_RGB, (std::array<int32_t, 3>{255, 255, 0}));
            EXPECT_EQ(s->_ScaleX, 2.0f);
        }
        if (s->ImageFrames[0]->Name != "YELLOWSHIELDIMPACT") return;
        const float a = s->_Angle == 0 ? 360 : s->_Angle;  // 360 wraps to 0
        // Reading angle 0 as 360 and taking (a-1)/90 puts (0,90] in quarter 0, (90,180] in 1, and
        // so on. For example, 90 gives 0, 91 gives 1, and 0 gives 359/90, which is 3.
        quarters.push_back(static_cast<int32_t>(a - 1) / 90);
        // The spin is the heading plus 90, wrapped. For example, a heading of 300 gives 30.
        EXPECT_NEAR(s->Rot, tTHING::WrapAngle(s->_Angle + 90), 0.001f);
        EXPECT_TRUE(std::fabs(s->_ScaleX - 0.2f) < 1e-6f || std::fabs(s->_ScaleX - 0.3f) < 1e-6f) << s->_ScaleX;
        EXPECT_EQ(s->_X, shield->Sprite->_X);
    });
    std::sort(quarters.begin(), quarters.end());
    EXPECT_EQ(quarters, (std::vector<int32_t>{0, 1, 2, 3}));
    // 700 ms outlasts both the spark fade and the spotlight fade.
    Run(700);
    EXPECT_EQ(SpritesShowing(2, "YELLOWSHIELDIMPACT"), 0);
    EXPECT_EQ(SpritesShowing(2, "YELLOWSHIELDSPOTLIGHT"), 0);
}

TEST_F(Shields, ANewPickUpReplacesTheVolleyOnTheSameTurningRing)
{
    const ItemRef first = EatYellow();
    Fire(first);
    Play(1000);
    const TShieldData::Ref group = GroupOf(first);
    const EntityRef rotator = group->Rotator;
    const ItemRef second = EatYellow();
    Fire(second);
    EXPECT_EQ(GroupOf(second), group);
    EXPECT_EQ(group->Rotator, rotator);  // keeps its phase
    // The first three are fading, not gone: six shots in the channel, three standing, and the
    // group counts only the new volley.
    EXPECT_EQ(Shots(6)->Count(), 6u);
    EXPECT_EQ(Standing(), 3);
    EXPECT_EQ(group->Count(), 3);
    // 520 ms lets the faded shots leave the channel.
    Play(520);
    EXPECT_EQ(Shots(6)->Count(), 3u);
    EXPECT_EQ(Held(), 1);  // the faded ones left without freeing the channel
}

TEST_F(Shields, ShieldsEndWithTheirLifeAndTheLastOneFreesTheChannel)
{
    struct Case {
        TWeaponKindId kind;
        uint32_t life;
    };
    // Lives are 20000 ms for yellow and 6000 ms for dark. The checks sit 100 ms before and 100 ms
    // after the end.
    for (const Case& c : {Case{TWeaponKindId::YellowShield, 20000}, Case{TWeaponKindId::DarkShield, 6000}}) {
        SCOPED_TRACE(WeaponKind(c.kind).Name);
        const ItemRef item = Eat(Kind(c.kind));
        Fire(item);
        Play(c.life - 100);
        EXPECT_EQ(Standing(), 3);
        EXPECT_EQ(Held(), 1);
        // Past the life, all three shots fade together, the item frees channel 6 and the group
        // record is dropped.
        Play(200);
        EXPECT_EQ(Standing(), 0);
        EXPECT_EQ(Held(), 0);
        EXPECT_EQ(GroupOf(item), nullptr);
        Play(520);
        EXPECT_TRUE(Shots(6)->IsEmpty());
        // The bullet sprites must also be gone from layer 2, not just from the channel.
        EXPECT_EQ(SpritesShowing(2, WeaponKind(c.kind).Id == TWeaponKindId::YellowShield ? "YELLOWSHIELDBULLET"
                                                                                          : "DARKSHIELDBULLET"),
                  0);
    }
}

TEST_F(Shields, TwoKindsCircleOnTheirOwnRings)
{
    const ItemRef yellow = EatYellow();
    Fire(yellow);
    const ItemRef dark = EatDark();  // takes channel 6 over; the yellow shields keep circling
    Fire(dark);
    // Only the dark item is held. The yellow shots outlive their item.
    EXPECT_EQ(Held(), 1);
    Play(2100);
    int32_t near = 0, far = 0;
    Shots(6)->ForEach([&](const BulletRef& shot) {
        const float d = shot->Sprite->GetDistance(*hero->Sprite);
        // Shots are told apart by radius alone: 64 px for yellow and 128 px for dark, within 0.01.
        near += std::fabs(d - 64) < 0.01f ? 1 : 0;
        far += std::fabs(d - 128) < 0.01f ? 1 : 0;
    });
    EXPECT_EQ(near, 3);
    EXPECT_EQ(far, 3);
    // Each kind has its own group and so its own rotator, which lets the two rings turn
    // independently.
    EXPECT_NE(GroupOf(yellow)->Rotator, GroupOf(dark)->Rotator);
}

TEST_F(Shields, TheSkinsRemoveHookClearsEveryShieldAndTheChannel)
{
    for (TWeaponKindId id : {TWeaponKindId::YellowShield, TWeaponKindId::DarkShield}) {
        SCOPED_TRACE(WeaponKind(id).Name);
        const ItemRef before = Eat(Kind(id));  // not fired yet: only the channel empties
        // RemoveAll is the hook a skin change calls. It is called here directly with the hero and
        // the item itself.
        before->RemoveAll(hero, before);
        EXPECT_EQ(Held(), 0);
        EXPECT_TRUE(Shots(6)->IsEmpty());

        const ItemRef item = Eat(Kind(id));
        Fire(item);
        Play(200);
        // After 200 ms the volley is standing, so the hook must fade all three shots, free the
        // channel and drop the group.
        item->RemoveAll(hero, item);
        EXPECT_EQ(Held(), 0);
        EXPECT_EQ(Standing(), 0);
        EXPECT_EQ(GroupOf(item), nullptr);
        Play(520);
        EXPECT_TRUE(Shots(6)->IsEmpty());
    }
}

}  // namespace
