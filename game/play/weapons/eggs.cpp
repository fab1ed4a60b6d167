// The eggs: their templates and hooks.
#include "game/play/weapons/eggs.h"

int32_t TEggWeapon::DefineFrames()
{
    return 0;
}

int32_t TEggWeapon::New()
{
    return 0;
}
