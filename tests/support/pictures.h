// Small pictures for drawing tests and the read-back of what they became on screen.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/platform/display.h"
#include "engine/platform/image.h"

namespace testing_support {

// The drawn pixel as 0xRRGGBB (the screen has no alpha worth reading).
inline uint32_t ScreenPixel(int32_t x, int32_t y) { return platform::GrabPixels(x, y, 1, 1)->ReadPixel(0, 0) & 0xFFFFFF; }

// A 2 x 2 picture: red, green / blue, white; unfiltered so pixels stay exact.
inline platform::ImageRef Checker()
{
    auto p = TPixmap::Create(2, 2, PixelFormat::RGBA8888);
    p->WritePixel(0, 0, 0xFFFF0000);
    p->WritePixel(1, 0, 0xFF00FF00);
    p->WritePixel(0, 1, 0xFF0000FF);
    p->WritePixel(1, 1, 0xFFFFFFFF);
    return platform::TImage::Create(p, 0);
}

// The checker turned 90 degrees clockwise about (cx, cy) shows blue, red / white, green; each cell
// is sampled at d pixels from the centre.
inline void ExpectCheckerTurned(int32_t cx, int32_t cy, int32_t d)
{
    EXPECT_EQ(ScreenPixel(cx - d, cy - d), 0x0000FFu);
    EXPECT_EQ(ScreenPixel(cx + d - 1, cy - d), 0xFF0000u);
    EXPECT_EQ(ScreenPixel(cx - d, cy + d - 1), 0xFFFFFFu);
    EXPECT_EQ(ScreenPixel(cx + d - 1, cy + d - 1), 0x00FF00u);
}

}  // namespace testing_support
