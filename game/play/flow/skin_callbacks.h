// The skins' hooks: putting on the normal and the berserk hero, taking the berserk hero off, and
// the normal hero's death, with the flying pieces it falls into.
#pragma once

#include <cstdint>
#include <string>

#include "engine/graphics/sprite.h"
#include "game/play/play_types.h"

// Resets the hero's scale, alpha and effects; returns 0.
int32_t UseSkinGlimo(const PlayerRef& player);
// The hero falls apart in four quarters; returns the length of the death sequence in ms.
int32_t GlimoDie(const PlayerRef& player);
// The squashed hero swells to full size; returns 0.
int32_t UseSkinBerserk(const PlayerRef& player);
// The farewell with the next skin fading in; returns the time in ms the skin change waits.
int32_t RemoveSkinBerserk(const PlayerRef& player);
// One quarter of the dead hero, (dx, dy) a diagonal: flies off for ms and shrinks away; returns 0.
int32_t GlimoDiePiece(const std::string& frame, int32_t ms, const SpriteRef& sprite, int32_t dx, int32_t dy);
