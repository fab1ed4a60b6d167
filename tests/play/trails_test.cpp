// The hero's trails: when an after-image is dropped, its frame, size and easing near and far
// from the ring, thrown back, and the berserk trail's black, wide images.
#include <gtest/gtest.h>

#include <array>

#include "engine/graphics/shape.h"
#include "weapon_fixture.h"

namespace {

using testing_support::WeaponTest;

// Fixture for both trail kinds: a ring sits at (512, 384), and each test moves the hero along x
// and calls the trail's trigger by hand, so the gaps between after-images are exact pixel counts.
class Trails : public WeaponTest {
protected:
    void SetUp() override
    {
        WeaponTest::SetUp();
        hero->Ring = Shape::Load("DOTRING", 35, 5, 10);
        hero->Ring->Position(512, 384);
    }
    // Eats the item for the kind, then triggers once at the hero's current spot, so that later
    // steps are measured from where the hero stood when the trail was taken.
    ItemRef Hold(TWeaponKindId id)
    {
        ItemRef trail = Eat(Kind(id));
        Trigger(trail);  // the first call makes the record where the hero stands
        return trail;
    }
    // Every trigger call must return 0, whether or not it drops an image.
    void Trigger(const ItemRef& trail) { EXPECT_EQ(trail->WeaponData->ShootTrigger(hero, trail->WeaponData), 0); }
    // Moves the hero dx pixels along x only, so the distance moved is exactly dx.
    void Step(const ItemRef& trail, float dx)
    {
        hero->Sprite->Position(hero->Sprite->_X + dx, hero->Sprite->_Y);
        Trigger(trail);
    }
    static int32_t Images() { return SpritesShowing(2, "TRAIL1") + SpritesShowing(2, "TRAIL2"); }
    // The layer lists its newest entity first, so the first sprite whose first frame has this name
    // is the newest one.
    static SpriteRef Newest(const char* frame)
    {
        SpriteRef found;
        Layer(2)->_EntityList.ForEach([&](const EntityRef& e) {
            auto sprite = std::dynamic_pointer_cast<TSprite>(e);
            if (!found && sprite && !sprite->ImageFrames.empty() && sprite->ImageFrames[0]->Name == frame) found = sprite;
        });
        return found;
    }
};

// The steps total 0, then 10 px: no image. One more pixel (11 px) drops one. The next 5 px count
// from that image, so none drops. A hidden hero moving 50 px drops none.
TEST_F(Trails, AnImageDropsOncePastTenPixelsAndNeverForAHiddenHero)
{
    const ItemRef trail = Hold(TWeaponKindId::GlimoTrail);
    EXPECT_EQ(trail->Channel, 0);
    Step(trail, 0);
    Step(trail, 10);
    EXPECT_EQ(Images(), 0);
    Step(trail, 1);
    EXPECT_EQ(Images(), 1);
    Step(trail, 5);
    EXPECT_EQ(Images(), 1);  // counted from the last image
    hero->Sprite->Hide();
    Step(trail, 50);
    EXPECT_EQ(Images(), 1);
    hero->Sprite->Show();
    Run(360);
    EXPECT_EQ(Images(), 0);  // each image fades out in 350 ms
}

TEST_F(Trails, ImagesShrinkAwayNearTheRingAndStretchFarFromIt)
{
    struct Case {
        TWeaponKindId kind;
        float ringDistance;
        float startX, endX, endY;
        bool black;
    };
    // The ring sits ringDistance px beyond the spot the hero steps to. At 199 px an image shrinks
    // to nothing, and from 200 px it stretches to 1 by 1.2. The berserk trail starts twice as
    // wide, in black, and stretches twice as far at 300 px.
    for (const Case& c : {Case{TWeaponKindId::GlimoTrail, 199, 0.8f, 0, 0, false},
                          Case{TWeaponKindId::GlimoTrail, 200, 0.8f, 1, 1.2f, false},
                          Case{TWeaponKindId::BerserkTrail, 100, 1.6f, 1, 1.2f, true},
                          Case{TWeaponKindId::BerserkTrail, 300, 1.6f, 2, 2.4f, true}}) {
        SCOPED_TRACE(c.ringDistance);
        const ItemRef trail = Hold(c.kind);
        hero->Ring->Position(hero->Sprite->_X + 11 + c.ringDistance, hero->Sprite->_Y);
        Step(trail, 11);
        const SpriteRef image = Newest("TRAIL1");
        ASSERT_NE(image, nullptr);
        EXPECT_NEAR(image->_ScaleX, c.startX, 0.001f);
        EXPECT_NEAR(image->_ScaleY, 0.96f, 0.001f);
        EXPECT_EQ(image->_Alpha, 0.7f);
        EXPECT_EQ(*image->_RGB == (std::array<int32_t, 3>{0, 0, 0}), c.black);
        Frame(349);  // a step short of the end of the easing
        EXPECT_NEAR(image->_ScaleX, c.endX, 0.03f);
        EXPECT_NEAR(image->_ScaleY, c.endY, 0.03f);
        // Lets this image fade out before the next case, so Newest cannot pick it up.
        Run(20);
    }
}

// With AnimPaused set, 30 px drops nothing and 31 px drops a TRAIL2 image. Its width stays the
// same over 300 ms instead of easing.
TEST_F(Trails, ThrownBackTheHeroLeavesSparserImagesThatKeepTheirSize)
{
    for (TWeaponKindId id : {TWeaponKindId::GlimoTrail, TWeaponKindId::BerserkTrail}) {
        const ItemRef trail = Hold(id);
        hero->AnimPaused = 1;
        Step(trail, 30);
        EXPECT_EQ(Newest("TRAIL2"), nullptr);
        Step(trail, 1);
        const SpriteRef image = Newest("TRAIL2");
        ASSERT_NE(image, nullptr);
        const float width = id == TWeaponKindId::GlimoTrail ? 0.8f : 1.6f;
        EXPECT_NEAR(image->_ScaleX, width, 0.001f);
        Frame(300);
        EXPECT_NEAR(image->_ScaleX, width, 0.001f);
        hero->AnimPaused = 0;
        // 300 + 60 ms is past the 350 ms fade, so the next kind starts with no images.
        Run(60);
    }
}

}  // namespace
