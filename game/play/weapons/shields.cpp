// The yellow and the dark shield: their templates and hooks.
#include "game/play/weapons/shields.h"

#include "game/shell/globals.h"

int32_t TYellowShieldWeapon::DefineFrames()
{
    return DefineSheetFrames(WeaponSheet, {
        {"YELLOWSHIELDICON", 64, 448, 64, 64},
        {"YELLOWSHIELDBULLET", 64, 384, 64, 64},
        {"YELLOWSHIELDIMPACT", 64, 320, 64, 64},
        {"YELLOWSHIELDSPOTLIGHT", 64, 256, 64, 64},
    });
}

int32_t TYellowShieldWeapon::New()
{
    return 0;
}

int32_t TDarkShieldWeapon::DefineFrames()
{
    return DefineSheetFrames(WeaponSheet, {
        {"DARKSHIELDICON", 192, 256, 64, 64},
        {"DARKSHIELDBULLET", 256, 256, 64, 64},
    });
}

int32_t TDarkShieldWeapon::New()
{
    return 0;
}
