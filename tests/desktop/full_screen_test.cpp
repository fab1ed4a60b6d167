// Full screen, the default, on an X server without a window manager (as under `xvfb-run` or in a
// kiosk session): the real game, started with fresh settings on a 1280 x 1024 screen, must show
// the whole field scaled to the window it really has, and take the real pointer where it draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <ostream>
#include <thread>
#include <vector>

#include "desktop/game_on_desktop.h"

namespace testing_support {

std::ostream& operator<<(std::ostream& out, const TScreenRect& r) { return out << r.w << "x" << r.h << "+" << r.x << "+" << r.y; }

}  // namespace testing_support

namespace {

using testing_support::TDesktopWindow;
using testing_support::TGameOnDesktop;
using testing_support::TScreenRect;
using testing_support::TVirtualDesktop;

constexpr int32_t kFieldW = 1024, kFieldH = 768;

// The field's place in a window: as large as fits, centred, with black bars on the other axis.
TScreenRect FieldIn(const TScreenRect& window)
{
    TScreenRect field = window;
    if (window.w * kFieldH > window.h * kFieldW) field.w = window.h * kFieldW / kFieldH;
    else field.h = window.w * kFieldH / kFieldW;
    field.x += (window.w - field.w) / 2;
    field.y += (window.h - field.h) / 2;
    return field;
}

// A field point on the screen.
void FieldToScreen(const TScreenRect& field, int32_t fx, int32_t fy, int32_t& sx, int32_t& sy)
{
    sx = field.x + fx * field.w / kFieldW;
    sy = field.y + fy * field.h / kFieldH;
}

// The lit part of the screen is the field with the same thin black border on every side (the
// game's screens draw a frame of their own a few field pixels in): nothing is cut, nothing lies
// outside, and the bars around it are black.
bool ShowsField(const TScreenRect& lit, const TScreenRect& field)
{
    const int32_t border = lit.x - field.x;
    return border >= 0 && border <= field.w / 64 && lit.y - field.y == border && lit.w == field.w - 2 * border &&
           lit.h == field.h - 2 * border;
}

TEST(FullScreen, FillsAScreenWithoutAWindowManagerAndTakesThePointerWhereItDraws)
{
    TVirtualDesktop desktop(1280, 1024);
    TGameOnDesktop game(desktop);
    // Each stage has a limit of its own, wide for two busy cores, so a stage that fails leaves the
    // later ones their try; the whole run ends inside CTest's limit all the same.
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(240);
    // Tries again every half second until done says yes, the game ends or the time is up.
    const auto until = [&](int seconds, const std::function<bool()>& done) {
        const Clock::time_point end = std::min(deadline, Clock::now() + std::chrono::seconds(seconds));
        for (;;) {
            if (done()) return true;
            if (!game.Running() || Clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
        }
    };
    const auto gameScreen = [&] { return testing_support::GameScreen(desktop); };

    // The launcher's START GAME opens the game screen; with no settings yet, in full screen.
    ASSERT_TRUE(until(120, [&] {
        if (gameScreen().id != 0) return true;
        testing_support::ClickStartGame(desktop);
        return false;
    })) << "the game screen never showed; " << game.LastSteps();
    TDesktopWindow screen = gameScreen();
    EXPECT_EQ(screen.rect, (TScreenRect{0, 0, 1280, 1024})) << "the game screen does not cover the screen";
    TScreenRect field = FieldIn(screen.rect);

    // A click skips the story intro; clicked at a field point away from the title screen's menu.
    int32_t x = 0, y = 0;
    FieldToScreen(field, 200, 600, x, y);
    ASSERT_TRUE(until(60, [&] {
        if (game.Reached("MAIN MENU")) return true;
        desktop.Click(x, y);
        return false;
    })) << "the title screen never showed; " << game.LastSteps();

    // The whole title screen, scaled to the window and centred between equal black bars.
    TScreenRect lit;
    EXPECT_TRUE(until(30, [&] { return ShowsField(lit = desktop.LitBounds(), field); }))
        << "the picture lies at " << lit << ", the field's place in the window " << screen.rect << " is " << field;

    // A click on START, where it is drawn, starts a game (once the title screen takes clicks).
    FieldToScreen(field, 512, 306, x, y);
    EXPECT_TRUE(until(40, [&] {
        desktop.Click(x, y);
        return game.Reached("GAME");
    })) << "a click on the drawn START at " << x << "," << y << " did not start a game; " << game.LastSteps();

    // Resized later, as a window manager might: the picture follows the window's new size.
    desktop.Resize(screen, 1024, 1024);
    ASSERT_TRUE(until(15, [&] { return (screen = gameScreen()).rect.h == 1024 && screen.rect.w == 1024; }));
    field = FieldIn(screen.rect);
    EXPECT_TRUE(until(30, [&] { return ShowsField(lit = desktop.LitBounds(), field); }))
        << "after the resize the picture lies at " << lit << ", the field's place in the window " << screen.rect << " is "
        << field;
}

}  // namespace
