// The eggs: their templates and hooks.
#include "game/play/weapons/eggs.h"

#include "game/shell/globals.h"

int32_t TEggWeapon::DefineFrames()
{
    return DefineSheetFrames(WeaponSheet, {
        {"EGGICON", 320, 0, 64, 64},
        {"EGGDOTCLOUD", 320, 64, 64, 64},
        {"EGGMINICLOUD", 320, 128, 64, 64},
        {"EGG1", 320, 192, 64, 64},
        {"EGG2", 320, 256, 64, 64},
        {"EGG3", 320, 320, 64, 64},
        {"EGGSPOTLIGHT", 320, 384, 64, 64},
    });
}

int32_t TEggWeapon::New()
{
    return 0;
}
