// TGameClock: building the clock, counting down, warnings, alarm and time-out.
#include "game/play/game_clock.h"

#include <string>
#include <vector>

#include "engine/assets/loader.h"
#include "engine/graphics/global_timer.h"
#include "engine/graphics/numeric.h"
#include "game/base/archive_sounds.h"
#include "game/base/globals.h"
#include "game/base/layers.h"
#include "game/play/game_world.h"
#include "game/play/world_data.h"

namespace {

// Text flags: 1 centred on X, 4 ending at X, 8 with the font's shadow.
constexpr int32_t ENDS_AT_X = 4;
// 9 is 1 (centred on X) plus 8 (with shadow), the flags the clock text uses.
constexpr int32_t CENTRED_WITH_SHADOW = 9;
// The clock picture's distance from the text position.
constexpr float PICTURE_GAP = 105.0f;

// Sounds and the time-out act only while no state step is pending and a game is in play.
bool Live()
{
    // Both the ended and the idle bit block it; any one set makes Live false.
    return TGameWorld::ChangeTimer == 0 &&
           (TGameWorld::GameModes & (TGameWorld::ENDEDMODE | TGameWorld::IDLEMODE)) == 0;
}

// The ringing clock: a copy of the picture animates for 3000 ms while the picture hides.
void RingAlarm()
{
    // Copy returns an EntityRef, so it is cast to TSprite for the sprite calls; the copy takes the
    // alarm frames, and the original keeps "CLOCK".
    const EntityRef alarm = TGameClock::ClockSprite->Copy();
    auto* sprite = static_cast<TSprite*>(alarm.get());
    sprite->SetFrames(std::vector<std::string>{"ALARM1", "ALARM2"});
    sprite->Fx_Animation("NORMAL", 30.0f, 3000, 0);
    sprite->Fx_Rumble(5.0f, 1500, 0);
    sprite->Fx_AutoRemove(3000);
    TGameClock::ClockSprite->Hide();
    // The hidden original reappears at 3000 ms, exactly when the copy is removed, so the two never
    // show together.
    TGameClock::ClockSprite->Fx_AutoShow(3000);
    PlaySound(TGameClock::AlarmAudio);
}

// The time is up: the alarm, and for a level won by its enemies the time-over sound and toxic
// mode. A level that ends with its time sees the stopped clock in its end test.
void TimeOver()
{
    // Initialize sets AlarmON to 1; setting it to 0 silences the ringing, not the time-over sound.
    if (TGameClock::AlarmON != 0) RingAlarm();
    if (TGameWorld::CurrentLevel && TGameWorld::CurrentLevel->EndWhen == 0) {
        PlaySound(TGameClock::TimeOverAudio);
        TGameWorld::Toxic();
    }
}

void Beep(int32_t remaining)
{
    const LevelRef& level = TGameWorld::CurrentLevel;
    // Update runs many times within each second while remaining stays the same; storing the second
    // played makes each of 5, 4, 3, 2, 1 beep once.
    if (!level || level->Last5Warning == 0 || !TGameClock::WarningAudio || remaining == TGameClock::LastWarning) return;
    TGameClock::LastWarning = remaining;
    TGameClock::WarningAudio->Play(0);
}

}  // namespace

std::string TGameClock::TimeText(int32_t seconds)
{
    const auto twoDigits = [](int32_t n) {
        // Pads with a leading zero and keeps the last two characters: 7 gives "07", 42 gives "042"
        // then "42", so TimeText(125) is "02:05".
        const std::string digits = "0" + std::to_string(n);
        return digits.substr(digits.size() - 2);
    };
    return twoDigits(seconds / 60) + ":" + twoDigits(seconds % 60);
}

int32_t TGameClock::Remaining()
{
    // The elapsed time is divided by 1000 and truncated: MaxTime 60 with 12,500 elapsed gives 60 -
    // 12 = 48.
    return MaxTime - ClockDiff(TGlobalTimer::_Time_, Timer) / 1000;
}

int32_t TGameClock::Initialize()
{
    // The clock and the two alarm frames are three 64 by 64 cells side by side; they must exist
    // before "CLOCK" is set here and before RingAlarm sets the alarm frames.
    LogoSheet->SetImage("CLOCK", 192, 256, 64, 64);
    LogoSheet->SetImage("ALARM1", 256, 256, 64, 64);
    LogoSheet->SetImage("ALARM2", 320, 256, 64, 64);
    ClockSprite = TSprite::New();
    ClockSprite->AttachToLayer(LAYER_TOP_DISPLAY);
    ClockSprite->SetImageSheet(LogoSheet);
    ClockSprite->SetFrames(std::vector<std::string>{"CLOCK"});
    // SetPosition dereferences ClockSprite, so it can only run after the sprite is made; the later
    // call at (512, 40) places both picture and text once the text exists.
    SetPosition(static_cast<float>(X), static_cast<float>(Y), Flags);
    AlarmON = 1;
    SetFont(GameFont);
    std::vector<int32_t> widths = {18, 35};
    GameFont->SetFixedWidth(widths);
    GameFont->SetShadowDistance(2);
    SetPosition(512.0f, 40.0f, CENTRED_WITH_SHADOW);
    WarningAudio = LoadArchiveSound("timer_last5seconds.ogg", 0.15f);
    AlarmAudio = LoadArchiveSound("clock_alarm.ogg", 0.15f);
    TimeOverAudio = LoadArchiveSound("timer_timeover.ogg", 0.2f);
    return 0;
}

int32_t TGameClock::Remove()
{
    // After removal the references are cleared, so Update's check on Text stops the count until a
    // font is set again.
    for (const EntityRef& entity : {EntityRef(Text), EntityRef(ClockSprite)})
        if (entity) entity->Remove();
    Text = nullptr;
    ClockSprite = nullptr;
    // Each audio reference is cleared whether it was loaded or not.
    for (AudioRef* audio : {&WarningAudio, &AlarmAudio, &TimeOverAudio}) {
        if (*audio) (*audio)->Remove();
        *audio = nullptr;
    }
    return 0;
}

int32_t TGameClock::SetWarningAudio(const TSoundSource& source, float volume, platform::ChannelRef channel)
{
    WarningAudio = LoadAudio(source, volume, std::move(channel));
    return 0;
}

int32_t TGameClock::SetAlarmAudio(const TSoundSource& source, float volume, platform::ChannelRef channel)
{
    AlarmAudio = LoadAudio(source, volume, std::move(channel));
    return 0;
}

int32_t TGameClock::SetTimeOverAudio(const TSoundSource& source, float volume, platform::ChannelRef channel)
{
    TimeOverAudio = LoadAudio(source, volume, std::move(channel));
    return 0;
}

int32_t TGameClock::LoadFont(const std::string& source, int32_t flags, std::string_view charset, int32_t cellWidth,
                             int32_t cellHeight)
{
    // The text is made on first use; LoadFont and SetFont both attach it to the top display and
    // place it at the stored X and Y.
    if (!Text) Text = TText::New();
    Text->LoadFont(source, flags, charset, cellWidth, cellHeight);
    Text->AttachToLayer(LAYER_TOP_DISPLAY);
    Text->Position(static_cast<float>(X), static_cast<float>(Y));
    return 0;
}

int32_t TGameClock::SetFont(const FontRef& font)
{
    if (!Text) Text = TText::New();
    Text->Font = font;
    Text->AttachToLayer(LAYER_TOP_DISPLAY);
    Text->Position(static_cast<float>(X), static_cast<float>(Y));
    return 0;
}

int32_t TGameClock::SetPosition(float x, float y, int32_t flags)
{
    // X and Y are kept truncated, while the picture and text get the exact floats.
    X = TruncInt(x);
    Y = TruncInt(y);
    Flags = flags;
    // With ENDS_AT_X the picture sits 105 px left of the text's end, otherwise 105 px to the
    // right: the default (512, 40) puts it at (617, 40).
    ClockSprite->Position(flags == ENDS_AT_X ? x - PICTURE_GAP : x + PICTURE_GAP, y);
    if (Text) Text->Position(x, y);
    return 0;
}

int32_t TGameClock::ClearTime()
{
    MaxTime = 0;
    return 0;
}

// Only the first grant after a stop resets Timer; later ones extend the total: a 60 s count with
// 20 s gone, plus 5, leaves 65 - 20 = 45.
int32_t TGameClock::AddTime(int32_t seconds)
{
    if (MaxTime == 0) Timer = TGlobalTimer::_Time_;
    MaxTime += seconds;
    return 0;
}

int32_t TGameClock::Update()
{
    // A stopped clock keeps showing whatever text it last showed.
    if (!Text || MaxTime == 0) return 0;
    const bool live = Live();
    int32_t remaining = Remaining();
    if (remaining >= 1 && remaining <= 5 && live) Beep(remaining);
    // Reaching zero stops the clock, so TimeOver runs only once and the text settles on 00:00;
    // when not live, the clock still stops, silently.
    if (remaining <= 0) {
        remaining = 0;
        MaxTime = 0;
        if (live) TimeOver();
    }
    Text->SetText(0, TimeText(remaining), Flags);
    return 0;
}
