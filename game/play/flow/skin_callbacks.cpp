// The skin hooks.
#include "game/play/flow/skin_callbacks.h"

#include "game/play/player.h"

int32_t UseSkinGlimo(const PlayerRef&)
{
    return 0;
}

int32_t GlimoDie(const PlayerRef&)
{
    return 0;
}

int32_t UseSkinBerserk(const PlayerRef&)
{
    return 0;
}

int32_t RemoveSkinBerserk(const PlayerRef&)
{
    return 0;
}
