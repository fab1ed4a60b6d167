// Stand-ins for the screens not built yet, each the least the main program relies on: the main
// menu starts a game, and the game runs frames until Esc ends it. Each goes when its real screen
// lands.
#pragma once

#include <cstdint>
#include <memory>

// The menus of a menu turn; the main menu's run returns 2 (start a game).
class MainMenu {
public:
    int32_t Initialize();
    int32_t Run(int32_t delay);
    int32_t Remove();
};

class InGameEscape {
public:
    int32_t Initialize();
    int32_t Remove();
};

class InGameScoreEntry {
public:
    int32_t Initialize();
    int32_t Remove();
};

// The menus of the current menu turn.
extern std::shared_ptr<MainMenu> GlimoMenu;
extern std::shared_ptr<InGameEscape> InGame;
extern std::shared_ptr<InGameScoreEntry> InGameScore;

// The game driver: runs the shared frame until Esc (1, a normal end); a terminate request saves
// the settings and ends the program.
class GameStandIn {
public:
    static int32_t Run();
};
