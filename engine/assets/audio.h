// TAudio: one sound or music instance (its sound, channel, own volume and schedule), the global
// list of instances with the master, sound and music levels, and TAudioFader, one scheduled
// play, resume, free play or volume ramp on the engine time base.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/assets/sound_data.h"
#include "engine/platform/list.h"
#include "engine/platform/mixer.h"
#include "engine/platform/object.h"

class TAudio;

// The schedule entry kinds; kept as numbers so the per-frame walk compares no strings.
enum class TFaderMode : int32_t { NONE, PLAY, RESUME, FREEPLAY, FADER };

class TAudioFader : public TObject {
public:
    // What Update asks its owner to do.
    static constexpr int32_t ACTION_NONE = 0;
    static constexpr int32_t ACTION_PLAY = 1;
    static constexpr int32_t ACTION_RESUME = 2;
    static constexpr int32_t ACTION_FREEPLAY = 4;

    std::weak_ptr<TLink<TAudioFader>> Link;  // in the owner's FadeList
    TFaderMode Mode = TFaderMode::NONE;
    float Value = 0.0f;    // FADER: ramp rate in volume per second, taken at the first due run
    float Volume = 0.0f;   // FADER: target volume
    int32_t StartTime = 0; // due once the engine time is past it
    int32_t EndTime = 0;   // FADER: end of the ramp
    int32_t PauseTimer = 0;  // engine time it was frozen at; 0 while it runs

    int32_t Update(TAudio& owner);
    int32_t Pause();
    int32_t Resume();

private:
    friend class TAudio;
    bool rateTaken_ = false;
};

using AudioRef = std::shared_ptr<TAudio>;

// What the game asks of the audio layer, as a trace recorder sees it: loads and releases, plays,
// resumes and fades scheduled, channels started, paused and stopped, the levels, and a channel's
// volume (a fade's step, a level applied) or rate set outside a start.
enum class TAudioEvent : int32_t {
    LOAD, RELEASE, PLAY, FREEPLAY, RESUME, FADE, STARTED, RESUMED, FREESTARTED, PAUSE, STOP, RESET,
    PAUSEALL, RESUMEALL, MASTER, FORCEDMASTER, SOUNDLEVEL, MUSICLEVEL, FREELEVEL, VOLUME, RATE
};
// audio: the instance, null for the levels and the calls on every instance; value: the fade's
// target, the level, the channel's volume or its rate; duration and delay in ms. Called before
// the request takes effect.
using AudioObserver = void (*)(TAudioEvent event, const TAudio* audio, float value, int32_t duration, int32_t delay);

class TAudio : public TObject {
public:
    platform::SoundRef Sound;
    float Volume = 0.0f;  // own level, before the sound or music level and the master level
    int32_t Flags = 0;    // 0 sound effect, 1 music (loaded looping)
    float InitialVolume = 0.0f;
    platform::ChannelRef Channel;
    int32_t Paused = 0;
    std::shared_ptr<TList<TAudioFader>> FadeList = std::make_shared<TList<TAudioFader>>();

    static inline float CurrentVolume = 1.0f;  // master level as applied (0 while muted)
    static inline float GeneralVolume = 1.0f;  // master level as set
    static inline float SoundVolume = 1.0f;
    static inline float MusicVolume = 1.0f;
    static inline TList<TAudio> AudioList;
    static inline platform::ChannelRef FreeChannel;
    // Set by a test's trace recorder; unset, each request pays one test of a null pointer.
    static inline AudioObserver Observer = nullptr;

    int32_t Remove();
    static int32_t ResetAll();
    int32_t Reset();
    int32_t VolumeFade(float target, int32_t duration, int32_t delay);
    int32_t ClearFade();
    static int32_t FadeOutAll(int32_t duration, int32_t delay);
    int32_t FadeOut(int32_t duration, int32_t delay);
    static int32_t FadeInAll(int32_t duration, int32_t delay);
    int32_t FadeIn(int32_t duration, int32_t delay);
    int32_t Pause();
    int32_t Play(int32_t delay);
    int32_t FreePlay(int32_t delay);
    int32_t PlayNow();
    int32_t FreePlayNow();
    int32_t Resume(int32_t delay);
    static int32_t StopAll();
    int32_t StopMe();
    static int32_t PauseAll();
    int32_t PauseMe();
    static int32_t ResumeAll();
    int32_t ResumeMe();
    static int32_t UpdateAll();
    int32_t Update();
    int32_t Playing() const;

    static AudioRef NewAudio(const TSoundSource& source, float volume, platform::ChannelRef channel, int32_t flags);
    static int32_t ForceVolume(float v);
    static int32_t SetVolume(float v);
    static int32_t ShiftVolume(float d);
    static int32_t SetFreeVolume(float v);
    static int32_t SetSoundVolume(float v);
    static int32_t ShiftSoundVolume(float d);
    static int32_t SetMusicVolume(float v);
    static int32_t ShiftMusicVolume(float d);
    static int32_t SetAllSoundVolume();
    static int32_t SetAllMusicVolume();
    static int32_t SetAllVolume();

    // The level this instance's kind plays at: MusicVolume for music, SoundVolume otherwise.
    float KindVolume() const;
    // Sets the channel to Volume x the kind's level x the master level.
    void ApplyVolume();
    // The channel's playback rate (1.0 normal), for this play and the next ones.
    void SetRate(float rate);
    std::string Text() const;

private:
    friend class TAudioFader;
    // A new entry at the end of FadeList, due after delay.
    std::shared_ptr<TAudioFader> Schedule(TFaderMode mode, int32_t delay);
    // Plays the sound from its start (or resumes the channel) at the volume rule; clears Paused.
    void StartChannel(bool resume);
    // Resumes the channel, or starts the sound when the channel holds nothing to resume.
    void ResumeChannel();
    bool HasSoundToResume() const;
    // Volume x the kind's level x the master level.
    float OutVolume() const;

    std::weak_ptr<TLink<TAudio>> link_;
};

AudioRef LoadAudio(const TSoundSource& source, float volume, platform::ChannelRef channel = nullptr);
AudioRef LoadMusic(const TSoundSource& source, float volume, platform::ChannelRef channel = nullptr);

// The loader's sound for a registered audio path, with sound flags (1 loops).
platform::SoundRef LoadSoundAsset(const std::string& path, int32_t flags);

// Clamps a level to 0..1.
float ClampLevel(float v);
