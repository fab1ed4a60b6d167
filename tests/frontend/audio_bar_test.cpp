// The volume bar: block places and heights, the hit area and the pointer-to-level table, and the
// on, off and dimmed looks.
#include <gtest/gtest.h>

#include <array>

#include "engine/graphics/layer.h"
#include "game/frontend/menus/audio_bar.h"
#include "support/engine_fixture.h"

namespace {

class AudioBar : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The checks below expect every entity of the bar on Layer(9).
        UseLayer(9);
    }
};

TEST_F(AudioBar, OptionsBarPlacesEqualBlocksWithShadows)
{
    // Ten 11-wide blocks whose x runs from 544 to 703, 159 apart in all, so 159 / 9, about 17.67,
    // between neighbours: block 1 at 561.67; each shadow is half-transparent black, 2 right of and
    // 2 below its block.
    AudioBarRef bar = TAudioBar::CreateBar(624, 283, 170, 40, 1.0f, 1);
    EXPECT_EQ(bar->BlockWidth, 11);
    ASSERT_EQ(bar->Bars.size(), 10u);
    ASSERT_EQ(bar->Shadows.size(), 10u);
    ASSERT_EQ(bar->Entities.size(), 20u);
    for (int i = 0; i < 10; ++i) {
        const auto& block = bar->Bars[static_cast<size_t>(i)];
        EXPECT_NEAR(block->_X, 544.0f + static_cast<float>(i) * 159.0f / 9.0f, 1e-3) << i;
        EXPECT_FLOAT_EQ(block->_Y, 283.0f);
        EXPECT_EQ(block->_Visible, 0);
        EXPECT_EQ(block->_Layer, Layer(9));
        const auto& shadow = bar->Shadows[static_cast<size_t>(i)];
        EXPECT_FLOAT_EQ(shadow->_X, block->_X + 2.0f);
        EXPECT_FLOAT_EQ(shadow->_Y, 285.0f);
        EXPECT_FLOAT_EQ(shadow->_Alpha, 0.5f);
        EXPECT_EQ((*shadow->_RGB)[0], 0);
        EXPECT_EQ(bar->Entities[static_cast<size_t>(2 * i)], block);
        EXPECT_EQ(bar->Entities[static_cast<size_t>(2 * i + 1)], shadow);
    }
    EXPECT_NEAR(bar->Bars[1]->_X, 561.67f, 0.01f);
    EXPECT_FLOAT_EQ(bar->Bars[9]->_X, 703.0f);
    // Each shadow just under its block; block 9 and its shadow furthest back.
    EXPECT_EQ(Layer(9)->_EntityList.First(), bar->Shadows[9]);
    EXPECT_EQ(Layer(9)->_EntityList.Last(), bar->Bars[0]);

    // Moves the shadows already made: shadow 3 now lies 5 right of its block and at 283 + 5 = 288.
    bar->SetShadowDistance(5);
    EXPECT_FLOAT_EQ(bar->Shadows[3]->_X, bar->Bars[3]->_X + 5.0f);
    EXPECT_FLOAT_EQ(bar->Shadows[3]->_Y, 288.0f);
}

TEST_F(AudioBar, RisingBlocksShareTheirBottomEdge)
{
    // With 0 as the last argument no shadows are made, so Entities holds just the ten 10-wide
    // blocks, spread over 140 from 430 to 570.
    AudioBarRef bar = TAudioBar::CreateBar(500, 400, 150, 30, 0.5f, 0);
    EXPECT_EQ(bar->BlockWidth, 10);
    EXPECT_TRUE(bar->Shadows.empty());
    EXPECT_EQ(bar->Entities.size(), 10u);
    bar->SetShadowDistance(4);  // nothing to move
    for (int i = 0; i < 10; ++i) {
        const float height = 30.0f * (0.5f + 0.05f * static_cast<float>(i));
        const auto& block = bar->Bars[static_cast<size_t>(i)];
        EXPECT_NEAR(block->_X, 430.0f + static_cast<float>(i) * 140.0f / 9.0f, 1e-3) << i;
        // Block heights run from 15 (block 0) to 28.5 (block 9), yet each block's y plus half its
        // height is 415, the bar's y plus half its full 30.
        EXPECT_NEAR(block->_Y + height * 0.5f, 415.0f, 1e-3) << i;
    }
    EXPECT_NEAR(bar->Bars[9]->_Y, 400.75f, 1e-3);  // 28.5 tall
}

TEST_F(AudioBar, PointerToLevel)
{
    // Both bounds are exclusive: 535.2 and 717 across, 259 and 309 down, give 0, while points just
    // inside give more than 0.
    AudioBarRef bar = TAudioBar::CreateBar(624, 283, 170, 40, 1.0f, 1);
    // The hit area: 535.2 < x < 716.2 and 259 < y < 309.
    EXPECT_FLOAT_EQ(bar->CheckCollision(535.2f, 283), 0.0f);
    EXPECT_FLOAT_EQ(bar->CheckCollision(536, 283), 0.09999f);
    EXPECT_NEAR(bar->CheckCollision(700, 283), 0.91f, 0.001f);
    EXPECT_GT(bar->CheckCollision(716, 283), 0.0f);
    EXPECT_FLOAT_EQ(bar->CheckCollision(717, 283), 0.0f);
    EXPECT_FLOAT_EQ(bar->CheckCollision(600, 259), 0.0f);
    EXPECT_GT(bar->CheckCollision(600, 259.5f), 0.0f);
    EXPECT_GT(bar->CheckCollision(600, 308.5f), 0.0f);
    EXPECT_FLOAT_EQ(bar->CheckCollision(600, 309), 0.0f);

    // The first whole x of each level, and the x just before it on the level below. Level 8
    // starts at 681, not 680: in Float 680 lies a hair short of 0.8 along the bar.
    const int first[10] = {536, 554, 572, 590, 608, 626, 644, 662, 681, 699};
    // Each level's first whole x and the x just before it pin both edges of every step, about 18
    // pixels apart.
    for (int level = 0; level < 10; ++level) {
        EXPECT_EQ(TAudioBar::LevelOf(bar->CheckCollision(static_cast<float>(first[level]), 283)), level) << level;
        if (level > 0) {
            EXPECT_EQ(TAudioBar::LevelOf(bar->CheckCollision(static_cast<float>(first[level] - 1), 283)), level - 1)
                << level;
        }
    }
}

TEST_F(AudioBar, LevelsLightTheBlocks)
{
    AudioBarRef bar = TAudioBar::CreateBar(102, 731, 80, 30, 0.5f, 0);
    // Each colour is alpha, red, green, blue; the off alpha 127 becomes 127 / 255 in _Alpha.
    bar->SetGradient({255, 200, 100, 50}, {127, 10, 20, 30});  // on alpha 1.0, off alpha 0.498

    // Blocks 0 to 4 take the on colour and blocks 5 to 9 the off colour.
    bar->Update(4, 0);
    EXPECT_EQ(bar->Level, 4);
    for (int i = 0; i < 10; ++i) {
        const auto& block = *bar->Bars[static_cast<size_t>(i)];
        const std::array<int32_t, 3> expected = i <= 4 ? std::array<int32_t, 3>{200, 100, 50} : std::array<int32_t, 3>{10, 20, 30};
        EXPECT_EQ(*block._RGB, expected) << i;
        EXPECT_FLOAT_EQ(block._Alpha, i <= 4 ? 1.0f : 127.0f / 255.0f) << i;
    }
    // Different alphas: dimming lowers them and keeps the colours.
    bar->Update(4, 1);
    // Dimming takes 0.3 off each alpha: 1.0 becomes 0.7 and 0.498 becomes 0.198.
    EXPECT_NEAR(bar->Bars[4]->_Alpha, 0.7f, 1e-6);
    EXPECT_NEAR(bar->Bars[5]->_Alpha, 127.0f / 255.0f - 0.3f, 1e-6);
    EXPECT_EQ((*bar->Bars[4]->_RGB)[0], 200);

    // Level 0 still lights block 0, and only that block.
    bar->Update(0, 0);
    EXPECT_EQ((*bar->Bars[0]->_RGB)[0], 200);
    EXPECT_EQ((*bar->Bars[1]->_RGB)[0], 10);

    // Out of range: the stored level is clamped, the comparison uses the level given.
    bar->Update(15, 0);
    EXPECT_EQ(bar->Level, 9);
    EXPECT_EQ((*bar->Bars[9]->_RGB)[0], 200);
    bar->Update(-3, 0);
    EXPECT_EQ(bar->Level, 0);
    // Block 0 stays off, as 0 <= -3 fails.
    EXPECT_EQ((*bar->Bars[0]->_RGB)[0], 10);
}

TEST_F(AudioBar, EqualAlphasDimByDarkening)
{
    AudioBarRef bar = TAudioBar::CreateBar(102, 731, 80, 30, 0.5f, 0);
    bar->SetGradient({170, 200, 100, 50}, {170, 17, 33, 255});
    // With equal alphas each channel loses 30 % of itself, rounded down: 200 - 60 = 140, 100 - 30
    // = 70, 50 - 15 = 35, and the alpha stays 170 / 255.
    bar->Update(4, 1);
    EXPECT_EQ(*bar->Bars[4]->_RGB, (std::array<int32_t, 3>{140, 70, 35}));
    EXPECT_EQ(*bar->Bars[5]->_RGB, (std::array<int32_t, 3>{12, 24, 179}));  // 17 - 5, 33 - 9, 255 - 76
    EXPECT_FLOAT_EQ(bar->Bars[4]->_Alpha, 170.0f / 255.0f);
    EXPECT_FLOAT_EQ(bar->Bars[5]->_Alpha, 170.0f / 255.0f);
}

TEST_F(AudioBar, ShowHideAndRemove)
{
    AudioBarRef bar = TAudioBar::CreateBar(624, 283, 170, 40, 1.0f, 1);
    tLAYER::UpdateAll();
    bar->Show(0);
    // Visibility is checked only after the layers are updated following Show(0).
    tLAYER::UpdateAll();
    for (const EntityRef& e : bar->Entities) EXPECT_EQ(e->_Visible, 1);
    bar->Hide();
    // Hide is checked straight away, with no layer update between.
    for (const EntityRef& e : bar->Entities) EXPECT_EQ(e->_Visible, 0);
    const EntityRef block = bar->Bars[0];
    // Remove empties all three lists and the layer, while a block still held elsewhere reports
    // that it is removed.
    bar->Remove();
    EXPECT_EQ(block->Removed(), 1);
    EXPECT_TRUE(bar->Entities.empty());
    EXPECT_TRUE(bar->Bars.empty());
    EXPECT_TRUE(bar->Shadows.empty());
    EXPECT_TRUE(Layer(9)->_EntityList.IsEmpty());
}

}  // namespace
