// The two hero trails: their templates and hooks.
#include "game/play/weapons/trails.h"

int32_t TGlimoTrail::DefineFrames()
{
    return 0;
}

int32_t TGlimoTrail::New()
{
    return 0;
}

int32_t TBerserkTrail::DefineFrames()
{
    return 0;
}

int32_t TBerserkTrail::New()
{
    return 0;
}
