// The shockwave: its item template and hooks.
#include "game/play/weapons/shockwave.h"

#include "game/shell/globals.h"

int32_t TShockwaveWeapon::DefineFrames()
{
    return DefineSheetFrames(WeaponSheet, {
        {"SHOCKWAVEICON", 256, 0, 64, 64},
        {"SHOCKWAVEMINICLOUD", 256, 64, 64, 64},
        {"SHOCKWAVEBIGCLOUD", 192, 128, 128, 128},
    });
}

int32_t TShockwaveWeapon::New()
{
    return 0;
}
