// The endless main cycle: each pass plays the intro, sets the player up, loads the game sounds
// and runs the menu loop, in which every game started from the main menu is wrapped in the
// score server's handshake and the high-score refresh. The cycle itself never ends the program.
#pragma once

#include <cstdint>

[[noreturn]] void RunMainCycle();

// One pass, up to the main menu closing itself for want of input.
void RunPass();
// The player's set-up at the head of a pass.
void SetUpPlayer();
// Replaces ScoreTable's entries with the score server's list.
void RefreshScoreTable();
