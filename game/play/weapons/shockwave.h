// The shockwave: an instant item (MasterItem only; the registry has no weapon or bullet for it).
#pragma once

#include <cstdint>

#include "engine/graphics/entity.h"
#include "game/play/play_types.h"
#include "game/play/weapons/weapon_kinds.h"

// The shockwave item.
class TShockwaveWeapon : public TWeaponKindTemplates<TShockwaveWeapon> {
public:
    static constexpr int32_t CHANNEL = 4;

    static int32_t DefineFrames();
    static int32_t New();
};
