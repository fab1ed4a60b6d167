// The level clock on the real game screen: world 1, level 1 in play, the clock's place read back
// twice, two seconds apart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/display.h"
#include "engine/platform/pixmap.h"
#include "game/play/enemy.h"
#include "game/play/game_clock.h"
#include "game/play/game_world.h"
#include "harness/game_script.h"
#include "support/harness.h"

namespace {

// The clock's text is centred at (512, 40); its picture stands right of it.
constexpr int32_t AREA_X = 440, AREA_Y = 15, AREA_W = 144, AREA_H = 50;

struct TShot {
    std::string text;
    PixmapRef pixels;
};

// Pixels between columns x0 and x1 of the area that differ between two shots.
int32_t Changed(const TPixmap& a, const TPixmap& b, int32_t x0, int32_t x1)
{
    int32_t n = 0;
    for (int32_t y = AREA_Y; y < AREA_Y + AREA_H; ++y)
        for (int32_t x = x0; x < x1; ++x) n += (a.ReadPixel(x, y) & 0xFFFFFF) != (b.ReadPixel(x, y) & 0xFFFFFF);
    return n;
}

TEST(LevelClock, TheFirstLevelsClockCountsDownOnScreen)
{
    std::vector<TShot> shots;
    int32_t playFrom = 0;
    const harness::TRunResult run = harness::Run([&](harness::TFrameInput& in) {
        if (in.Step() != "GAME") return;
        in.Pointer(200, 600);  // the hero keeps away from the top display
        if (!game_script::InPlay(in) || TGameWorld::WorldCount != 1 || TGameWorld::LevelCount != 1) return;
        // The bubble entering at the top centre is held low, off the clock's place.
        TEnemy::Enemies.ForEach([](const EnemyRef& enemy) { enemy->Sprite->Position(800, 500); });
        // The world's background ripples without end: hidden, only the display changes up there.
        if (TGameWorld::CurrentBackground) TGameWorld::CurrentBackground->Hide();
        if (playFrom == 0) playFrom = in.Time();
        // A second into play (the top display has faded in), then two seconds later.
        if (in.Time() - playFrom >= 1000 + 2000 * static_cast<int32_t>(shots.size())) {
            shots.push_back({TGameClock::Text->Text, platform::GrabPixels(0, 0, 1024, 768)});
            if (shots.size() == 2) in.Terminate();
        }
    });
    EXPECT_EQ(run.status, 0);
    ASSERT_EQ(shots.size(), 2u);
    // 45 seconds counted from the level's start: its 2500 ms opening counts against them.
    EXPECT_EQ(shots[0].text, "00:42");
    EXPECT_EQ(shots[1].text, "00:40");
    // Five digits 18 px wide centred at 512: only the last one (from x 539) changes on screen.
    EXPECT_EQ(Changed(*shots[0].pixels, *shots[1].pixels, AREA_X, 536), 0);
    EXPECT_GT(Changed(*shots[0].pixels, *shots[1].pixels, 536, AREA_X + AREA_W), 20);
    // Drawn at all: along the text's middle row the pixels are not the corner's colour alone.
    const TPixmap& first = *shots[0].pixels;
    int32_t lit = 0;
    for (int32_t x = 470; x < 555; ++x) lit += (first.ReadPixel(x, 40) & 0xFFFFFF) != (first.ReadPixel(AREA_X, AREA_Y) & 0xFFFFFF);
    EXPECT_GT(lit, 10);
}

}  // namespace
