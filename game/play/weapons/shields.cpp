// The yellow and the dark shield: their templates and hooks.
#include "game/play/weapons/shields.h"

int32_t TYellowShieldWeapon::DefineFrames()
{
    return 0;
}

int32_t TYellowShieldWeapon::New()
{
    return 0;
}

int32_t TDarkShieldWeapon::DefineFrames()
{
    return 0;
}

int32_t TDarkShieldWeapon::New()
{
    return 0;
}
