// TGameWorld: the world registry, mode bits, start and end of a game, the global pause with its
// time shift, freeze and toxic modes, the tear-down and the step to the next world or level;
// and TOSD.
#include "game/play/game_world.h"

#include "game/play/world_data.h"

int32_t TOSD::FadeIn(float, int32_t)
{
    return 0;
}

int32_t TOSD::FadeOut(float, int32_t, int32_t)
{
    return 0;
}

int32_t TGameWorld::NoSequence()
{
    return 0;
}

int32_t TGameWorld::New()
{
    return 0;
}

WorldRef TGameWorld::World(int32_t)
{
    return nullptr;
}

int32_t TGameWorld::AddWorld(const WorldRef& world)
{
    WorldIndex.push_back(world);
    return 0;
}

int32_t TGameWorld::SetFreezeColor1(int32_t, int32_t, int32_t)
{
    return 0;
}

int32_t TGameWorld::SetToxicAudio(const TSoundSource&, float, platform::ChannelRef)
{
    return 0;
}

int32_t TGameWorld::SetFreezeAudio(const TSoundSource&, float, platform::ChannelRef)
{
    return 0;
}

int32_t TGameWorld::SetToxicMusic(const TSoundSource&, float, platform::ChannelRef)
{
    return 0;
}

int32_t TGameWorld::SetGameOverMusic(const TSoundSource&, float, platform::ChannelRef)
{
    return 0;
}

int32_t TGameWorld::StartGame()
{
    return 0;
}

int32_t TGameWorld::EndGame(int32_t)
{
    return 0;
}

int32_t TGameWorld::GameMode(int32_t mask)
{
    return (GameModes & mask) == mask ? 1 : 0;
}

int32_t TGameWorld::ActiveMode(int32_t mask)
{
    GameModes |= mask;
    return 0;
}

int32_t TGameWorld::DisableMode(int32_t mask)
{
    GameModes &= mask ^ 255;
    return 0;
}

int32_t TGameWorld::Toxic()
{
    return 0;
}

int32_t TGameWorld::UnToxic()
{
    return 0;
}

int32_t TGameWorld::PauseAll()
{
    return 0;
}

int32_t TGameWorld::ResumeAll()
{
    return 0;
}

int32_t TGameWorld::Freeze(int32_t)
{
    return 0;
}

int32_t TGameWorld::Freezing()
{
    return 0;
}

int32_t TGameWorld::UnFreeze(int32_t)
{
    return 0;
}

int32_t TGameWorld::RemoveAll()
{
    return 0;
}

LevelRef TGameWorld::UseNextLevel(const WorldRef&)
{
    return nullptr;
}

WorldRef TGameWorld::UseNextWorld()
{
    return nullptr;
}
