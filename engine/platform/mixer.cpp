// The mixer: a fixed table of voices mixed in SDL's audio callback. The main thread changes a
// voice only while it holds the device lock for a moment; the callback (which runs under that lock)
// allocates nothing and frees nothing: sounds a voice drops are released on the main thread.
#include "engine/platform/mixer.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <utility>

#include "engine/platform/log.h"

namespace platform {

namespace {

// AllocChannel hands out at most this many live voices; further channels get slot -1.
constexpr int32_t kMaxVoices = 256;
// Requests are mixed in chunks of at most this many frames, so accum stays a fixed size; a request
// of 1200 frames mixes as 512, 512 and 176.
constexpr int32_t kChunkFrames = 512;
constexpr int32_t kWantedRate = 44100;
constexpr float kMaxRate = 8.0f;

// used marks a slot owned by a channel, and playing marks a running sound. pos is a fractional
// frame index into the sample.
struct Voice {
    SoundRef sound;
    double pos = 0.0;
    float volume = 1.0f;
    float rate = 1.0f;
    bool used = false;
    bool playing = false;
    bool paused = false;
};

struct Mixer {
    std::array<Voice, kMaxVoices> voices;
    SDL_AudioDeviceID device = 0;
    bool subsystemUp = false;
    bool outputTried = false;
    std::string requested;  // the name the open output was asked for
    std::string driver;
    int32_t rate = kWantedRate;
    int32_t channels = 2;
    // Written by the callback thread and read by the main thread without the lock, hence atomic.
    std::atomic<uint64_t> mixedFrames{0};
    // One chunk's interleaved sums as floats, sized for two channels.
    std::array<float, kChunkFrames * 2> accum{};
};

// Never destroyed: channels held by globals may outlive every other static at exit.
Mixer& M()
{
    static Mixer* mixer = new Mixer;
    return *mixer;
}

class DeviceLock {
public:
    // The device is captured once so the unlock matches the lock. With no output open, no lock is
    // taken.
    DeviceLock() : device_(M().device) { if (device_ != 0) SDL_LockAudioDevice(device_); }
    ~DeviceLock() { if (device_ != 0) SDL_UnlockAudioDevice(device_); }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    SDL_AudioDeviceID device_;
};

// One sample value of frame i for output channel c of an output with outChannels channels.
float SampleAt(const TAudioSample& s, int64_t i, int32_t c, int32_t outChannels)
{
    // Frames are interleaved: frame i starts at i times the sample's channel count.
    const int16_t* frame = s.pcm.data() + i * s.channels;
    if (s.channels == 1) return frame[0];
    if (outChannels == 1) return 0.5f * (static_cast<float>(frame[0]) + static_cast<float>(frame[1]));
    // Stereo to stereo: channel 0 reads left and 1 reads right; higher channels read right.
    return frame[std::min(c, 1)];
}

// Adds up to `frames` frames of the voice into acc, resampling linearly; stops a sound that ends.
void MixVoice(Voice& v, float* acc, int32_t frames, int32_t outChannels, int32_t outRate)
{
    const TAudioSample& s = *v.sound->sample;
    const int64_t n = s.Frames();
    const bool loop = v.sound->loop;
    // Source frames advanced per output frame. A 22050 Hz sample at rate 1.0 on a 44100 Hz output
    // gives 0.5; at rate 2.0 it gives 1.0.
    const double step = static_cast<double>(s.rate) * v.rate / outRate;
    for (int32_t f = 0; f < frames; ++f) {
        // The end is checked before reading. A sound that does not loop rewinds to 0 and adds
        // nothing for the rest of the chunk.
        if (v.pos >= static_cast<double>(n)) {
            if (!loop) {
                v.playing = false;
                v.pos = 0.0;
                return;
            }
            // fmod keeps the overshoot: with n = 100, pos 100.5 becomes 0.5.
            v.pos = std::fmod(v.pos, static_cast<double>(n));
        }
        const int64_t i = static_cast<int64_t>(v.pos);
        const float frac = static_cast<float>(v.pos - static_cast<double>(i));
        int64_t j = i + 1;
        // The frame to interpolate toward wraps to 0 for a looping sound; otherwise the last frame
        // is repeated.
        if (j >= n) j = loop ? 0 : i;
        for (int32_t c = 0; c < outChannels; ++c) {
            const float a = SampleAt(s, i, c, outChannels);
            // Linear interpolation: a = 100, next = 200 and frac = 0.25 give 125.
            const float value = frac == 0.0f ? a : a + (SampleAt(s, j, c, outChannels) - a) * frac;
            acc[f * outChannels + c] += value * v.volume;
        }
        v.pos += step;
    }
}

void MixFrames(int16_t* out, int32_t framesLeft)
{
    Mixer& m = M();
    const int32_t outChannels = m.channels;
    while (framesLeft > 0) {
        const int32_t frames = std::min(framesLeft, kChunkFrames);
        float* acc = m.accum.data();
        std::fill_n(acc, frames * outChannels, 0.0f);
        for (Voice& v : m.voices) {
            if (v.playing && !v.paused && v.sound) MixVoice(v, acc, frames, outChannels, m.rate);
        }
        for (int32_t k = 0; k < frames * outChannels; ++k)
            out[k] = static_cast<int16_t>(std::lrint(std::clamp(acc[k], -32768.0f, 32767.0f)));
        out += frames * outChannels;
        framesLeft -= frames;
    }
}

void AudioCallback(void*, Uint8* stream, int len)
{
    // len is in bytes: 4096 bytes of 16-bit stereo makes 1024 frames.
    const int32_t frames = len / static_cast<int32_t>(sizeof(int16_t)) / M().channels;
    M().mixedFrames.fetch_add(static_cast<uint64_t>(frames), std::memory_order_relaxed);
    MixFrames(reinterpret_cast<int16_t*>(stream), frames);
}

// Brings up the named driver (nullptr: SDL's choice) and opens its default device.
bool StartDriver(const char* name)
{
    // The override hint forces the named driver, and resetting it afterwards leaves later inits
    // unaffected.
    if (name) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, name, SDL_HINT_OVERRIDE);
    const bool up = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (name) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!up) return false;

    SDL_AudioSpec want{};
    want.freq = kWantedRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &AudioCallback;
    SDL_AudioSpec have{};
    Mixer& m = M();
    // Only the frequency may differ from want; the obtained rate is what MixVoice resamples to.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) {
        // Undoing the subsystem init lets the dummy fallback start it again.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    m.subsystemUp = true;
    m.rate = have.freq;
    m.channels = have.channels;
    m.driver = SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "";
    m.mixedFrames = 0;
    m.device = device;
    // The device is unpaused last, so the callback never runs before rate and channels are set.
    SDL_PauseAudioDevice(device, 0);
    return true;
}

bool SlotValid(int32_t slot) { return slot >= 0 && slot < kMaxVoices; }

}  // namespace

TSound::TSound(std::shared_ptr<const TAudioSample> sample_, bool loop_)
    : sample(std::move(sample_)), loop(loop_), id([] {
          static int32_t next = 0;
          return ++next;
      }())
{
}

std::string TSound::Text() const { return "TSound#" + std::to_string(id); }

SoundRef LoadSound(const std::shared_ptr<const TAudioSample>& sample, int32_t flags)
{
    // A complete last frame and a nonzero frame count are required: MixVoice's fmod and frame
    // reads rely on both.
    if (!sample || sample->rate <= 0 || (sample->channels != 1 && sample->channels != 2) ||
        sample->pcm.size() % static_cast<size_t>(sample->channels) != 0 || sample->Frames() == 0)
        return nullptr;
    return std::make_shared<TSound>(sample, (flags & SOUND_LOOP) != 0);
}

TChannel::TChannel(int32_t slot) : slot_(slot) {}

TChannel::~TChannel()
{
    if (!SlotValid(slot_)) return;
    // Declared outside the locked block, so the voice's sound is released only after the lock is
    // gone.
    SoundRef dropped;
    {
        DeviceLock lock;
        Voice& v = M().voices[slot_];
        dropped = std::move(v.sound);
        // Resetting the voice clears used, so AllocChannel can hand the slot out again.
        v = Voice{};
    }
}

void TChannel::Play(const SoundRef& sound)
{
    if (!SlotValid(slot_)) return;
    SoundRef dropped = sound;
    {
        DeviceLock lock;
        Voice& v = M().voices[slot_];
        // After the swap, the replaced sound sits in dropped and is released after unlocking;
        // Play(nullptr) leaves the voice stopped.
        std::swap(v.sound, dropped);
        v.pos = 0.0;
        v.playing = v.sound != nullptr;
        v.paused = false;
    }
}

void TChannel::Pause()
{
    if (!SlotValid(slot_)) return;
    DeviceLock lock;
    Voice& v = M().voices[slot_];
    // Pausing a voice that is not playing does nothing.
    if (v.playing) v.paused = true;
}

void TChannel::Resume()
{
    if (!SlotValid(slot_)) return;
    DeviceLock lock;
    M().voices[slot_].paused = false;
}

void TChannel::Stop()
{
    if (!SlotValid(slot_)) return;
    SoundRef dropped;
    {
        DeviceLock lock;
        Voice& v = M().voices[slot_];
        dropped = std::move(v.sound);
        v.playing = false;
        v.paused = false;
        v.pos = 0.0;
    }
}

void TChannel::SetVolume(float volume)
{
    if (!SlotValid(slot_)) return;
    DeviceLock lock;
    M().voices[slot_].volume = std::clamp(volume, 0.0f, 1.0f);
}

void TChannel::SetRate(float rate)
{
    if (!SlotValid(slot_)) return;
    DeviceLock lock;
    // A rate of 0 gives a step of 0, so the voice holds its position and repeats one frame.
    M().voices[slot_].rate = std::clamp(rate, 0.0f, kMaxRate);
}

bool TChannel::Playing() const
{
    if (!SlotValid(slot_)) return false;
    DeviceLock lock;
    return M().voices[slot_].playing;
}

bool TChannel::Paused() const
{
    if (!SlotValid(slot_)) return false;
    DeviceLock lock;
    return M().voices[slot_].paused;
}

float TChannel::Volume() const
{
    if (!SlotValid(slot_)) return 0.0f;
    DeviceLock lock;
    return M().voices[slot_].volume;
}

float TChannel::Rate() const
{
    if (!SlotValid(slot_)) return 1.0f;
    DeviceLock lock;
    return M().voices[slot_].rate;
}

double TChannel::Position() const
{
    if (!SlotValid(slot_)) return 0.0;
    DeviceLock lock;
    return M().voices[slot_].pos;
}

ChannelRef AllocChannel()
{
    Mixer& m = M();
    // outputTried stays set even when opening fails, so later channels do not retry.
    if (!m.outputTried) OpenAudio("default");
    DeviceLock lock;
    // The lowest free slot is taken, so released slots are reused first.
    for (int32_t slot = 0; slot < kMaxVoices; ++slot) {
        if (!m.voices[slot].used) {
            m.voices[slot].used = true;
            return std::make_shared<TChannel>(slot);
        }
    }
    DebugLog("mixer: no voice left, the new channel stays silent");
    // A slot of -1 fails SlotValid, so every method does nothing and queries return their
    // defaults.
    return std::make_shared<TChannel>(-1);
}

void OpenAudio(const std::string& driver)
{
    // The match is by the name as given: "" and "default" both let SDL choose, but they count as
    // different names.
    if (M().device != 0 && driver == M().requested) return;
    CloseAudio();
    M().outputTried = true;
    M().requested = driver;
    const bool named = !driver.empty() && driver != "default";
    if (StartDriver(named ? driver.c_str() : nullptr)) return;
    DebugLog("mixer: audio output \"" + driver + "\" failed (" + SDL_GetError() + "), using the dummy driver");
    // If the dummy driver fails too, no device is open and only MixNow produces samples.
    if (!StartDriver("dummy")) DebugLog(std::string("mixer: no audio output at all: ") + SDL_GetError());
}

void CloseAudio()
{
    Mixer& m = M();
    if (m.device != 0) {
        const SDL_AudioDeviceID device = m.device;
        // The device is cleared before closing, so a DeviceLock made afterwards skips locking. The
        // voices are left untouched.
        m.device = 0;
        SDL_CloseAudioDevice(device);
    }
    if (m.subsystemUp) {
        m.subsystemUp = false;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    m.driver.clear();
}

std::string AudioDriver() { return M().driver; }
int32_t AudioRate() { return M().rate; }

bool MixNow(int16_t* out, int32_t frames)
{
    // Refused while a device is open: the callback would mix the same voices and advance their
    // positions concurrently.
    if (M().device != 0) return false;
    MixFrames(out, frames);
    return true;
}

int32_t AudioChannels() { return M().channels; }
uint64_t MixedFrames() { return M().mixedFrames.load(std::memory_order_relaxed); }

}  // namespace platform
