// The hero's trails of channel 0: the normal trail and the berserk hero's trail.
#pragma once

#include <cstdint>

#include "engine/graphics/entity.h"
#include "game/play/play_types.h"
#include "game/play/weapons/weapon_kinds.h"

// The normal hero's trail.
class TGlimoTrail : public TWeaponKindTemplates<TGlimoTrail> {
public:
    static constexpr int32_t CHANNEL = 0;

    static int32_t DefineFrames();
    static int32_t New();
};

// The berserk hero's trail.
class TBerserkTrail : public TWeaponKindTemplates<TBerserkTrail> {
public:
    static constexpr int32_t CHANNEL = 0;

    static int32_t DefineFrames();
    static int32_t New();
};
