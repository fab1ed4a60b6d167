// The shockwave: its item template and hooks.
#include "game/play/weapons/shockwave.h"

int32_t TShockwaveWeapon::DefineFrames()
{
    return 0;
}

int32_t TShockwaveWeapon::New()
{
    return 0;
}
