// TGameWorld's per-frame step: clock, items, players, enemies, freeze end, the level-end test
// and the named state steps from "START WORLD" to "QUIT GAME".
#include "game/play/game_world.h"

int32_t TGameWorld::LevelEnded()
{
    return 0;
}

int32_t TGameWorld::Update()
{
    return 0;
}
