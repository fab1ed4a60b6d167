// The bouncing gun: its templates and hooks.
#include "game/play/weapons/bouncing_gun.h"

int32_t TBouncingWeapon::DefineFrames()
{
    return 0;
}

int32_t TBouncingWeapon::New()
{
    return 0;
}
