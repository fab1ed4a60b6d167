// The spark gun TSparkWeapon (item label "SPARK"): at most two slow sparks a second that spin
// into a curve and pass through enemies; each explodes after two seconds into a pulsing flash and
// four lightning rays, the first of which strikes the first visible enemy for 11 damage and 100
// points. The rays are copies of the hero table's SparkThunder tile (game/content/hero_table).
#pragma once

#include <cstdint>

#include "engine/graphics/entity.h"
#include "game/play/play_types.h"
#include "game/play/weapons/weapon_kinds.h"

class TSparkWeapon : public TWeaponKindTemplates<TSparkWeapon> {
public:
    static constexpr int32_t CHANNEL = 1;
    static constexpr float SPEED = 200.0f;
    static constexpr int32_t RAYS = 4;

    static int32_t DefineFrames();
    static int32_t New();
    // The CreateBullet hook: one spark.
    static int32_t CreateSparkBullet(const PlayerRef& player, const WeaponDataRef& weapon, const EntityRef& emitter);
    // The RemoveBullet hook: the explosion and its rays.
    static int32_t RemoveSparkBullet(const PlayerRef& player, const BulletRef& bullet);
    // The four rays from the source entity; the first strikes the first visible enemy.
    static int32_t FX_SparkRay(const PlayerRef& player, const EntityRef& source);
};
