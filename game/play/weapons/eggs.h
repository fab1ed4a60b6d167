// The eggs of channel 3.
#pragma once

#include <cstdint>

#include "engine/graphics/entity.h"
#include "game/play/play_types.h"
#include "game/play/weapons/weapon_kinds.h"

// Eggs.
class TEggWeapon : public TWeaponKindTemplates<TEggWeapon> {
public:
    static constexpr int32_t CHANNEL = 3;

    static int32_t DefineFrames();
    static int32_t New();
};
