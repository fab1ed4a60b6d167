// Writing a frame read back from the screen to a PNG file, for screenshots a test leaves behind.
#pragma once

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/pixmap.h"

namespace testing_support {

// Converts the frame into an 8-bit RGBA buffer and writes it with libpng's simplified API.
inline void WritePng(const std::string& path, const TPixmap& frame)
{
    // Four bytes per pixel, rows one after another from the top.
    std::vector<uint8_t> rgba(static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height) * 4);
    for (int32_t y = 0; y < frame.height; ++y)
        for (int32_t x = 0; x < frame.width; ++x) {
            const uint32_t p = frame.ReadPixel(x, y);
            uint8_t* out = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(frame.width) + static_cast<size_t>(x)) * 4];
            // Bits 16 to 23 become red, 8 to 15 green and 0 to 7 blue. Alpha is always written as
            // 255, so the file is opaque.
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
    // A row stride of 0 makes libpng derive the stride from width and format. A failed write fails
    // the test without stopping it.
    EXPECT_NE(png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr), 0);
}

}  // namespace testing_support
