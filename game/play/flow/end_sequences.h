// The game-over and game-finished sequences (stored in TGameWorld::GameOver and GameFinished):
// a block of text lines drops in from above, ripples, holds and fades, while a voice is heard.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Each returns its length in ms.
int32_t GameOver();
int32_t GameFinished();
// Schedules the block: each string (lines split by "\r") takes a 50 px slot per line, the slots
// centred on the screen; it drops in after delay, holds, and fades. Returns the moment its last
// line is removed, delay + 5000 + hold.
int32_t GameOverText(const std::vector<std::string>& lines, int32_t hold, int32_t delay);
