// Tiled areas: the size, the cut of the last column and row, and the cut flags per copy.
#include <gtest/gtest.h>

#include "engine/graphics/tile_layout.h"

namespace {

TEST(LayTiles, CopiesPixelsAndCuts)
{
    // A non-zero third argument counts copies instead of pixels: 2 by 1 copies of 64 give 128 by
    // 64, nothing cut.
    TTileLayout two = LayTiles(2, 1, 1, 64, 64);
    EXPECT_EQ(two.TW, 128);
    EXPECT_EQ(two.TH, 64);
    EXPECT_EQ(two.TX, 0);
    EXPECT_EQ(two.tiling, (TTiling{{0, 0}}));

    // 100 pixels need two 64 columns; TX is the 36 pixels the cut last column shows, flagged 1.
    TTileLayout cut = LayTiles(100, 64, 0, 64, 64);
    EXPECT_EQ(cut.TX, 36);
    EXPECT_EQ(cut.TY, 0);
    EXPECT_EQ(cut.tiling, (TTiling{{0, 1}}));

    TTileLayout exact = LayTiles(192, 128, 0, 64, 64);
    EXPECT_EQ(exact.TX, 0);
    EXPECT_EQ(exact.TY, 0);
    EXPECT_EQ(exact.tiling, (TTiling{{0, 0, 0}, {0, 0, 0}}));
}

TEST(LayTiles, WorldBackgroundArea)
{
    // 768 is 512 + 256 and 1228.8 is 2 x 512 + 204.8; flag 2 marks the cut row, 3 both cuts.
    TTileLayout bg = LayTiles(768, 1228.8f, 0, 512, 512);
    EXPECT_EQ(bg.TX, 256);
    EXPECT_NEAR(bg.TY, 204.8, 1e-3);
    EXPECT_EQ(bg.tiling, (TTiling{{0, 1}, {0, 1}, {2, 3}}));
}

TEST(LayTiles, DegenerateAreasStillGiveOneCopy)
{
    for (TTileLayout t : {LayTiles(0, 0, 0, 64, 64), LayTiles(-5, 10, 0, 64, 64)}) {
        ASSERT_EQ(t.tiling.size(), 1u);
        ASSERT_EQ(t.tiling[0].size(), 1u);
    }
    EXPECT_EQ(LayTiles(10, 3, 0, 0, 0).tiling, (TTiling{{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}));
}

}  // namespace
