// The villain's hooks: its cycle, smoke, moves, volleys, holes, hit and death; its bullet; the
// hole bubbles.
#include "game/play/villain.h"

#include "game/play/bubble.h"
#include "game/play/enemy.h"
#include "game/play/flow/world_assets.h"
#include "game/play/player.h"

KrallDataRef GetKRALLData(const EnemyRef&, int32_t)
{
    return nullptr;
}

int32_t KRALLUpdate(const EnemyRef&)
{
    return 0;
}

int32_t KrallSmoke(const EnemyRef&)
{
    return 0;
}

int32_t KrallMove(const EnemyRef&)
{
    return 0;
}

int32_t KrallShoot(const EnemyRef&)
{
    return 0;
}

int32_t KRALLHit(const SpriteDataRef&, float, float)
{
    return 0;
}

TEnemyList KRALLDie(const SpriteDataRef&, const PlayerRef&, int32_t)
{
    return {};
}

int32_t SetKRALLBullet(const EnemyRef&, int32_t, float)
{
    return 0;
}

TEnemyList KRALLBulletDie(const SpriteDataRef&, const PlayerRef&, int32_t)
{
    return {};
}

int32_t SetToxicHole(const EnemyRef&, int32_t, float)
{
    return 0;
}

int32_t SetToxicHole2(const EnemyRef&, int32_t, float)
{
    return 0;
}
