// The bouncing gun: shots that bounce off the edges and the enemies.
#pragma once

#include <cstdint>

#include "engine/graphics/entity.h"
#include "game/play/play_types.h"
#include "game/play/weapons/weapon_kinds.h"

// Bouncing shots (item label "BLUE").
class TBouncingWeapon : public TWeaponKindTemplates<TBouncingWeapon> {
public:
    static constexpr int32_t CHANNEL = 1;

    static int32_t DefineFrames();
    static int32_t New();
};
