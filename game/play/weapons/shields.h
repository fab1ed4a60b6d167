// The shields of channel 6: the yellow shield, which pushes enemies away, and the berserk hero's
// dark shield, which cuts into them. One pick-up gives one volley of three shields circling the
// hero on the kind's orbit group; the item leaves the channel with its last shield.
#pragma once

#include <cstdint>
#include <string>

#include "engine/assets/audio.h"
#include "engine/graphics/entity.h"
#include "game/play/play_types.h"
#include "game/play/weapons/weapon_kinds.h"

// What the two kinds share; Kind gives its numbers (SPIN, RADIUS, BULLET_FRAME ...).
template <class Kind>
class TShieldWeaponFamily : public TWeaponKindTemplates<Kind> {
public:
    static constexpr int32_t CHANNEL = 6;
    static constexpr int32_t SHIELDS = 3;

    // The CreateBullet hook: the volley, replacing shields of an earlier one.
    static int32_t Create(const PlayerRef& player, const WeaponDataRef& weapon, const EntityRef& emitter);
    // One shield sprite: on top, outside the field until the orbit takes it, shrinking in.
    static int32_t Set(const BulletRef& bullet, const EntityRef& emitter);
    // The RemoveBullet hook: one shield goes; the last one frees the channel.
    static int32_t Remove(const PlayerRef& player, const BulletRef& bullet);
    // The item's RemoveAll hook: every shield of the kind goes and the item leaves the channel.
    static int32_t RemoveAll(const PlayerRef& player, const ItemRef& item);
    // The fade-out of one shield.
    static int32_t RemoveFX(const BulletRef& bullet);

protected:
    // The templates' values common to both kinds, with the kind's numbers.
    static void FillTemplates(const std::string& label, const AudioRef& eatSound, int32_t points, int32_t damage,
                              int32_t hitMode, int32_t duration);
};

class TYellowShieldWeapon : public TShieldWeaponFamily<TYellowShieldWeapon> {
public:
    static constexpr int32_t SPIN = -250;
    static constexpr int32_t RADIUS = 64;
    static constexpr const char* BULLET_FRAME = "YELLOWSHIELDBULLET";

    static int32_t DefineFrames();
    static int32_t New();
    // The ImpactBullet hook: a spotlight and four sparks; returns BubbleRepulsion.
    static AudioRef Impact(const PlayerRef& player, const BulletRef& bullet);
};

class TDarkShieldWeapon : public TShieldWeaponFamily<TDarkShieldWeapon> {
public:
    static constexpr int32_t SPIN = -150;
    static constexpr int32_t RADIUS = 128;
    static constexpr const char* BULLET_FRAME = "DARKSHIELDBULLET";

    static int32_t DefineFrames();
    static int32_t New();
};
