// The end-of-game sequences.
#include "game/play/flow/end_sequences.h"

int32_t GameOver()
{
    return 0;
}

int32_t GameFinished()
{
    return 0;
}
