// The four plain guns: their templates, launches and the rapid gun's impact flash.
#include "game/play/weapons/guns.h"

int32_t TSimpleWeapon::DefineFrames()
{
    return 0;
}

int32_t TSimpleWeapon::New()
{
    return 0;
}

int32_t TSimpleWeapon::Create(const PlayerRef&, const WeaponDataRef&, const EntityRef&)
{
    return 0;
}

int32_t TRapidWeapon::DefineFrames()
{
    return 0;
}

int32_t TRapidWeapon::New()
{
    return 0;
}

int32_t TRapidWeapon::Create(const PlayerRef&, const WeaponDataRef&, const EntityRef&)
{
    return 0;
}

AudioRef TRapidWeapon::Impact(const PlayerRef&, const BulletRef&)
{
    return nullptr;
}

int32_t T2WayWeapon::DefineFrames()
{
    return 0;
}

int32_t T2WayWeapon::New()
{
    return 0;
}

int32_t T2WayWeapon::Create(const PlayerRef&, const WeaponDataRef&, const EntityRef&)
{
    return 0;
}

BulletRef T2WayWeapon::CreateBullet(const EntityRef&, const WeaponDataRef&, int32_t)
{
    return nullptr;
}

int32_t T4WayWeapon::DefineFrames()
{
    return 0;
}

int32_t T4WayWeapon::New()
{
    return 0;
}

int32_t T4WayWeapon::Create(const PlayerRef&, const WeaponDataRef&, const EntityRef&)
{
    return 0;
}

BulletRef T4WayWeapon::CreateBullet(const EntityRef&, const WeaponDataRef&, int32_t)
{
    return nullptr;
}
