// The bonus round's cash rain: sixty pick-ups of three values, the draw order, hidden until the
// round shows them, drifting and wrapping, shrinking away at the end, and the pick-up radius that
// lasts as long as the round.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "engine/graphics/effect.h"
#include "engine/platform/random.h"
#include "game/base/layers.h"
#include "game/content/items_table.h"
#include "game/play/flow/cash_rain.h"
#include "game/play/flow/item_callbacks.h"
#include "game/play/game_world.h"
#include "game/play/item.h"
#include "game/play/item_data.h"
#include "play/flow_fixture.h"
#include "support/scripted_rand.h"

namespace {

using testing_support::g_script;
using testing_support::Scripted;

class CashRain : public testing_support::FlowTest {
protected:
    void SetUp() override
    {
        FlowTest::SetUp();
        BONUS9 = TItemData::New();
        BONUS9->Label = "BONUS";
        BONUS9->FunctionStart = &BonusCashStart;
        TItemData::CollisionRadius = 22;
    }
    void TearDown() override
    {
        platform::SetStdRandSource(nullptr);
        BONUS9 = nullptr;
        FlowTest::TearDown();
    }
    static std::vector<ItemRef> Cash()
    {
        std::vector<ItemRef> items;
        TItem::CreatedItems.ForEach([&](const ItemRef& item) { items.push_back(item); });
        return items;
    }
    static float FinalScale(int32_t points) { return points == 100 ? 1.0f : points == 500 ? 1.2f : 1.5f; }
};

TEST_F(CashRain, SixtyItemsOfThreeValuesGrowInAtTheDelayAndGoAfterTheDuration)
{
    const int32_t t0 = Now();
    EXPECT_EQ(SpawnCashBonus(18900, 2100), 0);
    const std::vector<ItemRef> cash = Cash();
    ASSERT_EQ(cash.size(), 60u);
    std::set<int32_t> values;
    for (const ItemRef& item : cash) {
        values.insert(item->Points);
        EXPECT_EQ(item->ShowLabel, "+" + std::to_string(item->Points));
        EXPECT_EQ(item->UID, BONUS9->UID);
        EXPECT_EQ(item->Sprite->_Layer->_ID, LAYER_PLAYFIELD);
        EXPECT_EQ(item->Sprite->_Visible, 0);
        EXPECT_GE(item->Sprite->_X, -60.0f);
        EXPECT_LE(item->Sprite->_X, 1084.0f);
        EXPECT_GE(item->Sprite->_Y, -60.0f);
        EXPECT_LE(item->Sprite->_Y, 828.0f);
    }
    EXPECT_EQ(values, (std::set<int32_t>{100, 500, 1000}));
    // The whole rain is picked up with the radius of the last item made.
    EXPECT_EQ(TItemData::CollisionRadius, static_cast<int32_t>(25.0f * FinalScale(cash.back()->Points)));

    RunUntil(t0, 2090);
    EXPECT_EQ(cash[0]->Sprite->_Visible, 0);
    RunUntil(t0, 2700);
    for (const ItemRef& item : cash) {
        EXPECT_EQ(item->Sprite->_Visible, 1);
        EXPECT_FLOAT_EQ(item->Sprite->_ScaleX, FinalScale(item->Points));
    }
    RunUntil(t0, 20950);
    for (const ItemRef& item : cash) {
        EXPECT_LT(item->Sprite->_ScaleX, FinalScale(item->Points));
        EXPECT_GT(item->Sprite->_ScaleX, 0.2f);
    }
    RunUntil(t0, 21010);
    for (const ItemRef& item : cash) EXPECT_TRUE(item->Sprite->Removed());
}

// The rain's radius holds for the round only: once its items are cleared off the field, or the
// game is torn down during it, the radius from before is back for every later pick-up.
TEST_F(CashRain, TheRadiusFromBeforeTheRainIsBackOnceTheFieldIsClearedOrTheGameTornDown)
{
    const PlayerRef hero = MakeHero(500, 400, 500, 400);
    for (const bool tornDown : {false, true}) {
        TItemData::CollisionRadius = 22;
        g_script = {2};  // the first item is worth 1000, the rest 100: the last radius is 25
        platform::SetStdRandSource(&Scripted);
        SpawnCashBonus(18900, 2100);
        SpawnCashBonus(18900, 2100);  // a second rain before the clear keeps the first's before
        ASSERT_EQ(TItemData::CollisionRadius, 25) << tornDown;
        if (tornDown) TGameWorld::RemoveAll();
        else TItem::RemoveAllItems();
        EXPECT_EQ(TItemData::CollisionRadius, 22) << tornDown;
        EXPECT_TRUE(TItem::CreatedItems.IsEmpty());
        // A pick-up 46 px from the hero is eaten again, and one 47 px away is not.
        for (const auto& [dx, eaten] : {std::pair{46.0f, true}, std::pair{47.0f, false}}) {
            const ItemRef item = BONUS9->Copy();
            item->Sprite = TSprite::New();
            item->Sprite->AttachToLayer(LAYER_PLAYFIELD);
            item->Sprite->Position(500.0f + dx, 400.0f);
            item->CreatedLink = TItem::CreatedItems.AddLast(item);
            TItem::UpdateAll();
            EXPECT_EQ(TItem::CreatedItems.IsEmpty(), eaten) << tornDown << " " << dx;
            TItem::CreatedItems.Clear();
        }
    }
}

TEST_F(CashRain, AnItemDrawsItsKindPlaceSizeAndDriftInThatOrder)
{
    // Kind 3, y = -60 + 10, x = -60 + 20, start scale 0.4, vy = -80 + 5, vx = -20 + 7; the
    // other 59 items draw zeros: 100 points, so the last radius is 25.
    g_script = {2, 10, 20, 3, 5, 7};
    platform::SetStdRandSource(&Scripted);
    SpawnCashBonus(1000, 100);
    const ItemRef first = Cash().front();
    EXPECT_EQ(first->Points, 1000);
    EXPECT_EQ(first->Sprite->_X, -40.0f);
    EXPECT_EQ(first->Sprite->_Y, -50.0f);
    EXPECT_FLOAT_EQ(first->Sprite->_ScaleX, 0.4f);
    const FxRef move = first->Sprite->Fx_Find(FxKeyword::MOVE);
    ASSERT_TRUE(move);
    EXPECT_EQ(move->a, -13.0f);
    EXPECT_EQ(move->b, -75.0f);
    EXPECT_EQ(Cash().back()->Points, 100);
    EXPECT_EQ(TItemData::CollisionRadius, 25);
}

TEST_F(CashRain, AnItemLeavingAtTheTopComesBackOneRadiusBelowTheBottom)
{
    g_script = {2, 0, 0, 0, 0, 20};  // 1000 points (radius 37.5), no horizontal drift, vy -80
    platform::SetStdRandSource(&Scripted);
    const int32_t t0 = Now();
    SpawnCashBonus(10000, 0);
    const SpriteRef sprite = Cash().front()->Sprite;
    RunUntil(t0, 20);
    sprite->Position(300.0f, -37.5f);
    Frame(10);
    // The zone runs from -37 to -37 + 843: the item wraps to the bottom edge and keeps its x.
    EXPECT_GT(sprite->_Y, 768.0f + 36.0f);
    EXPECT_LT(sprite->_Y, 768.0f + 38.0f);
    EXPECT_FLOAT_EQ(sprite->_X, 300.0f);
}

TEST_F(CashRain, NoItemIsEatenBeforeItShowsAndAnEatenOneScoresAndFloatsItsValue)
{
    g_script = {1};  // the first item is worth 500
    platform::SetStdRandSource(&Scripted);
    PlayerRef hero = MakeHero(500, 400, 500, 400);
    const int32_t t0 = Now();
    SpawnCashBonus(5000, 500);
    const ItemRef first = Cash().front();
    // Only the first item lies on the hero.
    const auto place = [&] {
        for (const ItemRef& item : Cash()) item->Sprite->Position(50, 50);
        first->Sprite->Position(500, 400);
    };
    place();
    TItem::UpdateAll();
    EXPECT_EQ(TItem::CreatedItems.Count(), 60u);
    RunUntil(t0, 510);
    place();
    TItem::UpdateAll();
    EXPECT_EQ(hero->Score->Value(), 500);
    EXPECT_FALSE(first->CreatedLink.lock() && first->CreatedLink.lock()->InList(TItem::CreatedItems));
    const std::vector<TextRef> labels = TextsOn(LAYER_HERO + 2);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->Text, "+500");
}

}  // namespace
