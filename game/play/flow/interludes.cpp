// The interludes between worlds and levels.
#include "game/play/flow/interludes.h"

int32_t WorldIntro()
{
    return 0;
}

int32_t WorldOutro()
{
    return 0;
}

int32_t LevelIntro(int32_t)
{
    return 0;
}

int32_t LevelFinished()
{
    return 0;
}

int32_t BonusIntro(int32_t)
{
    return 0;
}

int32_t BossIntro(int32_t)
{
    return 0;
}
