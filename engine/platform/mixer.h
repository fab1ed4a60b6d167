// The sound mixer: playable sounds made from audio samples, channels that play them (play, pause,
// resume, stop, volume, playback rate), and the audio output that mixes every channel in SDL's
// audio callback at the device's rate.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/platform/audio_sample.h"
#include "engine/platform/object.h"

namespace platform {

// A playable sound: a decoded sample and whether it loops. Shared by every channel playing it.
class TSound : public TObject {
public:
    TSound(std::shared_ptr<const TAudioSample> sample, bool loop);

    const std::shared_ptr<const TAudioSample> sample;
    const bool loop;
    const int32_t id;  // a serial number, for the sound's text form

    std::string Text() const;
};

using SoundRef = std::shared_ptr<TSound>;

// Sound flag: the sound loops.
inline constexpr int32_t SOUND_LOOP = 1;

// A sound from a sample with sound flags; none when the sample holds nothing playable.
SoundRef LoadSound(const std::shared_ptr<const TAudioSample>& sample, int32_t flags);

// One voice of the mixer. Freed when its last holder lets go.
class TChannel : public TObject {
public:
    explicit TChannel(int32_t slot);
    ~TChannel() override;
    TChannel(const TChannel&) = delete;
    TChannel& operator=(const TChannel&) = delete;

    // Starts the sound from its beginning, replacing what the channel played.
    void Play(const SoundRef& sound);
    void Pause();
    // Continues a paused channel where it stopped; a channel not paused is left alone.
    void Resume();
    void Stop();
    // Clamped to 0..1: a fade step may overshoot slightly.
    void SetVolume(float volume);
    // Playback rate, 1.0 normal; 0.5 plays an octave down. Clamped to 0..8.
    void SetRate(float rate);

    // True while a sound is running on it, paused or not.
    bool Playing() const;
    bool Paused() const;
    float Volume() const;
    float Rate() const;
    // The play position in frames of the sound.
    double Position() const;

private:
    int32_t slot_;  // -1: the mixer had no voice left; the channel stays silent
};

using ChannelRef = std::shared_ptr<TChannel>;

// A new channel. The first one brings up the default audio output.
ChannelRef AllocChannel();

// Opens the named SDL audio driver ("default": SDL's own choice, which follows SDL_AUDIODRIVER),
// closing the output in use first; the output already opened under that name stays. When it
// cannot start, the dummy driver takes over, so the game runs silent rather than failing.
// Channels keep their state across the change.
void OpenAudio(const std::string& driver);
void CloseAudio();

// The driver in use ("" when no output is open), the device's rate in Hz, and how many frames
// the callback has mixed since the output opened.
std::string AudioDriver();
int32_t AudioRate();
uint64_t MixedFrames();
int32_t AudioChannels();

// Mixes `frames` frames into out (interleaved, AudioChannels() a frame) as the output would, on the
// calling thread. Only while no output is open (false otherwise): for tests and offline mixing.
bool MixNow(int16_t* out, int32_t frames);

}  // namespace platform
