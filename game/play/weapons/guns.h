// The four plain guns of channel 1: the default simple gun, the rapid gun and the two-way and
// four-way spreads.
#pragma once

#include <cstdint>

#include "engine/assets/audio.h"
#include "engine/graphics/entity.h"
#include "game/play/play_types.h"
#include "game/play/weapons/weapon_kinds.h"

// The default gun: one shot, never runs out.
class TSimpleWeapon : public TWeaponKindTemplates<TSimpleWeapon> {
public:
    static constexpr int32_t CHANNEL = 1;

    static int32_t DefineFrames();
    static int32_t New();
    // The CreateBullet hook: one shot from the emitter.
    static int32_t Create(const PlayerRef& player, const WeaponDataRef& weapon, const EntityRef& emitter);
};

// Fast shots with an impact flash.
class TRapidWeapon : public TWeaponKindTemplates<TRapidWeapon> {
public:
    static constexpr int32_t CHANNEL = 1;

    static int32_t DefineFrames();
    static int32_t New();
    // The CreateBullet hook: one shot from the emitter.
    static int32_t Create(const PlayerRef& player, const WeaponDataRef& weapon, const EntityRef& emitter);
    // The ImpactBullet hook: the flash; returns no sound.
    static AudioRef Impact(const PlayerRef& player, const BulletRef& bullet);
};

// Two shots in a spread.
class T2WayWeapon : public TWeaponKindTemplates<T2WayWeapon> {
public:
    static constexpr int32_t CHANNEL = 1;

    static int32_t DefineFrames();
    static int32_t New();
    // The CreateBullet hook: one shot from the emitter.
    static int32_t Create(const PlayerRef& player, const WeaponDataRef& weapon, const EntityRef& emitter);
    // One bullet at the heading a (whole degrees), not yet in a channel.
    static BulletRef CreateBullet(const EntityRef& emitter, const WeaponDataRef& weapon, int32_t a);
};

// Four shots in a spread.
class T4WayWeapon : public TWeaponKindTemplates<T4WayWeapon> {
public:
    static constexpr int32_t CHANNEL = 1;

    static int32_t DefineFrames();
    static int32_t New();
    // The CreateBullet hook: one shot from the emitter.
    static int32_t Create(const PlayerRef& player, const WeaponDataRef& weapon, const EntityRef& emitter);
    // One bullet at the heading a (whole degrees), not yet in a channel.
    static BulletRef CreateBullet(const EntityRef& emitter, const WeaponDataRef& weapon, int32_t a);
};
