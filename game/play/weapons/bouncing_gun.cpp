// The bouncing gun: its templates and hooks.
#include "game/play/weapons/bouncing_gun.h"

#include "game/shell/globals.h"

int32_t TBouncingWeapon::DefineFrames()
{
    return DefineSheetFrames(WeaponSheet, {
        {"BLUEICON", 0, 448, 64, 64},
        {"BLUEBULLET", 0, 384, 64, 64},
        {"BLUEIMPACT", 0, 320, 64, 64},
        {"BLUESPOTLIGHT", 0, 256, 64, 64},
    });
}

int32_t TBouncingWeapon::New()
{
    return 0;
}
