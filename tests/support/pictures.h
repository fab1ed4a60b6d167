// Small pictures for drawing tests and the read-back of what they became on screen.
#pragma once

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <vector>

#include "engine/platform/display.h"
#include "engine/platform/image.h"

namespace testing_support {

// Writes the picture as an opaque RGBA PNG file (screenshots for people to look at).
inline void WritePng(const char* path, const TPixmap& frame)
{
    std::vector<uint8_t> rgba(static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height) * 4);
    for (int32_t y = 0; y < frame.height; ++y)
        for (int32_t x = 0; x < frame.width; ++x) {
            const uint32_t p = frame.ReadPixel(x, y);
            uint8_t* out = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(frame.width) + static_cast<size_t>(x)) * 4];
            out[0] = static_cast<uint8_t>(p >> 16);
            out[1] = static_cast<uint8_t>(p >> 8);
            out[2] = static_cast<uint8_t>(p);
            out[3] = 255;
        }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(frame.width);
    image.height = static_cast<png_uint_32>(frame.height);
    image.format = PNG_FORMAT_RGBA;
    EXPECT_NE(png_image_write_to_file(&image, path, 0, rgba.data(), 0, nullptr), 0);
}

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
