// The shockwave TShockwaveWeapon (item label "SHOCKWAVE"): an instant item whose eating sets off a
// blast around the hero: the layers shake, the hero flashes and squashes, smoke clouds roll out
// and every enemy is hurt, hard within 150 px, lightly further away. Item template only.
#pragma once

#include <cstdint>

#include "engine/graphics/entity.h"
#include "game/play/play_types.h"
#include "game/play/weapons/weapon_kinds.h"

class TShockwaveWeapon : public TWeaponKindTemplates<TShockwaveWeapon> {
public:
    static constexpr int32_t CHANNEL = 4;
    static constexpr float NEAR_RADIUS = 150.0f;
    static constexpr int32_t CLOUDS = 20;

    static int32_t DefineFrames();
    static int32_t New();
    // The item's FunctionStart hook: the blast.
    static int32_t CreateShockwave(const PlayerRef& player, const ItemRef& item);
    // The ring of clouds around the player's sprite.
    static int32_t CreateClouds(const PlayerRef& player);
};
