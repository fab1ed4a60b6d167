// Two decorations the menus call from their frame logic: the trail of small stars behind the menu
// cursor, and the decorative bubbles (live enemies of the game's bubble types) that rise through
// the main menu and its options.
#pragma once

#include <cstdint>

#include "engine/graphics/entity.h"

// Drops a star near the cursor once it has travelled 10 px since the last star; the star follows
// it, shrinks and fades out within 400 ms.
int32_t MouseTrail(const EntityRef& cursor);
