// Launcher widget tests: a stand-in font (a block per letter), solid pictures and a menu.
#pragma once

#include <SDL_hints.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

#include "engine/assets/gui_menu.h"
#include "support/engine_fixture.h"

namespace testing_support {

// Each letter a 5 x 9 block: its top two rows red (the widgets drop them), the rest white.
class BlockFont : public TFontImage {
public:
    PixmapRef GetTextPixels(int32_t spacing, std::string_view text, float, float) const override
    {
        auto n = static_cast<int32_t>(text.size());
        auto p = TPixmap::Create(n == 0 ? 0 : 5 * n + spacing * (n - 1), 9, PixelFormat::RGBA8888);
        for (int32_t i = 0; i < n; ++i) {
            p->Window(i * (5 + spacing), 0, 5, 2)->ClearPixels(0xFFFF0000);
            p->Window(i * (5 + spacing), 2, 5, 7)->ClearPixels(0xFFFFFFFF);
        }
        return p;
    }
    int32_t Remove() override
    {
        ++removed;
        return 0;
    }
    int32_t removed = 0;
};

inline PixmapRef SolidPixmap(int32_t w, int32_t h, uint32_t argb)
{
    auto p = TPixmap::Create(w, h, PixelFormat::RGBA8888);
    p->ClearPixels(argb);
    return p;
}

// A 320 x 240 menu on a grey backdrop, its colours, a clear black highlight pattern and the block font.
class GuiTest : public EngineTest {
protected:
    void SetUp() override
    {
        // A test stuck waiting must die of the runner's signal, not turn it into a quit event.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        EngineTest::SetUp();
        TGUIButton::Clicked = 0;
        menu = TGUIMenu::NewMenu("glimo!", 0, 0, 320, 240, platform::WINDOW_TITLEBAR | platform::WINDOW_CLIENTCOORDS | platform::WINDOW_HIDDEN);
        menu->Background = SolidPixmap(320, 240, 0xFF808080);
        menu->BrightPattern = SolidPixmap(8, 8, 0x00000000);
        menu->DefaultColors = {{10, 20, 30}, {200, 210, 220}, {120, 130, 140}};
        font = std::make_shared<BlockFont>();
        menu->Font = font;
    }
    void TearDown() override
    {
        if (!closed) menu->Close();
        TGUIButton::Current.reset();
        EngineTest::TearDown();
    }

    GUIMenuRef menu;
    std::shared_ptr<BlockFont> font;
    bool closed = false;
};

}  // namespace testing_support
