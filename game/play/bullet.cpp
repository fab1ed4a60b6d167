// TBullet: the shot's frame, its enemy scan and hit, and the wall bounce.
#include "game/play/bullet.h"

#include "game/play/item_data.h"

BulletRef TBullet::New()
{
    return std::make_shared<TBullet>();
}

std::string TBullet::UID() const
{
    return {};
}

AudioRef TBullet::ImpactBullet(const PlayerRef&)
{
    return nullptr;
}

int32_t TBullet::RemoveBullet(const PlayerRef&)
{
    return 0;
}

BulletRef TBullet::Copy() const
{
    return nullptr;
}

int32_t TBullet::Update(const PlayerRef&)
{
    return 0;
}

int32_t TBullet::CheckCollision(const PlayerRef&)
{
    return 0;
}

int32_t TBullet::CheckCollisionWith(const EnemyRef&, const PlayerRef&)
{
    return 0;
}

float TBullet::GetDistance(int32_t, int32_t)
{
    return 0.0f;
}

int32_t TBullet::CheckWallBounce(const SpriteRef&, int32_t)
{
    return 0;
}
