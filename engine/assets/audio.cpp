// Audio instances, their levels and their schedules. Everything runs on the main thread; the
// mixer plays the channels on its own.
#include "engine/assets/audio.h"

#include <algorithm>

#include "engine/assets/loader.h"
#include "engine/graphics/global_timer.h"
#include "engine/platform/log.h"

namespace {

// Forwards every request to the trace observer when one is set; the value, duration and delay
// default to 0 for events that carry none.
void Notify(TAudioEvent event, const TAudio* audio, float value = 0.0f, int32_t duration = 0, int32_t delay = 0)
{
    if (TAudio::Observer) TAudio::Observer(event, audio, value, duration, delay);
}

int32_t TimeAfter(int32_t delay)
{
    // The sum is taken in unsigned arithmetic so that a time near the top of the int32 range wraps
    // modulo 2^32 instead of overflowing a signed int.
    return static_cast<int32_t>(static_cast<uint32_t>(TGlobalTimer::_Time_) + static_cast<uint32_t>(delay));
}

}  // namespace

platform::SoundRef LoadSoundAsset(const std::string& path, int32_t flags)
{
    // The path goes through the loader's LoadSound2 first, and the same flags reach both the
    // loader and the platform step.
    return platform::LoadSound(LoadSound2(path, flags), flags);
}

// For example, 1.3 becomes 1.0 and -0.2 becomes 0.0. A NaN comes out as 1.0, because both
// comparisons fail and std::min then returns its first argument.
float ClampLevel(float v) { return std::min(1.0f, std::max(v, 0.0f)); }

// ---- TAudioFader

int32_t TAudioFader::Update(TAudio& owner)
{
    // The time is read once, so the due check and the end check both use the same instant.
    const int32_t now = TGlobalTimer::_Time_;
    // While the entry is frozen by Pause it neither counts down nor acts.
    if (PauseTimer != 0) return ACTION_NONE;
    // An entry acts only once the time is strictly past StartTime, so an entry scheduled with
    // delay 0 first runs on a later frame.
    if (ClockDiff(now, StartTime) <= 0) return ACTION_NONE;
    // The entry unlinks itself from the owner's FadeList; the weak lock skips an entry whose link
    // is already gone.
    const auto leave = [this] {
        if (auto link = Link.lock()) link->Remove();
    };
    switch (Mode) {
    case TFaderMode::FADER: {
        // -1 marks a rate still to be taken, from the owner's volume now rather than when the fade
        // was scheduled. Only once: a taken rate can itself be -1 (1.0 to 0 over a second).
        if (Value == -1.0f && !rateTaken_) {
            const int32_t span = ClockDiff(EndTime, StartTime);
            // Example: the owner is at 0.2, the target is 0.8 and the span is 2000 ms, so Value =
            // 1000 * 0.6 / 2000 = 0.3 per second. When the span is zero or less the rate is 0, and
            // the end branch below sets the target on the first due frame.
            Value = span > 0 ? 1000.0f * (Volume - owner.Volume) / static_cast<float>(span) : 0.0f;
            rateTaken_ = true;
        }
        // Once the end has passed, the entry leaves and the volume is set exactly to the target,
        // whatever the per-frame steps added up to.
        if (ClockDiff(now, EndTime) > 0) {
            leave();
            owner.Volume = Volume;
        } else {
            // Before the end, the volume moves by the rate times the frame's delta.
            owner.Volume = owner.Volume + Value * TGlobalTimer::_DeltaTime_;
        }
        owner.ApplyVolume();
        // A fade toward a non-zero level brings a paused instance back. ResumeChannel starts the
        // sound if the channel holds nothing, so FadeIn after Pause can be heard. A fade toward 0
        // leaves the instance paused.
        if (Volume != 0.0f && owner.Paused != 0) {
            owner.ResumeChannel();
            owner.Paused = 0;
        }
        return ACTION_NONE;
    }
    case TFaderMode::PLAY:
        leave();
        // A scheduled Play on a paused instance resumes it instead of restarting it.
        return owner.Paused != 0 ? ACTION_RESUME : ACTION_PLAY;
    case TFaderMode::RESUME:
        leave();
        return ACTION_RESUME;
    case TFaderMode::FREEPLAY:
        leave();
        return ACTION_FREEPLAY;
    case TFaderMode::NONE:
        break;
    }
    return ACTION_NONE;
}

int32_t TAudioFader::Pause()
{
    // Only the first Pause records the freeze time, so repeated pauses keep the earliest one.
    if (PauseTimer == 0) PauseTimer = TGlobalTimer::_Time_;
    return 0;
}

int32_t TAudioFader::Resume()
{
    if (PauseTimer == 0) return 0;
    const uint32_t span = static_cast<uint32_t>(ClockDiff(TGlobalTimer::_Time_, PauseTimer));
    PauseTimer = 0;
    // Both times move forward by the frozen span, so the remaining delay and ramp carry on.
    // Example: paused at 5000 and resumed at 5600, a StartTime of 5200 and an EndTime of 7200
    // become 5800 and 7800. The rate stays valid because the span is unchanged.
    StartTime = static_cast<int32_t>(static_cast<uint32_t>(StartTime) + span);
    EndTime = static_cast<int32_t>(static_cast<uint32_t>(EndTime) + span);
    return 0;
}

// ---- TAudio: instances

AudioRef TAudio::NewAudio(const TSoundSource& source, float volume, platform::ChannelRef channel, int32_t flags)
{
    // An already loaded sound that matches the source and flags is reused rather than loaded
    // again.
    platform::SoundRef sound = TSoundData::Find(source, flags);
    if (sound) {
        const auto data = TSoundData::FindData(sound);
        platform::Print("Use Loaded Sound " + (data ? data->URL : std::string()) + "(" + sound->Text() + ")");
    } else if (source.sound) {
        sound = source.sound;
    } else {
        const std::string path = NormalizeSoundPath(source.path);
        sound = LoadSoundAsset(path, flags);
        if (!sound) platform::RuntimeError(" [TAudio.NewSound] Sound " + source.Text() + " can't be loaded.");
        // The registry key is the normalized path with the flags appended, so the same file loaded
        // as effect (…0) and as music (…1) makes two entries.
        TSoundData::AddSound(path + std::to_string(flags), sound);
    }
    // Without a given channel, each instance gets a channel of its own.
    if (!channel) channel = platform::AllocChannel();

    auto audio = std::make_shared<TAudio>();
    audio->Sound = sound;
    audio->Volume = volume;
    audio->Flags = flags;
    // InitialVolume is what Reset restores and what FadeIn aims for.
    audio->InitialVolume = volume;
    audio->Channel = channel;
    // The whole volume rule from the start: a new sound must not play louder than its level.
    audio->ApplyVolume();
    audio->link_ = AudioList.AddLast(audio);
    // The observer sees a finished instance here; the VOLUME event from ApplyVolume has already
    // been sent before this LOAD.
    Notify(TAudioEvent::LOAD, audio.get(), volume);
    return audio;
}

AudioRef LoadAudio(const TSoundSource& source, float volume, platform::ChannelRef channel)
{
    return TAudio::NewAudio(source, volume, std::move(channel), 0);
}

AudioRef LoadMusic(const TSoundSource& source, float volume, platform::ChannelRef channel)
{
    return TAudio::NewAudio(source, volume, std::move(channel), 1);
}

int32_t TAudio::Remove()
{
    // After this the instance has no channel and no FadeList. Level changes and SetRate then do
    // nothing, Update returns at once, and new schedules are returned but never run.
    Notify(TAudioEvent::RELEASE, this);
    if (Sound) TSoundData::Remove(Sound);
    if (Channel) Channel->Stop();
    if (FadeList) FadeList->Clear();
    if (auto link = link_.lock()) link->Remove();
    link_.reset();
    Sound.reset();
    Channel.reset();
    FadeList.reset();
    return 0;
}

std::string TAudio::Text() const { return "TAudio(" + (Sound ? Sound->Text() : std::string("none")) + ")"; }

float TAudio::KindVolume() const { return Flags != 0 ? MusicVolume : SoundVolume; }

// Example: Volume 0.5, MusicVolume 0.8 and master 1.0 give 0.4 on a music channel.
float TAudio::OutVolume() const { return Volume * KindVolume() * CurrentVolume; }

void TAudio::ApplyVolume()
{
    // With no channel there is no VOLUME event either.
    if (!Channel) return;
    const float out = OutVolume();
    Notify(TAudioEvent::VOLUME, this, out);
    Channel->SetVolume(out);
}

void TAudio::SetRate(float rate)
{
    if (!Channel) return;
    Notify(TAudioEvent::RATE, this, rate);
    Channel->SetRate(rate);
}

void TAudio::StartChannel(bool resume)
{
    // A Volume written since the levels were last applied counts from this play on; the start
    // tells it, so the volume is no change of its own.
    if (Channel) Channel->SetVolume(OutVolume());
    // RESUMED is reported only when a resume will really continue a sound. Otherwise ResumeChannel
    // plays from the start, and that counts as STARTED.
    Notify(resume && HasSoundToResume() ? TAudioEvent::RESUMED : TAudioEvent::STARTED, this, Volume);
    if (resume) ResumeChannel();
    else if (Channel) Channel->Play(Sound);
    // Paused is cleared even when there is no channel.
    Paused = 0;
}

// A pause of an instance that had not sounded (or was stopped, or ran out) leaves nothing on its
// channel: a play or fade-in after it must start the sound, or it would stay silent for good.
bool TAudio::HasSoundToResume() const { return Channel && Channel->Playing(); }

void TAudio::ResumeChannel()
{
    if (HasSoundToResume()) Channel->Resume();
    else if (Channel) Channel->Play(Sound);
}

int32_t TAudio::PlayNow()
{
    // PlayNow is the immediate form of Play: a paused instance resumes and any other instance
    // starts from the top.
    StartChannel(Paused != 0);
    return 0;
}

int32_t TAudio::FreePlayNow()
{
    // The sound plays on the shared FreeChannel, whose level comes from SetFreeVolume rather than
    // from this instance's levels; the instance's own channel is left untouched.
    Notify(TAudioEvent::FREESTARTED, this, Volume);
    if (FreeChannel) FreeChannel->Play(Sound);
    Paused = 0;
    return 0;
}

int32_t TAudio::Pause()
{
    if (platform::DebugLogOn()) platform::DebugLog(Text() + "  PAUSE");
    Notify(TAudioEvent::PAUSE, this);
    if (Channel) Channel->Pause();
    Paused = 1;
    // Pending plays and fades are dropped, not frozen; PauseMe is the call that freezes them.
    ClearFade();
    return 0;
}

int32_t TAudio::StopMe()
{
    Notify(TAudioEvent::STOP, this);
    // Paused is not changed here, but a stopped channel holds nothing to resume, so a later Play
    // or Resume starts the sound over.
    ClearFade();
    if (Channel) Channel->Stop();
    return 0;
}

int32_t TAudio::Reset()
{
    Notify(TAudioEvent::RESET, this, InitialVolume);
    ClearFade();
    Volume = InitialVolume;
    ApplyVolume();
    return 0;
}

// The answer comes only from the Paused flag: an instance that was never started, or was stopped,
// still reads as playing.
int32_t TAudio::Playing() const { return Paused == 0 ? 1 : 0; }

int32_t TAudio::StopAll()
{
    AudioList.ForEach([](const AudioRef& a) { a->StopMe(); });
    return 0;
}

int32_t TAudio::ResetAll()
{
    AudioList.ForEach([](const AudioRef& a) { a->Reset(); });
    return 0;
}

// ---- TAudio: levels

int32_t TAudio::ForceVolume(float v)
{
    Notify(TAudioEvent::FORCEDMASTER, nullptr, v);
    // Only the applied master level changes; GeneralVolume stays as set. Example: with
    // GeneralVolume 0.5, ForceVolume(0) mutes, and a later ShiftVolume(0.1) applies 0.6 and so
    // unmutes.
    CurrentVolume = ClampLevel(v);
    return SetAllVolume();
}

int32_t TAudio::SetVolume(float v)
{
    Notify(TAudioEvent::MASTER, nullptr, v);
    GeneralVolume = ClampLevel(v);
    CurrentVolume = GeneralVolume;
    return SetAllVolume();
}

// The result is clamped through SetVolume, so 0.95 + 0.1 gives 1.0.
int32_t TAudio::ShiftVolume(float d) { return SetVolume(GeneralVolume + d); }

int32_t TAudio::SetFreeVolume(float v)
{
    Notify(TAudioEvent::FREELEVEL, nullptr, v);
    // The level goes straight to the free channel; it is neither stored nor multiplied by the
    // master level.
    if (FreeChannel) FreeChannel->SetVolume(ClampLevel(v));
    return 0;
}

int32_t TAudio::SetSoundVolume(float v)
{
    Notify(TAudioEvent::SOUNDLEVEL, nullptr, v);
    SoundVolume = ClampLevel(v);
    return SetAllSoundVolume();
}

int32_t TAudio::ShiftSoundVolume(float d) { return SetSoundVolume(SoundVolume + d); }

int32_t TAudio::SetMusicVolume(float v)
{
    Notify(TAudioEvent::MUSICLEVEL, nullptr, v);
    MusicVolume = ClampLevel(v);
    return SetAllMusicVolume();
}

int32_t TAudio::ShiftMusicVolume(float d) { return SetMusicVolume(MusicVolume + d); }

int32_t TAudio::SetAllSoundVolume()
{
    AudioList.ForEach([](const AudioRef& a) {
        // Only sound effects are reapplied; music keeps its channel level.
        if (a->Flags == 0) a->ApplyVolume();
    });
    return 0;
}

int32_t TAudio::SetAllMusicVolume()
{
    AudioList.ForEach([](const AudioRef& a) {
        if (a->Flags != 0) a->ApplyVolume();
    });
    return 0;
}

int32_t TAudio::SetAllVolume()
{
    AudioList.ForEach([](const AudioRef& a) { a->ApplyVolume(); });
    return 0;
}

// ---- TAudio: schedules

std::shared_ptr<TAudioFader> TAudio::Schedule(TFaderMode mode, int32_t delay)
{
    auto f = std::make_shared<TAudioFader>();
    f->Mode = mode;
    f->StartTime = TimeAfter(delay);
    // The fader is linked only while FadeList exists; after Remove it is returned but never run.
    if (FadeList) f->Link = FadeList->AddLast(f);
    return f;
}

int32_t TAudio::Play(int32_t delay)
{
    Notify(TAudioEvent::PLAY, this, 0.0f, 0, delay);
    Schedule(TFaderMode::PLAY, delay);
    return 0;
}

int32_t TAudio::FreePlay(int32_t delay)
{
    Notify(TAudioEvent::FREEPLAY, this, 0.0f, 0, delay);
    Schedule(TFaderMode::FREEPLAY, delay);
    return 0;
}

int32_t TAudio::Resume(int32_t delay)
{
    Notify(TAudioEvent::RESUME, this, 0.0f, 0, delay);
    Schedule(TFaderMode::RESUME, delay);
    return 0;
}

int32_t TAudio::VolumeFade(float target, int32_t duration, int32_t delay)
{
    Notify(TAudioEvent::FADE, this, target, duration, delay);
    std::shared_ptr<TAudioFader> f = Schedule(TFaderMode::FADER, delay);
    f->Volume = ClampLevel(target);
    // -1 tells Update to take the rate from the volume at the first due frame.
    f->Value = -1.0f;
    // The duration is not clamped: a duration of 0 jumps to the target on the first due frame.
    f->EndTime = static_cast<int32_t>(static_cast<uint32_t>(f->StartTime) + static_cast<uint32_t>(duration));
    return 0;
}

int32_t TAudio::FadeOut(int32_t duration, int32_t delay)
{
    if (platform::DebugLogOn()) platform::DebugLog(Text() + "  FADE OUT");
    return VolumeFade(0.0f, duration, delay);
}

int32_t TAudio::FadeIn(int32_t duration, int32_t delay)
{
    if (platform::DebugLogOn()) platform::DebugLog(Text() + "  FADE IN");
    return VolumeFade(InitialVolume, duration, delay);
}

int32_t TAudio::ClearFade()
{
    if (FadeList) FadeList->Clear();
    return 0;
}

int32_t TAudio::FadeOutAll(int32_t duration, int32_t delay)
{
    // Each instance sends its own FADE event; no event covers the whole call.
    AudioList.ForEach([&](const AudioRef& a) { a->FadeOut(duration, delay); });
    return 0;
}

int32_t TAudio::FadeInAll(int32_t duration, int32_t delay)
{
    AudioList.ForEach([&](const AudioRef& a) { a->FadeIn(duration, delay); });
    return 0;
}

int32_t TAudio::PauseMe()
{
    // Only the schedules freeze; the channel keeps sounding.
    if (FadeList) FadeList->ForEach([](const std::shared_ptr<TAudioFader>& f) { f->Pause(); });
    return 0;
}

int32_t TAudio::ResumeMe()
{
    if (FadeList) FadeList->ForEach([](const std::shared_ptr<TAudioFader>& f) { f->Resume(); });
    return 0;
}

int32_t TAudio::PauseAll()
{
    Notify(TAudioEvent::PAUSEALL, nullptr);
    // As with PauseMe, channels go on playing; only the scheduled entries of every instance are
    // frozen.
    AudioList.ForEach([](const AudioRef& a) { a->PauseMe(); });
    return 0;
}

int32_t TAudio::ResumeAll()
{
    Notify(TAudioEvent::RESUMEALL, nullptr);
    AudioList.ForEach([](const AudioRef& a) { a->ResumeMe(); });
    return 0;
}

int32_t TAudio::Update()
{
    if (!FadeList) return 0;
    FadeList->ForEach([this](const std::shared_ptr<TAudioFader>& f) {
        // An entry's action is carried out on this instance as soon as the entry reports it, in
        // FadeList order.
        switch (f->Update(*this)) {
        case TAudioFader::ACTION_PLAY: StartChannel(false); break;
        case TAudioFader::ACTION_RESUME: StartChannel(true); break;
        case TAudioFader::ACTION_FREEPLAY: FreePlayNow(); break;
        default: break;
        }
    });
    return 0;
}

int32_t TAudio::UpdateAll()
{
    // Scheduled plays and fades happen only through this walk; without calls to it nothing due
    // ever runs.
    AudioList.ForEach([](const AudioRef& a) { a->Update(); });
    return 0;
}
