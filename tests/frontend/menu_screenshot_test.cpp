// A test menu on the real game screen: three stacked fields (the middle one selected under the
// cursor), a volume bar with shadows and a blocky fade half closed over them (its first wave of
// squares shut, the second not yet begun). The frame is read
// back and checked; with GLIMO_SCREENSHOT set to a file name it is also written there as a PNG.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/graphics/global_timer.h"
#include "engine/graphics/layer.h"
#include "engine/graphics/shape.h"
#include "engine/platform/display.h"
#include "game/base/program_end.h"
#include "game/frontend/menus/audio_bar.h"
#include "game/frontend/menus/screen_fader.h"
#include "game/frontend/menus/text_effects.h"
#include "support/harness.h"
#include "support/pictures.h"
#include "test_menu.h"

namespace {

using testing_support::TTestMenu;

std::shared_ptr<TTestMenu> g_menu;

int32_t Nothing(TGameMenu&) { return 0; }

void ShowTestMenu()
{
    ReachStep("TEST MENU");
    auto backdrop = Shape::Load("RECTANGLE", 1024, 768, 0);
    backdrop->Color(255, 0, 150);
    backdrop->AttachToLayer(1);
    backdrop->Position(512, 384);

    g_menu = std::make_shared<TTestMenu>();
    g_menu->Fields->MouseOver = &TextSelectedFX;
    g_menu->Fields->MouseClick = &TextClickedFX;
    for (const char* label : {"START", "OPTIONS", "QUIT"}) g_menu->AddField(label, &Nothing);
    g_menu->Fields->SortPositions();

    UseLayer(9);
    AudioBarRef bar = TAudioBar::CreateBar(192, 576, 110, 40, 0.5f, 1);
    bar->SetGradient({255, 255, 255, 140}, {170, 255, 255, 140});
    bar->Update(6, 0);
    bar->Show(0);
    g_menu->Run(0);
}

uint32_t At(const TPixmap& frame, int32_t x, int32_t y) { return frame.ReadPixel(x, y) & 0xFFFFFF; }

TEST(MenuScreenshot, FieldsABarAndAHalfClosedBlockyFade)
{
    harness::TRunOptions options;
    options.settings = "SCREENMODE = WINDOWED\r\n";
    options.body = &ShowTestMenu;
    int32_t fadeStart = 0;
    PixmapRef frame;
    const harness::TRunResult run = harness::Run(
        [&](harness::TFrameInput& in) {
            if (in.Step() != "TEST MENU") return;
            if (in.FramesInStep() == 1) in.Pointer(512, static_cast<int32_t>(g_menu->Fields->Fields[1]->Text->_Y) + 5);
            // The selection has settled by 60 frames; then the squares start to close.
            if (in.FramesInStep() == 60) {
                TScreenFader::CreateFadeIn("BLOCKY", 0, 0, 0);
                fadeStart = TGlobalTimer::_Time_;
            }
            // Read back before the swap, 450 ms in: the even squares closed, the odd ones open.
            if (fadeStart != 0 && !frame && TGlobalTimer::_Time_ >= fadeStart + 450) {
                frame = platform::GrabPixels(0, 0, 1024, 768);
                in.Terminate();
            }
        },
        options);
    EXPECT_EQ(run.status, 0);
    ASSERT_TRUE(frame);
    if (const char* path = std::getenv("GLIMO_SCREENSHOT")) testing_support::WritePng(path, *frame);

    const uint32_t black = 0, pink = 0xFF0096;
    EXPECT_EQ(g_menu->Fields->Fields[1]->Overlay, 1);
    // Even squares closed, odd ones open.
    for (auto [x, y] : {std::pair{64, 64}, {190, 190}, {960, 704}, {5, 5}, {1018, 762}}) EXPECT_EQ(At(*frame, x, y), black) << x;
    for (auto [x, y] : {std::pair{192, 64}, {64, 190}, {832, 704}, {133, 5}}) EXPECT_EQ(At(*frame, x, y), pink) << x;
    // The bar lies in the open square (1, 4): its last block is lit, its first is not pink either.
    EXPECT_NE(At(*frame, 192 + 48, 576), pink);
    EXPECT_NE(At(*frame, 192 - 48, 580), pink);
}

}  // namespace
