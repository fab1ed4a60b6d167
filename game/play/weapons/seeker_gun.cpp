// The seeker gun: its templates and hooks, and the seekers' shared data.
#include "game/play/weapons/seeker_gun.h"

int32_t TGlimoWeapon::DefineFrames()
{
    return 0;
}

int32_t TGlimoWeapon::New()
{
    return 0;
}

int32_t TGlimoData::Initialize()
{
    return 0;
}
