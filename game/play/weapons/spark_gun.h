// The spark gun: shots that burst into lightning rays.
#pragma once

#include <cstdint>

#include "engine/graphics/entity.h"
#include "game/play/play_types.h"
#include "game/play/weapons/weapon_kinds.h"

// Spark shots.
class TSparkWeapon : public TWeaponKindTemplates<TSparkWeapon> {
public:
    static constexpr int32_t CHANNEL = 1;

    static int32_t DefineFrames();
    static int32_t New();
};
