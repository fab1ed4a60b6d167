// The main cycle's passes, menu turns and games.
#include "game/shell/main_cycle.h"

#include <memory>
#include <vector>

#include "engine/graphics/global_timer.h"
#include "engine/graphics/graphics_driver.h"
#include "engine/platform/input.h"
#include "game/base/globals.h"
#include "game/base/program_end.h"
#include "game/frontend/highscore/score_client.h"
#include "game/frontend/highscore/score_table.h"
#include "game/frontend/intro/intro.h"
#include "game/frontend/menus/main_menu.h"
#include "game/frontend/menus/name_entry_menu.h"
#include "game/frontend/menus/pause_menu.h"
#include "game/play/game_clock.h"
#include "game/play/game_driver.h"
#include "game/play/game_sounds.h"
#include "game/play/item.h"
#include "game/play/player.h"
#include "game/play/player_score.h"
#include "game/play/weapons/guns.h"

namespace {

// Makes all three menus fresh for each menu turn; RunMenuLoop removes the main menu after its run,
// and RemoveGameMenus the other two.
void BuildMenus()
{
    GlimoMenu = std::make_shared<MainMenu>();
    InGame = std::make_shared<InGameEscape>();
    InGameScore = std::make_shared<InGameScoreEntry>();
    GlimoMenu->Initialize();
    InGame->Initialize();
    InGameScore->Initialize();
}

// Removes and drops InGame and InGameScore, the two that BuildMenus made for this turn, leaving
// both globals null until the next turn builds them again.
void RemoveGameMenus()
{
    InGame->Remove();
    InGame.reset();
    InGameScore->Remove();
    InGameScore.reset();
}

// Runs in order: the score server's handshake into ONLINE2, a fresh game clock and timing, the
// game, then clean-up. The high-score list is fetched again only when Game::Run returns 1.
void PlayGame()
{
    ReachStep("HANDSHAKE");
    AskScoreServerAgain();
    ONLINE2 = HandShake();
    TGameClock::Initialize();
    TGlobalTimer::ResetTiming();
    ReachStep("GAME");
    const int32_t result = Game::Run();
    ReachStep("GAME END");
    if (result == 1) RefreshScoreTable();
    TGameClock::Remove();
    RemoveGameMenus();
}

// Menu turns until the main menu closes itself.
void RunMenuLoop()
{
    for (;;) {
        ReachStep("MENUS");
        BuildMenus();
        ReachStep("MAIN MENU");
        // A result of 1 ends the pass after removing the game menus, and 2 plays a game. Any other
        // value just starts another menu turn with newly built menus.
        const int32_t result = GlimoMenu->Run(1000);
        GlimoMenu->Remove();
        GlimoMenu.reset();
        if (result == 1) {
            RemoveGameMenus();
            return;
        }
        if (result == 2) PlayGame();
    }
}

}  // namespace

void SetUpPlayer()
{
    Player1->Initialize();
    Player1->SetDefaultWeapon(TSimpleWeapon::MasterItem);
    Player1->Life->SetPosition(35, 32, 2);
    Player1->SetSkin("GLIMO", nullptr);
    Player1->Score->SetFont(GameFont);
    // The widths and shadow are set on the shared GameFont object itself, so every later user of
    // GameFont draws with them, not just the score.
    std::vector<int32_t> widths = {18, 35};
    GameFont->SetFixedWidth(widths);
    GameFont->SetShadowDistance(2);
    Player1->Score->SetScoreStep(10);
    Player1->Score->SetPosition(1008, 40, 12);  // right-aligned, with the font's shadow
    TItem::LifeTime = 8000;
}

void RefreshScoreTable() { ScoreTable->Refill(GetHighScore()); }

void RunPass()
{
    ReachStep("INTRO");
    TIntro().Run();
    ReachStep("PLAYER SET-UP");
    SetUpPlayer();
    ReachStep("GAME SOUNDS");
    LoadGameSounds();
    // Only windowed mode hides the mouse here, for the menus, and shows it again after.
    // Full-screen mode hid it at the launcher step.
    if (WindowedMode != 0) platform::HideMouse();
    RunMenuLoop();
    ReachStep("PASS END");
    if (WindowedMode != 0) platform::ShowMouse();
    // The list is fetched again at every pass end, so it is current when the next pass begins.
    RefreshScoreTable();
    Player1->Remove();
    ReleaseGameSounds();
}

void RunMainCycle()
{
    // The loop has no exit condition, so only an exception thrown from inside a pass, such as the
    // program's end, leaves it.
    for (;;) RunPass();
}
