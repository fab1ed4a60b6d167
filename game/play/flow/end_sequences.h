// The game-over and game-finished sequences (stored in TGameWorld::GameOver and GameFinished);
// each returns its length in ms.
#pragma once

#include <cstdint>

int32_t GameOver();
int32_t GameFinished();
