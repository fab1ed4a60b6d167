// The bonus items' hooks: berserk on and off, score stars and diamond, heart, extra time, freeze,
// random item and bonus cash; and the two visuals they share, a burst of stars and a floating
// label over the hero.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/graphics/sprite.h"
#include "engine/graphics/text.h"
#include "game/play/play_types.h"

int32_t StartBerserk(const PlayerRef& player, const ItemRef& item);
int32_t EndBerserk(const PlayerRef& player, const ItemRef& item);
int32_t CashStart(const PlayerRef& player, const ItemRef& item);
int32_t EnergyStart(const PlayerRef& player, const ItemRef& item);
int32_t ExtraTimeStart(const PlayerRef& player, const ItemRef& item);
int32_t FreezeStart(const PlayerRef& player, const ItemRef& item);
int32_t RandomStart(const PlayerRef& player, const ItemRef& item);
int32_t BonusCashStart(const PlayerRef& player, const ItemRef& item);

// Ten stars flying out of the sprite, gone after 1000 ms.
int32_t ShowStarts(const SpriteRef& sprite);
// A label rising over the sprite, gone after 1500 ms; returned so that the caller can tint it.
TextRef ShowLabel(std::string_view text, const SpriteRef& sprite);
