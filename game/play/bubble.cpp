// The bubble hooks: set-up, hit reaction, burst, split and the toxic burst and dash.
#include "game/play/bubble.h"

#include "game/play/enemy.h"
#include "game/play/game_sounds.h"
#include "game/play/item.h"
#include "game/play/player.h"

int32_t SetBubble(const EnemyRef&, int32_t, float)
{
    return 0;
}

int32_t BubbleHitFX(const SpriteDataRef&, float, float)
{
    return 0;
}

TEnemyList BubbleDie(const SpriteDataRef&, const PlayerRef&, int32_t)
{
    return {};
}

TEnemyList SplitBubble(const SpriteRef&, const TEnemyList&, int32_t)
{
    return {};
}

int32_t BubbleExplodeFX(const SpriteRef&)
{
    return 0;
}

TEnemyList ToxicDie(const SpriteDataRef&, const PlayerRef&, int32_t)
{
    return {};
}

int32_t ToxicUpdate(const EnemyRef&)
{
    return 0;
}
