// The ghost companion: a ghost that fires the hero's channel-1 weapons with it.
#pragma once

#include <cstdint>

#include "engine/graphics/entity.h"
#include "game/play/play_types.h"
#include "game/play/weapons/weapon_kinds.h"

// The ghost item.
class TGhostWeapon : public TWeaponKindTemplates<TGhostWeapon> {
public:
    static constexpr int32_t CHANNEL = 5;

    static int32_t DefineFrames();
    static int32_t New();
    // The number of ghosts out for that item kind (0 when there is none).
    static int32_t Count(const ItemRef& item);
    // The ghost item's trigger: each live ghost fires the hero's triggered channel-1 weapons.
    static int32_t CheckPlayerShoot(const PlayerRef& player, const WeaponDataRef& weapon);
};
