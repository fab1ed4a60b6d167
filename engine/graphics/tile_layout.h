// How a tiled area covers copies of a picture: the area's size, the part of the last column and
// row it still covers, and one cut flag per copy (1 = cut on the right, 2 = cut at the bottom).
#pragma once

#include <cstdint>
#include <vector>

using TTiling = std::vector<std::vector<int32_t>>;

struct TTileLayout {
    float TW = 0, TH = 0;  // area in pixels
    float TX = 0, TY = 0;  // width of the cut last column, height of the cut last row (0: none)
    TTiling tiling;        // [row][column]
};

// The area width x height in pixels, or in copies of an iw x ih picture when inCopies is not 0.
// Picture sizes below 1 count as 1, and an area never has fewer than one row and column.
TTileLayout LayTiles(float width, float height, int32_t inCopies, int32_t iw, int32_t ih);
