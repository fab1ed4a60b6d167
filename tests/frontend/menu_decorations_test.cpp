// The cursor's star trail: the 10 px spacing and the moving drop point, where a star lands and
// how it shrinks, fades, follows and goes.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/graphics/layer.h"
#include "engine/graphics/shape.h"
#include "game/base/rand.h"
#include "game/frontend/menus/menu_decorations.h"
#include "menu_fixture.h"

namespace {

class Trail : public testing_support::MenuTest {
protected:
    EntityRef cursor;
    void SetUp() override
    {
        MenuTest::SetUp();
        cursor = tENTITY::New();
        cursor->AttachToLayer(10);
        cursor->Position(100, 100);
    }
    // The trail's stars: every shape on the cursor's layer, the newest first.
    static size_t Stars() { return Layer(10)->_EntityList.Count() - 1; }
    static std::shared_ptr<Shape> Newest() { return std::dynamic_pointer_cast<Shape>(Layer(10)->_EntityList.First()); }
};

TEST_F(Trail, AStarEveryTenPixels)
{
    MouseTrail(cursor);  // 141 px from the start point (0, 0)
    EXPECT_EQ(Stars(), 1u);
    cursor->Position(109, 100);
    MouseTrail(cursor);
    EXPECT_EQ(Stars(), 1u);
    cursor->Position(100, 110);
    MouseTrail(cursor);
    EXPECT_EQ(Stars(), 2u);
    // (100, 110) is the new drop point: 9 px from it is too near.
    cursor->Position(109, 110);
    MouseTrail(cursor);
    EXPECT_EQ(Stars(), 2u);
    MouseTrail(nullptr);
    EXPECT_EQ(Stars(), 2u);
}

TEST_F(Trail, StarLandsBelowRightOfTheCursorAndFadesWithin400Ms)
{
    cursor->Position(200.5f, 300.25f);
    SeedRnd(77);
    const int32_t dy = Rand(0, 10), dx = Rand(0, 10), turn = Rand(1, 360);
    SeedRnd(77);
    MouseTrail(cursor);
    auto star = Newest();
    ASSERT_TRUE(star);
    EXPECT_EQ(star->_Type, "STAR");
    EXPECT_FLOAT_EQ(star->_Y, 300.25f + 3.0f + static_cast<float>(dy));
    EXPECT_FLOAT_EQ(star->_X, 200.5f + 3.0f + static_cast<float>(dx));
    EXPECT_FLOAT_EQ(star->Rot, static_cast<float>(turn));
    EXPECT_EQ(star->_Layer, Layer(10));
    EXPECT_EQ((*star->_RGB)[0], 255);
    EXPECT_FLOAT_EQ(star->_Alpha, 1.0f);

    // It closes on the cursor at a speed equal to its distance.
    const float before = std::hypot(star->_X - cursor->_X, star->_Y - cursor->_Y);
    At(200);
    const float after = std::hypot(star->_X - cursor->_X, star->_Y - cursor->_Y);
    EXPECT_NEAR(after, before * std::exp(-0.2f), before * 0.03f);
    EXPECT_NEAR(star->_ScaleX, 1.0f - 0.9f * 0.5f, 0.03f);
    EXPECT_NEAR(star->_Alpha, 0.5f, 0.03f);
    At(395);
    EXPECT_NEAR(star->_ScaleX, 0.1f, 0.03f);
    EXPECT_NEAR(star->_Alpha, 0.0f, 0.03f);
    EXPECT_EQ(star->Removed(), 0);
    At(410);
    EXPECT_EQ(star->Removed(), 1);
    EXPECT_EQ(Stars(), 0u);
}

TEST_F(Trail, AStarOfARemovedCursorStillGoes)
{
    MouseTrail(cursor);
    auto star = Newest();
    cursor->Remove();
    At(410);
    EXPECT_EQ(star->Removed(), 1);
}

}  // namespace
