// The seeker gun TGlimoWeapon and the seekers' shared data.
#pragma once

#include <cstdint>

#include "engine/graphics/entity.h"
#include "game/play/play_types.h"
#include "game/play/weapons/weapon_kinds.h"

// Shots that seek the enemies.
class TGlimoWeapon : public TWeaponKindTemplates<TGlimoWeapon> {
public:
    static constexpr int32_t CHANNEL = 1;

    static int32_t DefineFrames();
    static int32_t New();
};

// The seekers' shared data.
class TGlimoData {
public:
    // Run once after TGlimoWeapon::New: the seekers' shared data list and fallback targets.
    static int32_t Initialize();
};
