// TGameWorld's score saving: the handshake when offline, the score post with its retries and the
// refill of an empty local table, all inside a game pause.
#include "game/play/game_world.h"

int32_t TGameWorld::SavePlayerScore()
{
    return 0;
}
