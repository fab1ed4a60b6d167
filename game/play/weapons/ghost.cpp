// The ghost companion: its templates, hooks and the count of ghosts out.
#include "game/play/weapons/ghost.h"

int32_t TGhostWeapon::DefineFrames()
{
    return 0;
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
