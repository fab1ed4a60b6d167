// The bonus items' hooks: the star burst and the floating label, the stars' and the heart's
// rewards, extra time only on a running clock, and the freeze.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/graphics/effect.h"
#include "game/base/layers.h"
#include "game/content/items_table.h"
#include "game/play/flow/item_callbacks.h"
#include "game/play/game_clock.h"
#include "play/flow_fixture.h"

namespace {

// Fixture with the hero at (300, 200). StarSound is set to a test sound so that chimes can be
// counted, and TearDown clears it.
class ItemCallbacks : public testing_support::FlowTest {
protected:
    PlayerRef hero;

    void SetUp() override
    {
        FlowTest::SetUp();
        hero = MakeHero(300, 200, 300, 200);
        StarSound = TestSound();
    }
    void TearDown() override
    {
        StarSound = nullptr;
        FlowTest::TearDown();
    }
    // An item carrying only its shown label, which is all these hooks read from it.
    ItemRef Bonus(const char* showLabel)
    {
        ItemRef item = TItemData::New();
        item->ShowLabel = showLabel;
        return item;
    }
    // Returns the sprites among the layer's entities in list order and skips any other entities.
    static std::vector<SpriteRef> SpritesOn(int32_t layer)
    {
        std::vector<SpriteRef> sprites;
        Layer(layer)->_EntityList.ForEach([&](const EntityRef& entity) {
            if (auto sprite = std::dynamic_pointer_cast<TSprite>(entity)) sprites.push_back(sprite);
        });
        return sprites;
    }
};

TEST_F(ItemCallbacks, TenStarsFlyOutOnTopOfTheHeroAndAreGoneAfterASecond)
{
    const int32_t t0 = Now();
    // ShowStarts adds ten stars on the hero's layer after the hero sprite.
    ShowStarts(hero->Sprite);
    std::vector<SpriteRef> stars = SpritesOn(LAYER_HERO);
    ASSERT_EQ(stars.size(), 11u);
    EXPECT_EQ(stars.front(), hero->Sprite);  // the stars are drawn over the hero
    stars.erase(stars.begin());
    for (const SpriteRef& star : stars) {
        EXPECT_EQ(star->_Blend, 4);
        EXPECT_EQ(star->ImageSheet, EnemyBonusSheet);
    }
    RunUntil(t0, 490);
    for (size_t i = 0; i < stars.size(); ++i) {
        // Star i heads out at 36 x i degrees, 200 px per second.
        const double a = 36.0 * static_cast<double>(i) * M_PI / 180.0;
        // At 490 ms each star is 200 px/s × 0.49 s = 98 px out along its heading.
        EXPECT_NEAR(stars[i]->_X, 300.0 + 98.0 * std::cos(a), 0.5) << i;
        EXPECT_NEAR(stars[i]->_Y, 200.0 + 98.0 * std::sin(a), 0.5) << i;
        EXPECT_FLOAT_EQ(stars[i]->_Alpha, 1.0f);
    }
    RunUntil(t0, 1000);
    // At 1000 the first star is half faded and shrinking; by 1010 every star has been removed.
    EXPECT_NEAR(stars[0]->_Alpha, 0.5f, 0.01f);
    EXPECT_LT(stars[0]->_ScaleX, 1.0f);
    RunUntil(t0, 1010);
    for (const SpriteRef& star : stars) EXPECT_TRUE(star->Removed());
}

TEST_F(ItemCallbacks, ALabelRisesFromAboveTheHeroTwoLayersUpAndFadesOut)
{
    const int32_t t0 = Now();
    // The label goes two layers above the hero at scale 0.6, starting 20 px above the hero: y 200
    // − 20 = 180.
    const TextRef label = ShowLabel("+1000", hero->Sprite);
    EXPECT_EQ(label->_Layer->_ID, LAYER_HERO + 2);
    EXPECT_EQ(label->Text, "+1000");
    EXPECT_EQ(label->Flags, 9);
    EXPECT_FLOAT_EQ(label->_ScaleX, 0.6f);
    EXPECT_FLOAT_EQ(label->_X, 300.0f);
    EXPECT_FLOAT_EQ(label->_Y, 180.0f);
    RunUntil(t0, 1290);
    // 1.29 s × 30 px/s = 38.7 px of rise; the fade has not yet started.
    EXPECT_NEAR(label->_Y, 180.0f - 38.7f, 0.5f);  // 30 px per second
    EXPECT_FLOAT_EQ(label->_Alpha, 1.0f);
    RunUntil(t0, 1400);
    // The fade is about halfway at 1400, and the label is removed between 1490 and 1510.
    EXPECT_NEAR(label->_Alpha, 0.5f, 0.06f);
    RunUntil(t0, 1490);
    EXPECT_FALSE(label->Removed());
    RunUntil(t0, 1510);
    EXPECT_TRUE(label->Removed());
}

TEST_F(ItemCallbacks, StarsAndTheDiamondBurstAndChimeAndTheHeartAddsAHeart)
{
    hero->Life->Value = 9;
    // The cash hook chimes once, bursts ten stars (11 sprites counting the hero), shows the label
    // and leaves life at 9.
    EXPECT_EQ(CashStart(hero, Bonus("+5000")), 0);
    EXPECT_EQ(Plays(StarSound), 1);
    EXPECT_EQ(SpritesOn(LAYER_HERO).size(), 11u);
    EXPECT_EQ(TextsOn(LAYER_HERO + 2).at(0)->Text, "+5000");
    EXPECT_EQ(hero->Life->Value, 9);

    // The heart hook also chimes and bursts, and adds 3 life points: 9 → 12. The layer now holds
    // the hero plus twenty stars.
    EXPECT_EQ(EnergyStart(hero, Bonus("ENERGY UP")), 0);
    EXPECT_EQ(Plays(StarSound), 2);
    EXPECT_EQ(SpritesOn(LAYER_HERO).size(), 21u);
    EXPECT_EQ(TextsOn(LAYER_HERO + 2).at(1)->Text, "ENERGY UP");
    EXPECT_EQ(hero->Life->Value, 12);

    // The bonus cash hook only shows its label, so the chime count stays at 2.
    EXPECT_EQ(BonusCashStart(hero, Bonus("+500")), 0);
    EXPECT_EQ(Plays(StarSound), 2);
    EXPECT_EQ(TextsOn(LAYER_HERO + 2).at(2)->Text, "+500");
}

TEST_F(ItemCallbacks, ExtraTimeNeedsARunningClockAndTintsItsLabelRedToWhite)
{
    // With MaxTime at 0 the clock is not running, so extra time adds nothing and shows no label.
    TGameClock::MaxTime = 0;
    EXPECT_EQ(ExtraTimeStart(hero, Bonus("EXTRA TIME")), 0);
    EXPECT_EQ(TGameClock::MaxTime, 0);
    EXPECT_TRUE(TextsOn(LAYER_HERO + 2).empty());

    // After 45 s are added, the extra time hook brings MaxTime to 50.
    TGameClock::AddTime(45);
    const int32_t t0 = Now();
    ExtraTimeStart(hero, Bonus("EXTRA TIME"));
    EXPECT_EQ(TGameClock::MaxTime, 50);
    const TextRef label = TextsOn(LAYER_HERO + 2).at(0);
    // The label starts pure red, its green rises through the midpoint by 500, and it is white by
    // 1010.
    EXPECT_EQ(*label->_RGB, (std::array<int32_t, 3>{255, 0, 0}));
    RunUntil(t0, 500);
    EXPECT_EQ((*label->_RGB)[0], 255);
    EXPECT_GT((*label->_RGB)[1], 0);
    EXPECT_LT((*label->_RGB)[1], 255);
    RunUntil(t0, 1010);
    EXPECT_EQ(*label->_RGB, (std::array<int32_t, 3>{255, 255, 255}));
}

TEST_F(ItemCallbacks, AFreezeLastsNineSecondsFromTheLatestOneAndTintsItsLabelCyan)
{
    const int32_t t0 = Now();
    // A freeze sets FREEZEMODE, ends 9000 ms from now and tints its label cyan.
    FreezeStart(hero, Bonus("FREEZE"));
    EXPECT_NE(TGameWorld::GameMode(TGameWorld::FREEZEMODE), 0);
    EXPECT_EQ(TGameWorld::GameFreezeTimer - t0, 9000);
    EXPECT_EQ(*TextsOn(LAYER_HERO + 2).at(0)->_RGB, (std::array<int32_t, 3>{0, 255, 255}));
    RunUntil(t0, 4000);
    // A second freeze at 4000 sets the end to 4000 + 9000 = 13000. It restarts from the latest
    // pick-up instead of adding to the 5000 ms still left, which would give 18000.
    FreezeStart(hero, Bonus("FREEZE"));
    EXPECT_EQ(TGameWorld::GameFreezeTimer - t0, 13000);
}

}  // namespace
