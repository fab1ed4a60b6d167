// TGameClock: building the clock, counting down, warnings, alarm and time-out.
#include "game/play/game_clock.h"

#include "game/play/game_world.h"
#include "game/play/world_data.h"

int32_t TGameClock::Initialize()
{
    return 0;
}

int32_t TGameClock::Remove()
{
    return 0;
}

int32_t TGameClock::SetWarningAudio(const TSoundSource&, float, platform::ChannelRef)
{
    return 0;
}

int32_t TGameClock::SetAlarmAudio(const TSoundSource&, float, platform::ChannelRef)
{
    return 0;
}

int32_t TGameClock::SetTimeOverAudio(const TSoundSource&, float, platform::ChannelRef)
{
    return 0;
}

int32_t TGameClock::LoadFont(const std::string&, int32_t, std::string_view, int32_t, int32_t)
{
    return 0;
}

int32_t TGameClock::SetFont(const FontRef&)
{
    return 0;
}

int32_t TGameClock::SetPosition(float, float, int32_t)
{
    return 0;
}

int32_t TGameClock::ClearTime()
{
    return 0;
}

int32_t TGameClock::AddTime(int32_t)
{
    return 0;
}

int32_t TGameClock::Update()
{
    return 0;
}
