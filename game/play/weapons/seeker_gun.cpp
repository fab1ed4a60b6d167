// The seeker gun: its templates and hooks, and the seekers' shared data.
#include "game/play/weapons/seeker_gun.h"

#include "game/shell/globals.h"

int32_t TGlimoWeapon::DefineFrames()
{
    return DefineSheetFrames(WeaponSheet, {
        {"GLIMOICON", 64, 0, 64, 64},
        {"GLIMOBULLET", 64, 64, 64, 64},
    });
}

int32_t TGlimoWeapon::New()
{
    return 0;
}

int32_t TGlimoData::Initialize()
{
    return 0;
}
