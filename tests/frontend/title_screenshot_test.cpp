// The title screen on the real game screen, read back twice: with its fields, and with the top
// ten slid in. With GLIMO_SCREENSHOT set to a path, the two frames are also written as PNG files
// at that path followed by "-fields.png" and "-table.png".
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/graphics/global_timer.h"
#include "engine/platform/display.h"
#include "game/base/globals.h"
#include "game/frontend/menus/main_menu.h"
#include "menu_script.h"
#include "support/harness.h"
#include "support/pictures.h"

namespace {

using testing_support::TitleOpen;
using testing_support::WritePng;

uint32_t At(const TPixmap& frame, int32_t x, int32_t y) { return frame.ReadPixel(x, y) & 0xFFFFFF; }

// Pale pixels (the font's letters) in the rectangle; the backdrop and its glow have none.
int32_t PalePixels(const TPixmap& frame, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    int32_t n = 0;
    for (int32_t y = y0; y < y1; ++y)
        for (int32_t x = x0; x < x1; ++x) {
            const uint32_t p = At(frame, x, y);
            n += (p >> 16) > 230 && ((p >> 8) & 0xFF) > 230 && (p & 0xFF) > 200 ? 1 : 0;
        }
    return n;
}

TEST(TitleScreenshot, FieldsBubblesAndTheTopTen)
{
    harness::TRunOptions options;
    options.startGames = false;
    options.settings = "SCREENMODE = WINDOWED\r\n";
    options.server.online = 1;
    options.server.list = {{"ANNA", "15000"}, {"BEN", "12000"}, {"CARL", "9000"}};
    PixmapRef fields, table;
    testing_support::TScenario scenario;
    scenario.Wait(2000)
        .Do([&](harness::TFrameInput& in) {
            fields = platform::GrabPixels(0, 0, 1024, 768);
            in.Pointer(900, 700);
        })
        .Then([](harness::TFrameInput& in) { return testing_support::ClickField(in, *GlimoMenu, "HIGHSCORE"); })
        .Wait(2500)
        .Do([&](harness::TFrameInput& in) {
            table = platform::GrabPixels(0, 0, 1024, 768);
            in.Terminate();
        });
    const harness::TRunResult run = harness::Run(
        [&](harness::TFrameInput& in) {
            if (TitleOpen(in)) scenario(in);
        },
        options);
    EXPECT_EQ(run.status, 0);
    ASSERT_TRUE(fields && table);
    if (const char* path = std::getenv("GLIMO_SCREENSHOT")) {
        WritePng((std::string(path) + "-fields.png").c_str(), *fields);
        WritePng((std::string(path) + "-table.png").c_str(), *table);
    }
    // The black border on both.
    for (const PixmapRef& frame : {fields, table}) {
        EXPECT_EQ(At(*frame, 3, 384), 0u);
        EXPECT_EQ(At(*frame, 512, 765), 0u);
    }
    // Letters where START stands, none yet where the best name will be; then the reverse, with
    // the table's title in.
    EXPECT_GT(PalePixels(*fields, 420, 290, 604, 330), 100);
    EXPECT_EQ(PalePixels(*fields, 150, 320, 320, 360), 0);
    EXPECT_LT(PalePixels(*table, 420, 290, 604, 330), 20);
    EXPECT_GT(PalePixels(*table, 380, 260, 644, 300), 100);
    EXPECT_GT(PalePixels(*table, 150, 320, 320, 360), 100);
}

}  // namespace
