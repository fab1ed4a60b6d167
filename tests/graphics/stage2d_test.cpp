/*
 * Checks Stage2D's rotation and scale setup against the sine and cosine tables, which each test
 * fills first, and two helpers: power-of-two sizing and quad corner coordinates. SetTransform
 * writes its result into platform::DrawState, which the tests read back.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/graphics/stage2d.h"
#include "engine/platform/draw_state.h"

namespace {

class Transform : public ::testing::Test {
protected:
    void SetUp() override { Stage2D::FillAngleTables(); }
};

struct Case {
    float angle;
    float rotation;
    int index;
};

TEST_F(Transform, WrapsAndIndexesAsTheTableConventionSays)
{
    // Each angle is wrapped into (0, 360]: a tiny negative angle becomes 360 and reads entry 3600,
    // so the tables reach that far.
    for (const Case& c : {Case{-90, 270, 2700}, Case{400, 40, 400}, Case{725, 5, 49}, Case{359.99f, 359.99f, 3599},
                          Case{-1e-20f, 360, 3600}}) {
        Stage2D::SetTransform(c.angle, 1, 1);
        EXPECT_FLOAT_EQ(platform::DrawState().rotation, c.rotation) << c.angle;
        EXPECT_EQ(platform::DrawState().jx, Stage2D::_SIN_[c.index]) << c.angle;
    }
}

TEST_F(Transform, MatrixFromScaleAndAngle)
{
    Stage2D::SetTransform(0, 2, 3);
    const auto& gc = platform::DrawState();
    EXPECT_EQ(gc.ix, 2);
    EXPECT_EQ(gc.iy, 0);
    EXPECT_EQ(gc.jx, 0);
    EXPECT_EQ(gc.jy, 3);
    Stage2D::SetTransform(90, 1, 1);
    EXPECT_EQ(gc.iy, -1);
    EXPECT_EQ(gc.jx, 1);
    // At 90 degrees ix is the table's cosine entry, which is not exactly zero.
    EXPECT_EQ(gc.ix, Stage2D::_COS_[900]);
    EXPECT_NE(gc.ix, 0.0f);
}

TEST(Stage2DUtil, Pow2SizeAndVertexCoords)
{
    for (auto [n, p] : std::vector<std::pair<int, int>>{{0, 1}, {1, 1}, {3, 4}, {1024, 1024}, {1025, 2048}, {-5, 1}})
        EXPECT_EQ(Stage2D::Pow2Size(n), p) << n;
    EXPECT_EQ(Stage2D::VertexCoords(-16, -8, 32, 16), (std::array<float, 8>{-16, -8, 16, -8, 16, 8, -16, 8}));
}

}  // namespace
