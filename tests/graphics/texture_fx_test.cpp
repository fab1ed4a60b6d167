// Deformation grids and texture offsets: the ripple and disturb fills from the angle tables,
// and texture waving and scrolling.
#include <gtest/gtest.h>

#include <vector>

#include "engine/graphics/stage2d.h"
#include "engine/graphics/texture_fx.h"

namespace {

class Grid : public ::testing::Test {
protected:
    void SetUp() override { Stage2D::FillAngleTables(); }
    // Copies one cell's eight floats, its four corner offsets as x, y pairs, starting at Cell(r,
    // c).
    static std::vector<float> CellOf(const DEFORM_FX& g, int r, int c) { return {g.Cell(r, c), g.Cell(r, c) + 8}; }
};

TEST_F(Grid, NewAndResizedGridsAreAtRest)
{
    DEFORM_FX g;
    EXPECT_EQ(g.deformx, 1);
    EXPECT_EQ(g.deformy, 1);
    EXPECT_EQ(g.deform, std::vector<float>(8, 0.0f));
    // Values set before a resize must be cleared by SetDeform, which also returns the grid for
    // chaining.
    g.ToRipple(10, 1, 0.3f);
    EXPECT_EQ(&g.SetDeform(4, 2), &g);
    EXPECT_EQ(g.deformx, 4);
    EXPECT_EQ(g.deformy, 2);
    EXPECT_EQ(g.deform, std::vector<float>(4 * 2 * 8, 0.0f));
    g.SetDeform(0, -3);  // never a grid the drawing cannot walk
    EXPECT_EQ(g.deformx, 1);
    EXPECT_EQ(g.deformy, 1);
}

TEST_F(Grid, RippleMovesGridLinesVerticallyAlongASine)
{
    DEFORM_FX g;
    g.SetDeform(4, 3);
    // Amplitude 10, one sine period across the width, phase 0: the line at column c moves by 10
    // sin(90c degrees), with x untouched.
    g.ToRipple(10, 1, 0);
    // Grid lines at 0, 1/4, 2/4, 3/4, 1 of the width.
    const float lines[5] = {0, 10, 0, -10, 0};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c) {
            std::vector<float> cell = CellOf(g, r, c);
            const float expect[8] = {0, lines[c], 0, lines[c + 1], 0, lines[c + 1], 0, lines[c]};
            for (int i = 0; i < 8; ++i) EXPECT_NEAR(cell[i], expect[i], 1e-4) << r << "," << c << "," << i;
        }
    }
    // Exact values, the same in every row.
    EXPECT_EQ(CellOf(g, 1, 0), (std::vector<float>{0, 0, 0, 10, 0, 10, 0, 0}));
}

TEST_F(Grid, ZeroFrequencyMovesThePictureAsOnePiece)
{
    DEFORM_FX g;
    g.SetDeform(3, 2);
    // Phase 0.25 at zero frequency gives sin(90 degrees) = 1, so every y offset is 8 and every x
    // stays 0.
    g.ToRipple(8, 0, 0.25f);
    for (float d : g.deform) EXPECT_TRUE(d == 0 || d == 8) << d;
    g.ToDisturb(5, 0, 0.25f);  // all points on one spot of the circle: (0, 5)
    for (size_t i = 0; i < g.deform.size(); i += 2) {
        EXPECT_NEAR(g.deform[i], 0, 1e-4);
        EXPECT_NEAR(g.deform[i + 1], 5, 1e-4);
    }
}

TEST_F(Grid, DisturbCirclesPointsWithAPhaseStepPerGridLine)
{
    DEFORM_FX g;
    g.SetDeform(2, 2);
    // The phase grows by 0.25 per column and per row, so point (1, 1) sits at half a turn; each
    // point moves by (5 cos, 5 sin) of its phase.
    g.ToDisturb(5, 0.25f, 0);
    std::vector<float> c00 = CellOf(g, 0, 0);
    const float expect[8] = {5, 0, 0, 5, -5, 0, 0, 5};  // points (0,0), (1,0), (1,1), (0,1)
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(c00[i], expect[i], 1e-4) << i;
    // Shared corners agree between neighbours, so the cells stay joined.
    EXPECT_EQ(g.Cell(0, 1)[0], g.Cell(0, 0)[2]);
    EXPECT_EQ(g.Cell(1, 1)[0], g.Cell(0, 0)[4]);
    EXPECT_EQ(g.Cell(1, 0)[1], g.Cell(0, 0)[7]);
}

TEST_F(Grid, NegativePhaseWrapsInsteadOfReadingOutsideTheTable)
{
    DEFORM_FX g;
    g.SetDeform(2, 2);
    g.ToRipple(10, -1, -0.25f);
    EXPECT_NEAR(g.Cell(0, 0)[1], -10, 1e-4);  // sin(-90 deg)
    // Phase -0.5 at the origin is half a turn back, cos(-180 degrees) = -1.
    g.ToDisturb(4, -0.5f, -0.5f);
    EXPECT_NEAR(g.Cell(0, 0)[0], -4, 1e-4);
    EXPECT_EQ(TurnIndex(-90), 2700);
    EXPECT_EQ(TurnIndex(720), 0);
}

TEST_F(Grid, TextureWaveAndScroll)
{
    TEXTURE_FX t;
    t.v = 0.75f;
    // u becomes 0.5 cos of the phase in turns; v is left alone.
    for (auto [phase, u] : std::vector<std::pair<float, float>>{{0, 0.5f}, {0.5f, -0.5f}, {0.25f, 0}, {1, 0.5f}, {-0.25f, 0}}) {
        t.ToWave(0.5f, phase);
        EXPECT_NEAR(t.u, u, 1e-6) << phase;
    }
    EXPECT_EQ(t.v, 0.75f);
    TEXTURE_FX s;
    // Each call adds 0.5 x 0.02 to u, so 100 calls give 1.0; v adds its rate times the step
    // likewise.
    for (int i = 0; i < 100; ++i) s.ToScroll(0.5f, 0, 0.02f);
    EXPECT_NEAR(s.u, 1.0f, 1e-5);  // not wrapped: keeps growing
    s.ToScroll(0.5f, -1, 1);
    EXPECT_NEAR(s.u, 1.5f, 1e-5);
    EXPECT_EQ(s.v, -1);
}

}  // namespace
