// What the weapon kinds share: filling a kind's three templates in the common pattern, the
// launch of a plain shot 35 px ahead of its emitter, and handing a shot to a player's channel.
#pragma once

#include <cstdint>
#include <string>

#include "engine/assets/audio.h"
#include "engine/graphics/entity.h"
#include "game/base/archive_sounds.h"
#include "game/play/play_types.h"

// A kind's shot numbers.
struct TShotValues {
    int32_t Life = 0;
    int32_t Points = 0;
    int32_t Damage = 0;
    float CollisionRadius = 0;
    int32_t Duration = 0;
    int32_t HitMode = 0;
};

// The item's pattern values on the weapon sheet; with a weapon, the three templates are linked
// (the item's weapon, the weapon's bullet, the bullet watching the item) and the shot filled.
void FillKindTemplates(const ItemRef& item, const WeaponDataRef& weapon, const BulletRef& bullet,
                       const std::string& label, int32_t channel, int32_t duration, const AudioRef& eatSound,
                       const TShotValues& shot);

template <class Kind>
void FillKindTemplates(const std::string& label, int32_t duration, const AudioRef& eatSound, const TShotValues& shot)
{
    FillKindTemplates(Kind::MasterItem, Kind::WeaponData, Kind::MasterBullet, label, Kind::CHANNEL, duration, eatSound,
                      shot);
}

// The item the weapon's shots refer to: the held copy whose weapon record this is.
ItemRef ShotItem(const WeaponDataRef& weapon);

// Places the sprite 35 px ahead of the emitter along its heading (image rotation - 90).
void PlaceAhead(tENTITY& sprite, const tENTITY& emitter);

// A copy of the weapon's template shot with a sprite of the frame on the emitter's layer (at the
// head of its list), growing from startScale to 1 in 500 ms, placed ahead of the emitter; it
// does not move yet.
BulletRef NewShot(const WeaponDataRef& weapon, const EntityRef& emitter, const std::string& frame, float startScale);

// Sends the shot straight on at speed px/s along the heading (degrees), for as long as it lives.
void FlyShot(const BulletRef& bullet, float speed, double heading);

// NewShot flying along the emitter's heading.
BulletRef LaunchShot(const WeaponDataRef& weapon, const EntityRef& emitter, const std::string& frame, float startScale,
                     float speed);

// A blast's or a ray's hit: the enemy counts the hit and loses damage life, and below 1 it is
// killed by the player with the flag; true when it was killed.
bool HurtEnemy(const EnemyRef& enemy, const PlayerRef& player, int32_t damage, int32_t killFlag);

// The layer of the player's hero sprite (the play field's for none), where a kind's effects show.
int32_t HeroLayer(const PlayerRef& player);

// Adds points to the player's score (none without a player).
void AddPoints(const PlayerRef& player, int32_t points);

// Adds the shot at the back of the player's channel.
void AddToChannel(const PlayerRef& player, int32_t channel, const BulletRef& bullet);

