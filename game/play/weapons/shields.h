// The shields of channel 6: the yellow shield and the berserk hero's dark shield.
#pragma once

#include <cstdint>

#include "engine/graphics/entity.h"
#include "game/play/play_types.h"
#include "game/play/weapons/weapon_kinds.h"

// The yellow shield.
class TYellowShieldWeapon : public TWeaponKindTemplates<TYellowShieldWeapon> {
public:
    static constexpr int32_t CHANNEL = 6;

    static int32_t DefineFrames();
    static int32_t New();
};

// The dark shield.
class TDarkShieldWeapon : public TWeaponKindTemplates<TDarkShieldWeapon> {
public:
    static constexpr int32_t CHANNEL = 6;

    static int32_t DefineFrames();
    static int32_t New();
};
