// Test fixture: the engine started and a small window open on the headless display, with
// helpers to read back what was drawn.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/graphics/graphics_driver.h"
#include "engine/platform/display.h"
#include "engine/platform/draw_state.h"
#include "support/engine_fixture.h"
#include "support/pictures.h"

namespace testing_support {

class DisplayTest : public EngineTest {
protected:
    static constexpr int32_t kWidth = 64, kHeight = 48;
    // A fixture that needs the full field sets these in its constructor.
    int32_t displayWidth = kWidth, displayHeight = kHeight;

    void SetUp() override
    {
        EngineTest::SetUp();
        platform::DrawState() = platform::TDrawState{};
        WindowedMode = 1;
        Stage2D::Graphics(displayWidth, displayHeight, 32, 60, 0);
        platform::SetClsColor(0, 0, 0);
        platform::Cls();
    }
    void TearDown() override
    {
        platform::CloseDisplay();
        Stage2D::_GC_ = nullptr;
        EngineTest::TearDown();
    }
    static uint32_t Pixel(int32_t x, int32_t y) { return ScreenPixel(x, y); }
};

}  // namespace testing_support
