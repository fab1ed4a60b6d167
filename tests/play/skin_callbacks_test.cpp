// The skin hooks: the normal hero's reset and its death in four flying quarters, the berserk
// hero's entrance and its 1500 ms farewell with the next skin fading in on the same spot.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/graphics/effect.h"
#include "game/base/layers.h"
#include "game/content/hero_table.h"
#include "game/play/flow/skin_callbacks.h"
#include "play/flow_fixture.h"

namespace {

// The skin hooks read global sheet and sound handles. SetUp fills them with test values and
// TearDown nulls them again, so no handle outlives the test.
class SkinCallbacks : public testing_support::FlowTest {
protected:
    PlayerRef hero;

    void SetUp() override
    {
        FlowTest::SetUp();
        // GlimoDie takes its four pieces from the frames DIE1 to DIE4 on GlimoSheet, so these 32
        // px frames must exist first.
        for (const char* frame : {"DIE1", "DIE2", "DIE3", "DIE4"}) sheet->SetImage(frame, 0, 0, 32, 32);
        GlimoSheet = sheet;
        GlimoDieSound = TestSound();
        BerserkUseSound = TestSound();
        BerserkRemoveSound = TestSound();
        hero = MakeHero(400, 300, 400, 300);
    }
    void TearDown() override
    {
        GlimoSheet = nullptr;
        GlimoDieSound = BerserkUseSound = BerserkRemoveSound = nullptr;
        FlowTest::TearDown();
    }
    // The sprites on the hero's layer other than the hero, oldest first.
    std::vector<SpriteRef> Others() const
    {
        std::vector<SpriteRef> sprites;
        Layer(LAYER_HERO)->_EntityList.ForEach([&](const EntityRef& entity) {
            auto sprite = std::dynamic_pointer_cast<TSprite>(entity);
            // Inserting at the front reverses the layer's list, which gives the oldest first. The
            // DIE1 to DIE4 order checked below relies on this.
            if (sprite && sprite != hero->Sprite) sprites.insert(sprites.begin(), sprite);
        });
        return sprites;
    }
};

TEST_F(SkinCallbacks, TheDeadHeroFallsApartInFourQuartersThatFlyDiagonallyForHalfASecond)
{
    const int32_t t0 = Now();
    // The hook hides the hero and returns 500, the time its pieces live. Each piece starts 10 px
    // out along its diagonal, so DIE1 starts at (390, 290).
    EXPECT_EQ(GlimoDie(hero), 500);
    EXPECT_EQ(hero->Sprite->_Visible, 0);
    EXPECT_EQ(Plays(GlimoDieSound), 1);
    const std::vector<SpriteRef> pieces = Others();
    ASSERT_EQ(pieces.size(), 4u);
    const struct {
        const char* frame;
        float dx, dy;
    } quarters[] = {{"DIE1", -1, -1}, {"DIE2", 1, -1}, {"DIE3", -1, 1}, {"DIE4", 1, 1}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(pieces[i]->ImageFrames.at(0), sheet->GetFrame(quarters[i].frame)) << i;
        // With the hero at (400, 300), DIE4 starts at (410, 310).
        EXPECT_EQ(pieces[i]->_X, 400.0f + 10.0f * quarters[i].dx);
        EXPECT_EQ(pieces[i]->_Y, 300.0f + 10.0f * quarters[i].dy);
    }
    RunUntil(t0, 250);
    for (size_t i = 0; i < 4; ++i) {
        // 60 px per second on each axis.
        EXPECT_NEAR(pieces[i]->_X, 400.0f + 25.0f * quarters[i].dx, 0.01f);
        EXPECT_NEAR(pieces[i]->_Y, 300.0f + 25.0f * quarters[i].dy, 0.01f);
        EXPECT_LT(pieces[i]->_ScaleX, 1.0f);
        EXPECT_GT(pieces[i]->_ScaleX, 0.2f);
    }
    // 490 and 510 bracket the 500 ms the hook returned.
    RunUntil(t0, 490);
    EXPECT_EQ(Others().size(), 4u);
    RunUntil(t0, 510);
    EXPECT_TRUE(Others().empty());
}

TEST_F(SkinCallbacks, TheBerserkHeroSwellsInAndItsFarewellHandsOverToTheNextSkinAfter1500)
{
    hero->NextSkin = MakeSkin();
    const int32_t t0 = Now();
    // The use hook returns 0 (no wait) and starts the hero at 0.5 x 0.7. By 510 ms it has swelled
    // to full size.
    EXPECT_EQ(UseSkinBerserk(hero), 0);
    EXPECT_EQ(Plays(BerserkUseSound), 1);
    EXPECT_FLOAT_EQ(hero->Sprite->_ScaleX, 0.5f);
    EXPECT_FLOAT_EQ(hero->Sprite->_ScaleY, 0.7f);
    RunUntil(t0, 510);
    EXPECT_FLOAT_EQ(hero->Sprite->_ScaleX, 1.0f);
    EXPECT_FLOAT_EQ(hero->Sprite->_ScaleY, 1.0f);

    const int32_t t1 = Now();
    // The remove hook returns its 1500 ms delay. The remove sound gets a fade entry due 1500 ms
    // later.
    EXPECT_EQ(RemoveSkinBerserk(hero), 1500);
    EXPECT_EQ(BerserkRemoveSound->FadeList->Last()->StartTime - t1, 1500);
    const std::vector<SpriteRef> ghosts = Others();
    ASSERT_EQ(ghosts.size(), 1u);
    const SpriteRef ghost = ghosts[0];
    // A ghost with the next skin's sheet and walk frames is added on the hero's layer to fade in.
    EXPECT_EQ(ghost->ImageSheet, hero->NextSkin->Sheet);
    EXPECT_EQ(ghost->ImageFrames, hero->NextSkin->AnimWalk);
    RunUntil(t1, 100);
    EXPECT_NEAR(hero->Sprite->_ScaleX, 0.8f, 0.02f);  // the pulse's low point
    // Moving the hero mid-farewell shows that the ghost keeps following it.
    hero->SetPosition(420, 310);
    RunUntil(t1, 1440);
    EXPECT_FLOAT_EQ(hero->Sprite->_Alpha, 1.0f);
    EXPECT_FLOAT_EQ(ghost->_Alpha, 0.0f);
    EXPECT_FLOAT_EQ(ghost->_X, 420.0f);  // it sits on the hero
    EXPECT_FLOAT_EQ(ghost->_Y, 310.0f);
    RunUntil(t1, 1480);
    // Between 1440 ms and 1500 ms the hero fades out while the ghost fades in, so at 1480 ms both
    // are partly visible.
    EXPECT_GT(hero->Sprite->_Alpha, 0.0f);
    EXPECT_LT(hero->Sprite->_Alpha, 1.0f);
    EXPECT_GT(ghost->_Alpha, 0.0f);
    EXPECT_LT(ghost->_Alpha, 1.0f);
    RunUntil(t1, 1510);
    // At 1510 ms the ghost has been removed and the hero is left squashed at 0.5 x 0.6.
    EXPECT_TRUE(ghost->Removed());
    EXPECT_FLOAT_EQ(hero->Sprite->_ScaleX, 0.5f);
    EXPECT_FLOAT_EQ(hero->Sprite->_ScaleY, 0.6f);

    // The normal skin takes over whatever the farewell left.
    EXPECT_EQ(UseSkinGlimo(hero), 0);
    EXPECT_FLOAT_EQ(hero->Sprite->_ScaleX, 1.0f);
    EXPECT_FLOAT_EQ(hero->Sprite->_ScaleY, 1.0f);
    EXPECT_FLOAT_EQ(hero->Sprite->_Alpha, 1.0f);
    EXPECT_TRUE(hero->Sprite->_EffectList.IsEmpty());
}

}  // namespace
