// TGameClock: the level's MM:SS countdown on the top display: whole seconds down from the
// level's time, the beeps of the last five seconds, the alarm, and at zero the time-over sound
// and toxic mode. One per program: type-wide state, never instantiated.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/assets/audio.h"
#include "engine/graphics/font_image.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/text.h"

class TGameClock {
public:
    static inline int32_t X = 0;
    static inline int32_t Y = 0;
    static inline int32_t Flags = 2;
    static inline int32_t MaxTime = 0;  // seconds granted since the count started; 0: stopped
    static inline int32_t Timer = 0;    // engine time at which the count started
    static inline TextRef Text;
    static inline SpriteRef ClockSprite;
    static inline int32_t AlarmON = 1;
    static inline AudioRef AlarmAudio;
    static inline AudioRef WarningAudio;
    static inline int32_t LastWarning = 0;
    static inline AudioRef TimeOverAudio;

    static int32_t Initialize();
    static int32_t Remove();
    static int32_t SetWarningAudio(const TSoundSource& source, float volume, platform::ChannelRef channel);
    static int32_t SetAlarmAudio(const TSoundSource& source, float volume, platform::ChannelRef channel);
    static int32_t SetTimeOverAudio(const TSoundSource& source, float volume, platform::ChannelRef channel);
    static int32_t LoadFont(const std::string& source, int32_t flags, std::string_view charset, int32_t cellWidth,
                            int32_t cellHeight);
    static int32_t SetFont(const FontRef& font);
    static int32_t SetPosition(float x, float y, int32_t flags);
    static int32_t ClearTime();
    static int32_t AddTime(int32_t seconds);
    static int32_t Update();

    // Whole seconds left: MaxTime less the whole seconds since Timer.
    static int32_t Remaining();
    // "MM:SS", each the last two digits of its number.
    static std::string TimeText(int32_t seconds);
};
