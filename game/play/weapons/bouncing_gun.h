// The bouncing gun TBouncingWeapon (item label "BLUE"): shots that hits never use up; they flash
// and turn back from enemies, reflect off the field's edges, and after two seconds burst into a
// small blue spotlight with five fading motes. The bullet code does the bouncing itself.
#pragma once

#include <cstdint>

#include "engine/assets/audio.h"
#include "engine/graphics/entity.h"
#include "game/play/play_types.h"
#include "game/play/weapons/weapon_kinds.h"

class TBouncingWeapon : public TWeaponKindTemplates<TBouncingWeapon> {
public:
    static constexpr int32_t CHANNEL = 1;
    static constexpr float SPEED = 500.0f;
    static constexpr int32_t MOTES = 5;

    static int32_t DefineFrames();
    static int32_t New();
    // The CreateBullet hook: one shot.
    static int32_t Create(const PlayerRef& player, const WeaponDataRef& weapon, const EntityRef& emitter);
    // The ImpactBullet hook (enemy hits and wall bounces): the flash; returns BounceSound.
    static AudioRef Impact(const PlayerRef& player, const BulletRef& bullet);
    // The RemoveBullet hook: the shot goes and the spotlight burst shows.
    static int32_t Remove(const PlayerRef& player, const BulletRef& bullet);
    // A spot of the frame at (x, y) on the layer that turns blue and shrinks, and five motes
    // drifting away from it (brought to the front of the layer when motesInFront).
    static void SpotlightBurst(int32_t layer, const char* frame, float x, float y, bool motesInFront);
};
