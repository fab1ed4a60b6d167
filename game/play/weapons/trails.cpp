// The two hero trails: their templates and hooks.
#include "game/play/weapons/trails.h"

#include "game/shell/globals.h"
#include "game/shell/hero_table.h"

int32_t TGlimoTrail::DefineFrames()
{
    return DefineSheetFrames(GlimoSheet, {
        {"TRAIL1", 256, 448, 64, 64},
        {"TRAIL2", 320, 448, 64, 64},
    });
}

int32_t TGlimoTrail::New()
{
    return 0;
}

int32_t TBerserkTrail::DefineFrames()
{
    return TGlimoTrail::DefineFrames();  // the same two frames, defined again
}

int32_t TBerserkTrail::New()
{
    return 0;
}
