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

// Effect frames of at most 10 ms on the hand-moved clock (eased effects advance by each frame's
// length) until the time base reads time.
inline void EffectFramesUntil(int32_t time)
{
    while (TGlobalTimer::_Time_ < time) {
        g_now += static_cast<uint32_t>(std::min(10, time - TGlobalTimer::_Time_));
        tLAYER::UpdateAll();
    }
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
    void At(int32_t ms) { EffectFramesUntil(t0 + ms); }
};

}  // namespace testing_support
