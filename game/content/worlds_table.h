// The game's level design: six worlds of 31 levels, built once at start-up after the enemy types
// (a spawn row keeps its type's registry index) and played from world 1, level 1 by every game.
#pragma once

#include <cstdint>

// Sets the game-over and game-finished sequences, then creates the worlds in order with their
// levels; a new world registers itself as the next world number.
int32_t BuildWorldsTable();
