// The bonus items' hooks: berserk on and off, score stars and diamond, heart, extra time, freeze,
// random item and bonus cash.
#pragma once

#include <cstdint>

#include "game/play/play_types.h"

int32_t StartBerserk(const PlayerRef& player, const ItemRef& item);
int32_t EndBerserk(const PlayerRef& player, const ItemRef& item);
int32_t CashStart(const PlayerRef& player, const ItemRef& item);
int32_t EnergyStart(const PlayerRef& player, const ItemRef& item);
int32_t ExtraTimeStart(const PlayerRef& player, const ItemRef& item);
int32_t FreezeStart(const PlayerRef& player, const ItemRef& item);
int32_t RandomStart(const PlayerRef& player, const ItemRef& item);
int32_t BonusCashStart(const PlayerRef& player, const ItemRef& item);
