// Game: the game's frame loop, the pause screen and the screen border; the pointer clamp and the
// guns' trigger.
#include "game/play/game_driver.h"

#include "game/play/game_world.h"

int32_t Game::Run()
{
    return 0;
}

int32_t Game::Pause(int32_t)
{
    return 0;
}

int32_t Game::CreateBorder()
{
    return 0;
}

TObjectRef CheckMouse(int32_t, const TObjectRef&, const TObjectRef&)
{
    return nullptr;
}

int32_t MouseClick1(const PlayerRef&, const WeaponDataRef&)
{
    return Click1;
}
