// The spark gun: its templates and hooks.
#include "game/play/weapons/spark_gun.h"

#include "game/shell/globals.h"

int32_t TSparkWeapon::DefineFrames()
{
    return DefineSheetFrames(WeaponSheet, {
        {"SIMPLEICON", 0, 0, 64, 64},
        {"SPARKICON", 384, 0, 64, 64},
        {"SPARKBULLET", 384, 64, 64, 64},
        {"SPARKIMPACT", 384, 128, 64, 64},
        {"SPARKEXPLOSION", 384, 384, 128, 128},
        {"SPARKTHUNDER", 448, 0, 64, 384},
    });
}

int32_t TSparkWeapon::New()
{
    return 0;
}
