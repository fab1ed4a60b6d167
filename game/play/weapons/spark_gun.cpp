// The spark gun: its templates and hooks.
#include "game/play/weapons/spark_gun.h"

int32_t TSparkWeapon::DefineFrames()
{
    return 0;
}

int32_t TSparkWeapon::New()
{
    return 0;
}
