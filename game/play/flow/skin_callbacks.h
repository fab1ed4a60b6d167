// The skins' hooks: putting on the normal and the berserk hero, taking the berserk hero off, and
// the normal hero's death.
#pragma once

#include <cstdint>

#include "game/play/play_types.h"

int32_t UseSkinGlimo(const PlayerRef& player);
// Returns the length of the death sequence in ms.
int32_t GlimoDie(const PlayerRef& player);
int32_t UseSkinBerserk(const PlayerRef& player);
// Returns the time in ms the skin change waits.
int32_t RemoveSkinBerserk(const PlayerRef& player);
