// TSpriteData: copying fight numbers, unlinking, hits and kills.
#include "game/play/sprite_data.h"

int32_t TSpriteData::DummyHitFX(const SpriteDataRef&, float, float)
{
    return 0;
}

TEnemyList TSpriteData::DummyDie(const SpriteDataRef&, const PlayerRef&, int32_t)
{
    return {};
}

int32_t TSpriteData::CopySpriteData(const TSpriteData&)
{
    return 0;
}

int32_t TSpriteData::Remove()
{
    return 0;
}

int32_t TSpriteData::Hit(float, float, int32_t)
{
    return 0;
}

TEnemyList TSpriteData::Kill(const PlayerRef&, int32_t)
{
    return {};
}
