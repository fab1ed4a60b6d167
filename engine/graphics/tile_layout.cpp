// Tiled-area arithmetic.
#include "engine/graphics/tile_layout.h"

#include <algorithm>
#include <cmath>

// Example: width 100 in pixels with iw 32 gives TW 100 and TX = 32 * fmod(3.125, 1) = 4. That
// makes 4 columns, with flag 1 on the last.
TTileLayout LayTiles(float width, float height, int32_t inCopies, int32_t iw, int32_t ih)
{
    iw = std::max(iw, 1);
    ih = std::max(ih, 1);
    TTileLayout t;
    t.TW = inCopies == 0 ? width : width * iw;
    t.TH = inCopies == 0 ? height : height * ih;
    t.TX = static_cast<float>(iw * std::fmod(static_cast<double>(t.TW) / iw, 1.0));
    t.TY = static_cast<float>(ih * std::fmod(static_cast<double>(t.TH) / ih, 1.0));
    // An exact multiple gives TX 0, so no column is marked cut.
    const bool cutRight = t.TX > 0 && t.TX < iw;
    const bool cutBottom = t.TY > 0 && t.TY < ih;
    // A huge or invalid area is held to what the drawing can walk.
    auto count = [](double copies) {
        double n = std::ceil(copies);
        // Zero or negative counts become 1, and counts are capped at 65536.
        return n >= 1 ? static_cast<int32_t>(std::min(n, 65536.0)) : 1;
    };
    const int32_t cols = count(static_cast<double>(t.TW) / iw);
    const int32_t rows = count(static_cast<double>(t.TH) / ih);
    t.tiling.assign(rows, std::vector<int32_t>(cols, 0));
    for (int32_t r = 0; r < rows; ++r) {
        if (cutRight) t.tiling[r][cols - 1] |= 1;
        if (cutBottom && r == rows - 1)
            for (int32_t& flag : t.tiling[r]) flag |= 2;
    }
    return t;
}
