// TEnemyData and the enemy manager TEnemy.
#include "game/play/enemy.h"

#include "game/play/player.h"
#include "game/play/world_data.h"

EnemyRef TEnemyData::New()
{
    return std::make_shared<TEnemyData>();
}

int32_t TEnemyData::Remove()
{
    return 0;
}

int32_t TEnemyData::DummyCall0(const EnemyRef&, int32_t, float)
{
    return 0;
}

int32_t TEnemyData::DummyCall1(const EnemyRef&)
{
    return 0;
}

EnemyRef TEnemyData::GoFront()
{
    return nullptr;
}

EnemyRef TEnemyData::GoLast()
{
    return nullptr;
}

int32_t TEnemyData::UpdateMe()
{
    return 0;
}

int32_t TEnemyData::CheckCollision()
{
    return 0;
}

int32_t TEnemyData::CheckCollisionWith(const PlayerRef&)
{
    return 0;
}

EnemyRef TEnemyData::Copy() const
{
    return nullptr;
}

int32_t TEnemyData::SetCollisionRadius(float)
{
    return 0;
}

int32_t TEnemyData::SetSpeed(float)
{
    return 0;
}

float TEnemyData::GetDistance(int32_t, int32_t)
{
    return 0.0f;
}

int32_t TEnemyData::FX_EnemyBlink(const SpriteRef&, float, float, int32_t, int32_t)
{
    return 0;
}

int32_t TEnemy::AddEnemy(const EnemyRef&)
{
    return 0;
}

int32_t TEnemy::AddEnemyType(const EnemyRef&)
{
    return 0;
}

EnemyRef TEnemy::First()
{
    return nullptr;
}

EnemyRef TEnemy::Last()
{
    return nullptr;
}

int32_t TEnemy::Find(const EnemyRef&)
{
    return 0;
}

int32_t TEnemy::Pause(std::string_view)
{
    return 0;
}

int32_t TEnemy::Resume(std::string_view)
{
    return 0;
}

int32_t TEnemy::UpdateAll()
{
    return 0;
}

int32_t TEnemy::RemoveAll()
{
    return 0;
}

EnemyRef TEnemy::CreateBubble(int32_t, int32_t, const EnemyRef&, int32_t, int32_t, float)
{
    return nullptr;
}

int32_t TEnemy::SpawnBubbles(const LevelRef&, int32_t)
{
    return 0;
}

int32_t TEnemy::SpawnToxicBubbles()
{
    return 0;
}
