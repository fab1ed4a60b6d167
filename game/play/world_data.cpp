// TWorldData and TLevelData: setters, spawn rows, level time, starting and freeing a world.
#include "game/play/world_data.h"

#include "game/play/enemy.h"
#include "game/play/game_world.h"

WorldRef TWorldData::New()
{
    auto world = std::make_shared<TWorldData>();
    TGameWorld::AddWorld(world);
    return world;
}

int32_t TWorldData::DummyCall()
{
    return 0;
}

int32_t TWorldData::InitializeWorld()
{
    return 0;
}

int32_t TWorldData::ClearWorld()
{
    return 0;
}

int32_t TWorldData::SetVoice(const TSoundSource&, float, platform::ChannelRef)
{
    return 0;
}

int32_t TWorldData::SetMotivationWords(std::string_view)
{
    return 0;
}

int32_t TWorldData::SetMotivationVoice(const TSoundSource&, float, platform::ChannelRef)
{
    return 0;
}

int32_t TWorldData::SetMusic(const TSoundSource&, float, platform::ChannelRef)
{
    return 0;
}

int32_t TWorldData::SetBackground(const std::string&)
{
    return 0;
}

int32_t TWorldData::SetToxicColor(int32_t, int32_t, int32_t)
{
    return 0;
}

int32_t TWorldData::SetFreezeColor(int32_t, int32_t, int32_t)
{
    return 0;
}

int32_t TWorldData::AddLevel(const LevelRef&)
{
    return 0;
}

LevelRef TWorldData::Level(int32_t) const
{
    return nullptr;
}

LevelRef TLevelData::New()
{
    return std::make_shared<TLevelData>();
}

int32_t TLevelData::DummyFunction1(int32_t)
{
    return 0;
}

int32_t TLevelData::DummyFunction2()
{
    return 0;
}

int32_t TLevelData::Clear()
{
    return 0;
}

int32_t TLevelData::SetLevelTime(std::string_view)
{
    return 0;
}

int32_t TLevelData::SetLevelVoice(const TSoundSource&, float, platform::ChannelRef)
{
    return 0;
}

int32_t TLevelData::SetLevelFinishSound(const TSoundSource&, float, platform::ChannelRef)
{
    return 0;
}

int32_t TLevelData::AddEnemy(const EnemyRef&, int32_t)
{
    return 0;
}

const std::vector<TSpawnRow>& TLevelData::GetEnemiesData() const
{
    return EnemyData;
}
