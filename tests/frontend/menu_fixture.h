// Test helpers for the menu framework: a block font whose glyphs fill their cells, and frames
// run on the hand-moved clock in steps of at most 10 ms.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/graphics/font_image.h"
#include "engine/graphics/global_timer.h"
#include "engine/graphics/layer.h"
#include "engine/platform/pixmap.h"
#include "support/engine_fixture.h"

namespace testing_support {

// Capital letters, "<" and space, each glyph a solid block of width x height (the font's cells
// are one pixel taller than its height).
inline FontRef BlockFont(int32_t width, int32_t height)
{
    const std::string charset = "ABCDEFGHIJKLMNOPQRSTUVWXYZ< ";
    PixmapRef picture = TPixmap::Create(width * static_cast<int32_t>(charset.size()), height + 1, PixelFormat::RGBA8888);
    for (int32_t y = 0; y <= height; ++y)
        for (int32_t x = 0; x < picture->width; ++x) picture->WritePixel(x, y, 0xFFFFFFFF);
    return TFontImage::New()->Load(picture, 0, charset, width, height + 1);
}

class MenuTest : public EngineTest {
protected:
    int32_t t0 = 0;
    void SetUp() override
    {
        EngineTest::SetUp();
        tLAYER::UpdateAll();
        t0 = TGlobalTimer::_Time_;
    }
    // Effect frames until the time base reads t0 + ms.
    void At(int32_t ms)
    {
        while (TGlobalTimer::_Time_ < t0 + ms) {
            Advance(static_cast<uint32_t>(std::min(10, t0 + ms - TGlobalTimer::_Time_)));
            tLAYER::UpdateAll();
        }
    }
};

}  // namespace testing_support
