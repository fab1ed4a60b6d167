// A game under the harness with the real interludes and world media: world 1's levels are won at
// once, the bonus round runs its clock out while the cash rains, world 2 follows the closing of
// world 1, and the hero then loses its last life. Screens of the level intro, the bonus round
// and the game over are read back (and written as PNGs under GLIMO_SCREENSHOTS, a folder).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/assets/audio.h"
#include "engine/graphics/global_timer.h"
#include "engine/graphics/image_sheet.h"
#include "engine/platform/display.h"
#include "game/base/globals.h"
#include "game/content/items_table.h"
#include "game/play/enemy.h"
#include "game/play/flow/world_assets.h"
#include "game/play/game_clock.h"
#include "game/play/game_world.h"
#include "game/play/item.h"
#include "game/play/item_data.h"
#include "harness/game_script.h"
#include "support/harness.h"
#include "support/pictures.h"

namespace {

constexpr int32_t FRAME = 10;

int32_t Now() { return TGlobalTimer::_Time_; }

// What the script saw, in engine ms.
struct TSeen {
    std::string mode;
    int32_t bonusStart = 0;       // the frame that ran the bonus round's START LEVEL
    int32_t bonusPlay = 0;        // ... its START GAME
    int32_t bonusEnd = 0;         // ... its END LEVEL
    int32_t cashShown = 0, cashGone = 0;
    ItemRef cash;
    int32_t worldEnd = 0, worldEndWait = 0, nextWorld = 0;
    size_t audio[3] = {}, sheets[3] = {};  // after world 1 and 2 started
    bool bonusMusicInWorld2 = false;
    int32_t cashRadius = 0;
    int32_t gameOver = 0;
    PixmapRef levelIntro, bonusRound, gameOverScreen;
};

void Watch(harness::TFrameInput& in, TSeen& seen)
{
    const std::string mode = GAMEMODEX;
    const bool changed = mode != seen.mode;
    seen.mode = mode;
    const int32_t world = TGameWorld::WorldCount, level = TGameWorld::LevelCount;
    if (changed && mode == "START LEVEL" && level == 0 && world <= 2) {
        seen.audio[world] = TAudio::AudioList.Count();
        seen.sheets[world] = TImageSheet::Sheets.Count();
        if (world == 2) {
            seen.nextWorld = Now();
            seen.bonusMusicInWorld2 = BonusMusic != nullptr;
        }
    }
    if (changed && mode == "START GAME" && world == 1 && level == 6) seen.bonusStart = Now();
    if (changed && mode.empty() && world == 1 && level == 6) seen.bonusPlay = Now();
    if (changed && mode == "START LEVEL" && world == 1 && level == 6) seen.bonusEnd = Now();
    if (changed && mode == "START WORLD" && world == 1) {
        seen.worldEnd = Now();
        seen.worldEndWait = TGameWorld::ChangeTimer - Now();
    }
    if (changed && mode == "SAVE SCORE AND NAME") seen.gameOver = Now();
    if (seen.bonusStart != 0 && !seen.cash && !TItem::CreatedItems.IsEmpty()) {
        seen.cash = TItem::CreatedItems.First();
        seen.cashRadius = TItemData::CollisionRadius;
    }
    if (seen.cash && seen.cashShown == 0 && seen.cash->Sprite->_Visible == 1) seen.cashShown = Now();
    if (seen.cash && seen.cashGone == 0 && seen.cash->Sprite->Removed()) seen.cashGone = Now();

    // Screens: the numbers settled over world 1's first level, the cash under way, the block held.
    if (!seen.levelIntro && world == 1 && level == 1 && mode == "START GAME" && TGameWorld::ChangeTimer - Now() <= 900)
        seen.levelIntro = platform::GrabPixels(0, 0, 1024, 768);
    if (!seen.bonusRound && seen.bonusStart != 0 && Now() - seen.bonusStart >= 3000)
        seen.bonusRound = platform::GrabPixels(0, 0, 1024, 768);
    if (!seen.gameOverScreen && seen.gameOver != 0 && Now() - seen.gameOver >= 4000) {
        seen.gameOverScreen = platform::GrabPixels(0, 0, 1024, 768);
        in.Terminate();
    }
}

TEST(FlowPassage, World1ThroughItsBonusRoundToWorld2AndTheGameOver)
{
    harness::TRunOptions options;
    options.frameMs = FRAME;
    options.maxFrames = 12000;
    TSeen seen;
    const harness::TRunResult run = harness::Run(
        [&](harness::TFrameInput& in) {
            if (in.Step() != "GAME") return;
            Watch(in, seen);
            if (!game_script::InPlay(in)) return;
            if (TGameWorld::WorldCount == 1) TEnemy::RemoveAll();
            else if (seen.gameOver == 0) game_script::KillHero(500);
        },
        options);
    ASSERT_FALSE(run.timedOut);

    // The bonus round: play starts 2500 ms after its start; its 20 s clock, filled at the start,
    // runs out at 20000 ms (the intro counts against it); the cash shows from 2100 to 21000 ms.
    // Each step or change falls in the first frame at or past its time.
    EXPECT_GT(seen.bonusPlay - seen.bonusStart, 2500);
    EXPECT_LE(seen.bonusPlay - seen.bonusStart, 2500 + FRAME);
    EXPECT_GE(seen.bonusEnd - seen.bonusStart, 20000);
    EXPECT_LE(seen.bonusEnd - seen.bonusStart, 20000 + FRAME);
    EXPECT_GE(seen.cashShown - seen.bonusStart, 2100);
    EXPECT_LE(seen.cashShown - seen.bonusStart, 2100 + FRAME);
    EXPECT_GE(seen.cashGone - seen.bonusStart, 21000);
    EXPECT_LE(seen.cashGone - seen.bonusStart, 21000 + FRAME);
    EXPECT_TRUE(seen.cashRadius == 25 || seen.cashRadius == 30 || seen.cashRadius == 37) << seen.cashRadius;
    // The next world starts 3650 ms after the world's end: the outro's 3750 less the fade's 100.
    EXPECT_EQ(seen.worldEndWait, 3650);
    EXPECT_GT(seen.nextWorld - seen.worldEnd, 3650);
    EXPECT_LE(seen.nextWorld - seen.worldEnd, 3650 + FRAME);
    // World 2 holds what world 1 held, no more.
    EXPECT_EQ(seen.audio[2], seen.audio[1]);
    EXPECT_EQ(seen.sheets[2], seen.sheets[1]);
    EXPECT_TRUE(seen.bonusMusicInWorld2);

    ASSERT_TRUE(seen.levelIntro && seen.bonusRound && seen.gameOverScreen);
    if (const char* folder = std::getenv("GLIMO_SCREENSHOTS")) {
        const std::string dir(folder);
        testing_support::WritePng((dir + "/level_intro.png").c_str(), *seen.levelIntro);
        testing_support::WritePng((dir + "/bonus_round.png").c_str(), *seen.bonusRound);
        testing_support::WritePng((dir + "/game_over.png").c_str(), *seen.gameOverScreen);
    }
}

}  // namespace
