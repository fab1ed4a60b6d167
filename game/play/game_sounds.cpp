// Loading, handing over and releasing the pass's game sounds and the enemy sheet.
#include "game/play/game_sounds.h"

int32_t LoadGameSounds()
{
    return 0;
}

int32_t ReleaseGameSounds()
{
    return 0;
}
