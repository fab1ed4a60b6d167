// Loading and freeing each world's voices, music, background and sounds.
#include "game/play/flow/world_assets.h"

#include "game/play/game_world.h"
#include "game/play/world_data.h"

int32_t InitializeWorld1()
{
    return 0;
}

int32_t InitializeWorld2()
{
    return 0;
}

int32_t InitializeWorld3()
{
    return 0;
}

int32_t InitializeWorld4()
{
    return 0;
}

int32_t InitializeWorld5()
{
    return 0;
}

int32_t InitializeWorld6()
{
    return 0;
}

int32_t ClearWorld()
{
    return 0;
}

int32_t ClearWorld6()
{
    return 0;
}
