// Test fixture: the engine started on a clock the test moves by hand.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/graphics/stage2d.h"
#include "engine/graphics/startup.h"
#include "engine/platform/clock.h"

namespace testing_support {

inline uint32_t g_now = 500000;
inline uint32_t FakeClock() { return g_now; }

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_now = 500000;
        platform::SetMillisecsSource(&FakeClock);
        Stage2DStartup();
        Stage2D::FillAngleTables();
    }
    void TearDown() override { platform::SetMillisecsSource(nullptr); }
    static void Advance(uint32_t ms) { g_now += ms; }
};

}  // namespace testing_support
