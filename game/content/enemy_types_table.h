// The game's nine enemy types: program-wide prototypes that every live enemy copies, built once
// at start-up and registered with the enemy manager in their fixed order (a level row names a
// type by that registry index).
#pragma once

#include <cstdint>

#include "game/play/play_types.h"

extern EnemyRef TINY;         // index 0
extern EnemyRef SMALL;        // 1
extern EnemyRef MEDIUM;       // 2
extern EnemyRef BIG;          // 3
extern EnemyRef TOXIC;        // 4: what every bubble turns into when the clock runs out
extern EnemyRef KRALL;        // 5: the villain
extern EnemyRef KRALLBULLET;  // 6: its falling shot
extern EnemyRef TOXICHOLE;    // 7: the toxic bubble out of the villain's holes
extern EnemyRef TOXICHOLE2;   // 8: the later, dashing kind; drawn as TOXIC

// Creates the nine prototypes and registers them; the start-up calls it once, before the worlds
// table. The enemy sheet and the hit sound are handed over by every pass of the cycle.
int32_t BuildEnemyTypes();
