// Stand-ins for the screens not built yet, each the least the main program relies on: the game
// runs frames until Esc ends it. Each goes when its real screen lands.
#pragma once

#include <cstdint>

// The game driver: runs the shared frame until Esc (1, a normal end); a terminate request saves
// the settings and ends the program.
class GameStandIn {
public:
    static int32_t Run();
};
