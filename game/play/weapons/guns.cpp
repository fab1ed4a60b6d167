// The four plain guns: their templates, launches and the rapid gun's impact flash.
#include "game/play/weapons/guns.h"

#include <array>
#include <string>
#include <vector>

#include "engine/graphics/sprite.h"
#include "game/base/globals.h"
#include "game/play/bullet.h"
#include "game/play/channel.h"
#include "game/play/game_driver.h"
#include "game/play/game_sounds.h"
#include "game/play/item_data.h"
#include "game/play/player.h"
#include "game/play/sprite_data.h"
#include "game/play/weapons/kind_support.h"

namespace {

// What sets one gun apart from another.
struct TGun {
    const char* label;
    int32_t duration;
    // Milliseconds between shots while the trigger holds, stored as ShootInterval.
    int32_t interval;
    const char* frame;
    float speed;
    float startScale;
    AudioRef* sound;  // read when the shot fires: the current pass's sound
};

const TGun SIMPLE = {"SIMPLE", FOREVER, 170, "SIMPLEBULLET", 500.0f, 0.5f, &SimpleShoot};
const TGun RAPID = {"RAPID", 8000, 80, "RAPIDBULLET", 2000.0f, 0.5f, &RapidShoot};
// The 2WAY and 4WAY shots start at 0.2 scale, the others at 0.5.
const TGun TWOWAY = {"2WAY", 8000, 120, "2WAYBULLET", 500.0f, 0.2f, &TwoWayShoot};
const TGun FOURWAY = {"4WAY", 7000, 150, "4WAYBULLET", 500.0f, 0.2f, &FourWayShoot};

// Every gun's shot: used up by its first hit, 10 points and 1 damage a hit, 1500 ms of life.
const TShotValues GUN_SHOT = {0, 10, 1, 7.0f, 1500, 0};

// Degree offsets from the emitter's heading: the two shots fan 10 degrees apart.
constexpr std::array<int32_t, 2> TWOWAY_OFFSETS = {-5, 5};
// The inner pair is 12 degrees apart, the outer pair 30.
constexpr std::array<int32_t, 4> FOURWAY_OFFSETS = {-6, 6, -15, 15};

template <class Kind>
int32_t FillTemplates(const TGun& gun, TCreateBulletHook create)
{
    FillKindTemplates<Kind>(gun.label, gun.duration, EatSound, GUN_SHOT);
    // All four guns fire on the first mouse button.
    Kind::WeaponData->ShootTrigger = &MouseClick1;
    Kind::WeaponData->ShootInterval = gun.interval;
    Kind::WeaponData->CreateBullet = create;
    return 0;
}

template <class Kind>
int32_t FireSingle(const TGun& gun, const PlayerRef& player, const WeaponDataRef& weapon, const EntityRef& emitter)
{
    // LaunchShot builds the shot and sets it flying in one step; it joins the kind's own channel.
    AddToChannel(player, Kind::CHANNEL, LaunchShot(weapon, emitter, gun.frame, gun.startScale, gun.speed));
    // The pointer is dereferenced here, so each shot plays whatever sound the pointer then refers
    // to.
    PlaySound(*gun.sound);
    return 0;
}

template <class Kind, std::size_t N>
int32_t FireSpread(const TGun& gun, const std::array<int32_t, N>& offsets, const PlayerRef& player,
                   const WeaponDataRef& weapon, const EntityRef& emitter)
{
    for (int32_t d : offsets) {
        // For example Rot 90 and offset -5 gives -5; Rot 100.7 and offset 6 gives 16.7, kept as
        // 16.
        const auto a = static_cast<int32_t>(emitter->Rot - 90.0 + d);  // whole degrees, toward zero
        // Each shot comes through the kind's CreateBullet, which hands the kind's gun to
        // SpreadBullet.
        AddToChannel(player, Kind::CHANNEL, Kind::CreateBullet(emitter, weapon, a));
    }
    // One sound per volley, however many shots it holds.
    PlaySound(*gun.sound);
    return 0;
}

// A spread's shot starts ahead of the emitter like any other and flies at its own heading.
BulletRef SpreadBullet(const TGun& gun, const EntityRef& emitter, const WeaponDataRef& weapon, int32_t a)
{
    BulletRef bullet = NewShot(weapon, emitter, gun.frame, gun.startScale);
    FlyShot(bullet, gun.speed, a);
    return bullet;
}

}  // namespace

int32_t TSimpleWeapon::DefineFrames()
{
    // This gun defines only its shot frame, no icon or impact frame.
    return DefineSheetFrames(WeaponSheet, {
        {"SIMPLEBULLET", 384, 256, 32, 32},
    });
}

int32_t TSimpleWeapon::New()
{
    return FillTemplates<TSimpleWeapon>(SIMPLE, &Create);
}

int32_t TSimpleWeapon::Create(const PlayerRef& player, const WeaponDataRef& weapon, const EntityRef& emitter)
{
    return FireSingle<TSimpleWeapon>(SIMPLE, player, weapon, emitter);
}

int32_t TRapidWeapon::DefineFrames()
{
    return DefineSheetFrames(WeaponSheet, {
        {"RAPIDICON", 0, 0, 64, 64},
        {"RAPIDBULLET", 0, 64, 64, 64},
        {"RAPIDIMPACT", 0, 128, 64, 64},
    });
}

int32_t TRapidWeapon::New()
{
    FillTemplates<TRapidWeapon>(RAPID, &Create);
    // Only the rapid gun replaces the impact with a flash of its own.
    WeaponData->ImpactBullet = &Impact;
    return 0;
}

int32_t TRapidWeapon::Create(const PlayerRef& player, const WeaponDataRef& weapon, const EntityRef& emitter)
{
    return FireSingle<TRapidWeapon>(RAPID, player, weapon, emitter);
}

AudioRef TRapidWeapon::Impact(const PlayerRef&, const BulletRef& bullet)
{
    // The flash takes the shot's place, look and layer; the enemy's own hit sound plays.
    auto flash = std::static_pointer_cast<TSprite>(bullet->Sprite->Copy());
    flash->SetFrames(std::vector<std::string>{"RAPIDIMPACT"});
    flash->Blend(4);
    flash->Scale(0.4f, 0.4f);
    // The copy carries the shot's effects, including its flight, so they are cleared and the flash
    // stays where the shot hit.
    flash->Fx_Clear("ALL");
    flash->Fx_ScaleTo(1.0f, 1.0f, 0, 0, 200, 0);
    flash->Fx_AutoRemove(200);
    // The shot's own sprite goes at once and the 200 ms flash stands in for it.
    bullet->Sprite->Remove();
    return nullptr;
}

int32_t T2WayWeapon::DefineFrames()
{
    return DefineSheetFrames(WeaponSheet, {
        {"2WAYICON", 128, 0, 64, 64},
        {"2WAYBULLET", 128, 64, 64, 64},
    });
}

int32_t T2WayWeapon::New()
{
    return FillTemplates<T2WayWeapon>(TWOWAY, &Create);
}

int32_t T2WayWeapon::Create(const PlayerRef& player, const WeaponDataRef& weapon, const EntityRef& emitter)
{
    return FireSpread<T2WayWeapon>(TWOWAY, TWOWAY_OFFSETS, player, weapon, emitter);
}

BulletRef T2WayWeapon::CreateBullet(const EntityRef& emitter, const WeaponDataRef& weapon, int32_t a)
{
    return SpreadBullet(TWOWAY, emitter, weapon, a);
}

int32_t T4WayWeapon::DefineFrames()
{
    return DefineSheetFrames(WeaponSheet, {
        {"4WAYICON", 192, 0, 64, 64},
        {"4WAYBULLET", 192, 64, 64, 64},
    });
}

int32_t T4WayWeapon::New()
{
    return FillTemplates<T4WayWeapon>(FOURWAY, &Create);
}

int32_t T4WayWeapon::Create(const PlayerRef& player, const WeaponDataRef& weapon, const EntityRef& emitter)
{
    return FireSpread<T4WayWeapon>(FOURWAY, FOURWAY_OFFSETS, player, weapon, emitter);
}

BulletRef T4WayWeapon::CreateBullet(const EntityRef& emitter, const WeaponDataRef& weapon, int32_t a)
{
    return SpreadBullet(FOURWAY, emitter, weapon, a);
}
