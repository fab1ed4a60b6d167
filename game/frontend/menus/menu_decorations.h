// What the menus share on screen: the menu cursor, the trail of small stars behind it, and the
// decorative bubbles (live enemies of the game's bubble types) that rise through the main menu
// and its options and burst when clicked.
#pragma once

#include <cstdint>

#include "engine/graphics/entity.h"
#include "engine/graphics/sprite.h"
#include "game/play/play_types.h"

class TCheatCodes;

// The menu cursor: the logo sheet's "CURSOR" on the top layer, following the pointer, hidden
// until delay ms from now.
SpriteRef NewMenuCursor(int32_t delay);

// Drops a star near the cursor once it has travelled 10 px since the last star; the star follows
// it, shrinks and fades out within 400 ms.
int32_t MouseTrail(const EntityRef& cursor);
// Releases one bubble at (x, y) heading upwards within 45 degrees of straight up, shown after
// delay ms; a null type picks one of the four bubble sizes at random.
int32_t SpawnMenuBubble(float x, float y, const EnemyRef& type, int32_t delay);
// A click at the cursor: the first live enemy whose centre lies within its collision radius + 5
// px bursts (its label goes to the cheat codes, when given), and while fewer than ten are left a
// new one rises from below the screen. At most one bubble per click; 1 when one burst.
int32_t BurstMenuBubble(const tENTITY& cursor, TCheatCodes* cheats);
