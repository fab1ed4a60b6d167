// The ghost companion: its templates, hooks and the count of ghosts out.
#include "game/play/weapons/ghost.h"

#include "game/shell/globals.h"

int32_t TGhostWeapon::DefineFrames()
{
    return DefineSheetFrames(WeaponSheet, {
        {"GHOSTICON", 128, 448, 64, 64},
        {"GHOSTWALK", 128, 384, 64, 64},
        {"GHOSTSHOOT1", 128, 320, 64, 64},
        {"GHOSTSHOOT2", 128, 256, 64, 64},
        {"GHOSTSPOTLIGHT", 128, 192, 64, 64},
    });
}

int32_t TGhostWeapon::New()
{
    return 0;
}

int32_t TGhostWeapon::Count(const ItemRef&)
{
    return 0;
}

int32_t TGhostWeapon::CheckPlayerShoot(const PlayerRef&, const WeaponDataRef&)
{
    return 0;
}
