// Audio instances: the sound cache, levels, mute, and schedules on the engine time base.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/audio.h"
#include "engine/assets/loader.h"
#include "engine/graphics/global_timer.h"
#include "engine/platform/log.h"
#include "support/engine_fixture.h"

namespace {

using platform::SoundRef;

// Each test starts from the engine fixture. Sound makes a fresh looping sound object that is not
// in the sound cache, so loading it adds no cache record.
class Audio : public testing_support::EngineTest {
protected:
    static SoundRef Sound()
    {
        auto sample = std::make_shared<TAudioSample>();
        // 4410 samples at a constant nonzero level, so the channel has something to play.
        sample->pcm.assign(4410, 1000);
        return platform::LoadSound(sample, platform::SOUND_LOOP);
    }
    // One frame of a screen loop: the time base moves, then every schedule runs.
    static void Frame(uint32_t ms)
    {
        // The fixture's clock moves first, then UpdateTiming carries it into the engine time base,
        // and only then do the schedules run. A schedule run before the time base moves would see
        // the old time.
        Advance(ms);
        TGlobalTimer::UpdateTiming();
        TAudio::UpdateAll();
    }
    static float ChannelVolume(const AudioRef& a) { return a->Channel->Volume(); }
};

TEST_F(Audio, StartUpMakesTheFreeChannelAtSixTenths)
{
    ASSERT_NE(TAudio::FreeChannel, nullptr);
    // 0.6 is the free channel's own level, apart from the master and per-kind levels, as the mute
    // test checks again.
    EXPECT_FLOAT_EQ(TAudio::FreeChannel->Volume(), 0.6f);
    EXPECT_NE(platform::AudioDriver(), "");
}

TEST_F(Audio, NewInstancePlaysAtItsLevelFromTheStart)
{
    TAudio::SetSoundVolume(0.5f);
    TAudio::SetMusicVolume(0.25f);
    TAudio::SetVolume(0.5f);
    AudioRef effect = LoadAudio(Sound(), 0.8f);
    AudioRef music = LoadMusic(Sound(), 0.8f);
    // A channel plays instance volume times its kind's level times the master: 0.8 · 0.5 · 0.5 =
    // 0.2 for the effect and 0.8 · 0.25 · 0.5 = 0.1 for music.
    EXPECT_FLOAT_EQ(ChannelVolume(effect), 0.8f * 0.5f * 0.5f);
    EXPECT_FLOAT_EQ(ChannelVolume(music), 0.8f * 0.25f * 0.5f);
    // Flags 0 marks an effect and 1 music; the kind decides which level multiplies in.
    EXPECT_EQ(effect->Flags, 0);
    EXPECT_EQ(music->Flags, 1);
    EXPECT_EQ(effect->InitialVolume, 0.8f);
    EXPECT_EQ(TAudio::AudioList.Count(), 2u);
    // Each load gets a channel of its own, even for the same sound.
    EXPECT_NE(effect->Channel, music->Channel);
}

TEST_F(Audio, VolumeWrittenBeforeAPlayCountsFromThatPlay)
{
    TAudio::SetSoundVolume(0.5f);
    struct Case {
        const char* name;
        void (*play)(TAudio&);
    };
    const Case cases[] = {
        {"PlayNow", [](TAudio& a) { a.PlayNow(); }},
        {"Play(0)", [](TAudio& a) { a.Play(0); }},
        {"Play(0) while paused", [](TAudio& a) {
             a.PlayNow();
             a.Pause();
             a.Play(0);
         }},
        {"Resume(0)", [](TAudio& a) { a.Resume(0); }},
    };
    for (const Case& c : cases) {
        AudioRef a = LoadAudio(Sound(), 1.0f);
        // Written straight onto the field, not through a setter; the play that follows applies it:
        // 0.25 · 0.5 sound level · master 1 = 0.125.
        a->Volume = 0.25f;
        c.play(*a);
        // One frame, so a Play(0) or Resume(0), which waits for the time to move, has run.
        Frame(1);
        EXPECT_FLOAT_EQ(ChannelVolume(a), 0.125f) << c.name;
        EXPECT_EQ(a->Paused, 0) << c.name;
    }
    // The free channel keeps its own volume.
    AudioRef f = LoadAudio(Sound(), 1.0f);
    f->Volume = 0.25f;
    f->FreePlayNow();
    // FreePlayNow plays on the shared channel, whose 0.6 the instance's own volume does not
    // change.
    EXPECT_FLOAT_EQ(TAudio::FreeChannel->Volume(), 0.6f);
}

TEST_F(Audio, LevelSettersClampAndReapply)
{
    AudioRef effect = LoadAudio(Sound(), 1.0f);
    AudioRef music = LoadMusic(Sound(), 1.0f);
    struct Case {
        const char* name;
        void (*set)();
        float* level;
        float expected;
    };
    const Case cases[] = {
        {"SetSoundVolume(1.5)", [] { TAudio::SetSoundVolume(1.5f); }, &TAudio::SoundVolume, 1.0f},
        {"SetSoundVolume(0.3)", [] { TAudio::SetSoundVolume(0.3f); }, &TAudio::SoundVolume, 0.3f},
        {"ShiftSoundVolume(0.2)", [] { TAudio::ShiftSoundVolume(0.2f); }, &TAudio::SoundVolume, 0.5f},
        {"ShiftMusicVolume(-2)", [] { TAudio::ShiftMusicVolume(-2.0f); }, &TAudio::MusicVolume, 0.0f},
        {"SetMusicVolume(0.7)", [] { TAudio::SetMusicVolume(0.7f); }, &TAudio::MusicVolume, 0.7f},
        {"SetVolume(-1)", [] { TAudio::SetVolume(-1.0f); }, &TAudio::GeneralVolume, 0.0f},
        {"ShiftVolume(0.9)", [] { TAudio::ShiftVolume(0.9f); }, &TAudio::GeneralVolume, 0.9f},
        {"ShiftVolume(0.9) again", [] { TAudio::ShiftVolume(0.9f); }, &TAudio::GeneralVolume, 1.0f},
    };
    // The cases run on the levels the previous case left: the 0.2 shift starts from 0.3, and the
    // second 0.9 shift starts from 0.9 and clamps at 1.
    for (const Case& c : cases) {
        c.set();
        EXPECT_FLOAT_EQ(*c.level, c.expected) << c.name;
        // Every setter reapplies both instances at once, with no play needed: the channel plays
        // level · CurrentVolume, since both instance volumes are 1.
        EXPECT_FLOAT_EQ(ChannelVolume(effect), TAudio::SoundVolume * TAudio::CurrentVolume) << c.name;
        EXPECT_FLOAT_EQ(ChannelVolume(music), TAudio::MusicVolume * TAudio::CurrentVolume) << c.name;
    }
}

TEST_F(Audio, MuteSilencesInstancesButNotTheFreeChannel)
{
    TAudio::SetVolume(0.8f);
    AudioRef a = LoadAudio(Sound(), 0.5f);
    // ForceVolume changes only CurrentVolume; GeneralVolume keeps the master at 0.8, which the
    // unmute below restores from.
    TAudio::ForceVolume(0.0f);
    EXPECT_EQ(ChannelVolume(a), 0.0f);
    EXPECT_FLOAT_EQ(TAudio::FreeChannel->Volume(), 0.6f);
    EXPECT_FLOAT_EQ(TAudio::GeneralVolume, 0.8f);

    TAudio::ForceVolume(TAudio::GeneralVolume);
    // 0.5 · 0.8 = 0.4, back from silence.
    EXPECT_FLOAT_EQ(ChannelVolume(a), 0.4f);

    TAudio::ForceVolume(0.0f);
    TAudio::ShiftVolume(-0.3f);  // setting the master level ends the mute
    // The shift starts from GeneralVolume, 0.8 - 0.3 = 0.5, and makes it current, so the instance
    // plays 0.5 · 0.5 = 0.25.
    EXPECT_FLOAT_EQ(TAudio::CurrentVolume, 0.5f);
    EXPECT_FLOAT_EQ(ChannelVolume(a), 0.25f);

    TAudio::SetFreeVolume(3.0f);
    // The free level clamps at 1, as the other levels do.
    EXPECT_EQ(TAudio::FreeChannel->Volume(), 1.0f);
}

// A mono 16-bit WAV file of `frames` frames, registered with the loader and loaded.
std::string RegisterWav(const std::string& name, int32_t frames)
{
    // The process id keeps test runs that happen at the same time from sharing a file.
    const std::string path = "/tmp/glimo_" + std::to_string(getpid()) + "_" + name;
    std::vector<int16_t> pcm(frames, 1200);
    const auto u32 = [](std::ofstream& o, uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [](std::ofstream& o, uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
    {
        // The inner scope closes the stream, so the file is complete before the loader reads it.
        std::ofstream o(path, std::ios::binary);
        o.write("RIFF", 4);
        // RIFF size counts all bytes after its first 8: the 36 header bytes after it plus 2 bytes
        // per 16-bit mono frame.
        u32(o, 36 + frames * 2);
        o.write("WAVEfmt ", 8);
        u32(o, 16);
        // PCM, one channel, 22050 Hz, byte rate 22050 · 2 = 44100, block 2 bytes, 16 bits.
        u16(o, 1);
        u16(o, 1);
        u32(o, 22050);
        u32(o, 44100);
        u16(o, 2);
        u16(o, 16);
        o.write("data", 4);
        u32(o, frames * 2);
        o.write(reinterpret_cast<const char*>(pcm.data()), frames * 2);
    }
    TLoader::ToLoad("SFX", path);
    TLoader::LoadAll("SFX", 0);
    // Deleted right after LoadAll, so every later LoadAudio of this path, the reload after a
    // removal included, is served from what the loader read.
    std::remove(path.c_str());
    return path;
}

TEST_F(Audio, LoadsThroughTheLoaderAndCachesByPathAndFlags)
{
    const std::string path = RegisterWav("pop.wav", 100);
    std::string upper = path;
    // The same path in upper case with backslashes; b still hits a's record, so the cache matches
    // paths regardless of case and separator.
    for (char& c : upper) c = c == '/' ? '\\' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));

    testing::internal::CaptureStdout();
    AudioRef a = LoadAudio(path, 1.0f);
    AudioRef b = LoadAudio(upper, 0.5f);
    AudioRef m = LoadMusic(path, 1.0f);
    const std::string out = testing::internal::GetCapturedStdout();

    EXPECT_EQ(a->Sound, b->Sound);
    EXPECT_NE(a->Channel, b->Channel);
    EXPECT_NE(m->Sound, a->Sound);
    EXPECT_FALSE(a->Sound->loop);
    EXPECT_TRUE(m->Sound->loop);
    EXPECT_EQ(a->Sound->sample->rate, 22050);
    // The cache key is the path followed by 0 for an effect or 1 for music, so a and b share one
    // record and m gets a second.
    EXPECT_EQ(out, "Load New Sound " + path + "0(" + a->Sound->Text() + ")\n" +  //
                       "Use Loaded Sound " + path + "0(" + a->Sound->Text() + ")\n" +  //
                       "Load New Sound " + path + "1(" + m->Sound->Text() + ")\n");
    ASSERT_EQ(TSoundData::SoundList.Count(), 2u);

    // The record goes with the first removal; the next load reads the sample again.
    a->Remove();
    testing::internal::CaptureStdout();
    AudioRef c = LoadAudio(path, 1.0f);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Load New Sound " + path + "0(" + c->Sound->Text() + ")\n");
    // c gets a new sound object, while b still holds the old one.
    EXPECT_NE(c->Sound, b->Sound);
}

TEST_F(Audio, SoundsThatCannotBeLoadedStopTheProgram)
{
    const std::string empty = RegisterWav("empty.wav", 0);
    // An unknown packed path fails in the loader, whose message names it in lower case with
    // forward slashes. A zero-frame WAV loads, but no sound can be made from it.
    const std::pair<std::string, std::string> cases[] = {
        {"Packed::media\\nothing.ogg", " [TLoader] Sound packed::media/nothing.ogg not found."},
        {empty, " [TAudio.NewSound] Sound " + empty + " can't be loaded."},
    };
    for (const auto& [path, message] : cases) {
        try {
            LoadAudio(path, 1.0f);
            ADD_FAILURE() << "no error for " << path;
        } catch (const platform::TRuntimeError& e) {
            EXPECT_EQ(e.what(), message);
        }
    }
    // Neither failure leaves a cache record behind.
    EXPECT_TRUE(TSoundData::SoundList.IsEmpty());
}

TEST_F(Audio, RemoveDropsTheCacheRecordOnce)
{
    SoundRef sound = Sound();
    const std::string text = sound->Text();
    // Registered under the key form the loader uses: lower case, forward slashes and a trailing 0
    // for an effect.
    TSoundData::AddSound("media/pop.ogg0", sound);

    testing::internal::CaptureStdout();
    AudioRef a = LoadAudio("MEDIA\\Pop.ogg", 1.0f);
    AudioRef b = LoadAudio(sound, 0.5f);  // the sound object itself hits its record too
    EXPECT_EQ(a->Sound, sound);
    EXPECT_EQ(b->Sound, sound);
    a->PlayNow();
    a->Play(100);
    a->Remove();
    a->Remove();  // no further effect
    b->Remove();
    // Three removals give one "removed" line and one "already removed" line, since the record is
    // dropped only once.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Use Loaded Sound media/pop.ogg0(" + text + ")\n" + "Use Loaded Sound media/pop.ogg0(" + text + ")\n" +
                  "removed media/pop.ogg0 (" + text + ")\n" + "already removed " + text + "\n");
    EXPECT_TRUE(TSoundData::SoundList.IsEmpty());
    EXPECT_TRUE(TAudio::AudioList.IsEmpty());
    // Removal clears the channel and the schedule, so the calls below must cope with those members
    // being null.
    EXPECT_EQ(a->Channel, nullptr);
    EXPECT_EQ(a->FadeList, nullptr);
    a->PlayNow();  // a removed instance ignores further calls
    TAudio::UpdateAll();
}

TEST_F(Audio, UncachedSoundObjectIsUsedAsItIs)
{
    SoundRef sound = Sound();
    testing::internal::CaptureStdout();
    AudioRef a = LoadAudio(sound, 1.0f);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(a->Sound, sound);
    EXPECT_TRUE(TSoundData::SoundList.IsEmpty());
}

TEST_F(Audio, PauseStopsTheScheduleAndPlayingFollowsTheFlagOnly)
{
    AudioRef a = LoadAudio(Sound(), 1.0f);
    // Playing is 1 before any play: it follows the paused flag, not the channel.
    EXPECT_EQ(a->Playing(), 1);  // never played
    a->PlayNow();
    a->Resume(100);
    a->Pause();
    EXPECT_EQ(a->Playing(), 0);
    EXPECT_TRUE(a->Channel->Paused());
    EXPECT_TRUE(a->FadeList->IsEmpty());  // the pending resume went with it
    // Half a second on, the channel is still paused, so nothing pending survived the pause.
    Frame(500);
    EXPECT_TRUE(a->Channel->Paused());

    a->PlayNow();  // resumes rather than restarts
    EXPECT_EQ(a->Playing(), 1);
    EXPECT_FALSE(a->Channel->Paused());
    EXPECT_TRUE(a->Channel->Playing());

    a->Play(0);
    // StopMe also drops the Play(0) still waiting for its frame.
    a->StopMe();
    EXPECT_TRUE(a->FadeList->IsEmpty());
    EXPECT_FALSE(a->Channel->Playing());
}

TEST_F(Audio, DelayedPlayWaitsUntilTheTimeHasPassed)
{
    AudioRef a = LoadAudio(Sound(), 1.0f);
    a->Play(0);
    TAudio::UpdateAll();  // same engine time: not yet
    EXPECT_FALSE(a->Channel->Playing());
    Frame(1);
    EXPECT_TRUE(a->Channel->Playing());
    EXPECT_TRUE(a->FadeList->IsEmpty());

    AudioRef b = LoadAudio(Sound(), 1.0f);
    b->Play(300);
    // The wait is strictly after: at exactly 300 ms nothing plays, and at 301 it does, just as
    // Play(0) needs 1 ms.
    Frame(300);
    EXPECT_FALSE(b->Channel->Playing());
    Frame(1);
    EXPECT_TRUE(b->Channel->Playing());
}

TEST_F(Audio, ScheduledPlayOfAPausedInstanceResumesIt)
{
    AudioRef a = LoadAudio(Sound(), 1.0f);
    a->PlayNow();
    a->Pause();
    // A PLAY entry due one tick ago, on a paused instance, asks Update for a resume, not a start.
    auto entry = std::make_shared<TAudioFader>();
    entry->Mode = TFaderMode::PLAY;
    entry->StartTime = TGlobalTimer::_Time_ - 1;
    EXPECT_EQ(entry->Update(*a), TAudioFader::ACTION_RESUME);
    a->Play(0);
    // The real Play(0) path gives the same result after a frame.
    Frame(16);
    EXPECT_EQ(a->Paused, 0);
    EXPECT_FALSE(a->Channel->Paused());
}

// A pause that found nothing playing (a toxic phase's music paused at every level's end before
// it ever sounded) must not turn the next play into a resume of silence.
TEST_F(Audio, APlayOrFadeInAfterAPauseWithNothingOnTheChannelStartsTheSound)
{
    // Each case leaves the instance paused with an idle channel. Whatever the play call, one frame
    // later the sound must run on its channel.
    struct Case {
        const char* name;
        void (*before)(TAudio&);  // what left the instance paused with an idle channel
        void (*play)(TAudio&);
    };
    const Case cases[] = {
        {"never played, Play", [](TAudio&) {}, [](TAudio& a) { a.Play(0); }},
        {"never played, PlayNow", [](TAudio&) {}, [](TAudio& a) { a.PlayNow(); }},
        {"never played, Resume", [](TAudio&) {}, [](TAudio& a) { a.Resume(0); }},
        {"never played, FadeIn", [](TAudio&) {}, [](TAudio& a) { a.FadeIn(100, 0); }},
        {"stopped, Play", [](TAudio& a) { a.PlayNow(); a.StopMe(); }, [](TAudio& a) { a.Play(0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioRef a = LoadMusic(Sound(), 0.8f);
        c.before(*a);
        a->Pause();
        c.play(*a);
        Frame(16);
        EXPECT_EQ(a->Paused, 0);
        EXPECT_TRUE(a->Channel->Playing());
        EXPECT_FALSE(a->Channel->Paused());
        a->Remove();
    }

    // A paused sound still on its channel resumes where it was, as before.
    AudioRef b = LoadMusic(Sound(), 0.8f);
    b->PlayNow();
    Frame(50);
    b->Pause();
    const double at = b->Channel->Position();
    b->Play(0);
    Frame(16);
    EXPECT_FALSE(b->Channel->Paused());
    // A position not below the pause point shows a resume, not a restart from zero.
    EXPECT_GE(b->Channel->Position(), at);
}

TEST_F(Audio, FreePlayUsesTheSharedChannel)
{
    AudioRef a = LoadAudio(Sound(), 1.0f);
    a->FreePlay(50);
    // 51 ms passes the strict 50 ms wait; the sound plays on the shared channel while the
    // instance's own channel stays idle.
    Frame(51);
    EXPECT_TRUE(TAudio::FreeChannel->Playing());
    EXPECT_FALSE(a->Channel->Playing());
}

TEST_F(Audio, FadeTargetsAreClamped)
{
    AudioRef a = LoadAudio(Sound(), 0.5f);
    a->VolumeFade(1.5f, 1000, 0);
    // Both fades queue in order, each target clamped to 0..1 as it is queued.
    a->VolumeFade(-0.2f, 1000, 0);
    EXPECT_EQ(a->FadeList->First()->Volume, 1.0f);
    EXPECT_EQ(a->FadeList->Last()->Volume, 0.0f);
}

TEST_F(Audio, FadeRampsByFrameLengthAndEndsOnTheTarget)
{
    TAudio::SetSoundVolume(0.5f);
    AudioRef a = LoadAudio(Sound(), 0.2f);
    a->VolumeFade(1.0f, 2000, 0);
    // From 0.2 to 1 over 2000 ms is 0.8 / 2 s = 0.4 per second, so the first 100 ms add 0.04.
    Frame(100);  // first due run: 0.4 per second
    EXPECT_NEAR(a->Volume, 0.24f, 1e-5);
    EXPECT_NEAR(a->FadeList->First()->Value, 0.4f, 1e-6);
    for (int k = 0; k < 19; ++k) Frame(100);  // now at the end time: still ramping
    EXPECT_NEAR(a->Volume, 1.0f, 1e-4);
    EXPECT_EQ(a->FadeList->Count(), 1u);
    // The entry stays while the time is at its end and goes a frame past it, which also sets
    // exactly 1. The channel then plays 1 · 0.5 sound level.
    Frame(10);
    EXPECT_EQ(a->Volume, 1.0f);
    EXPECT_TRUE(a->FadeList->IsEmpty());
    EXPECT_FLOAT_EQ(ChannelVolume(a), 0.5f);
}

TEST_F(Audio, FadeOutAtOnePerSecondStaysLinear)
{
    AudioRef a = LoadAudio(Sound(), 1.0f);
    a->FadeOut(1000, 0);
    // From 1 to 0 over 1000 ms is 0.1 per 100 ms frame: 0.9, 0.8, and so on down to 0.5 after
    // five.
    for (int k = 1; k <= 5; ++k) {
        Frame(100);
        EXPECT_NEAR(a->Volume, 1.0f - 0.1f * k, 1e-5) << k;
    }
}

TEST_F(Audio, FadeOfZeroLengthSetsTheTargetAtOnce)
{
    AudioRef a = LoadAudio(Sound(), 0.9f);
    a->VolumeFade(0.3f, 0, 200);
    // A zero length with a 200 ms delay does nothing at exactly 200 ms; at 201 the whole target is
    // set and the entry removed.
    Frame(200);
    EXPECT_EQ(a->Volume, 0.9f);
    Frame(1);
    EXPECT_EQ(a->Volume, 0.3f);
    EXPECT_TRUE(a->FadeList->IsEmpty());
}

TEST_F(Audio, FadeInResumesAPausedMusicAndFadeOutKeepsPlaying)
{
    AudioRef music = LoadMusic(Sound(), 0.8f);
    music->PlayNow();
    music->Volume = 0.2f;
    music->Pause();
    // The fade-in targets InitialVolume 0.8 after a 100 ms delay. The music stays paused until the
    // delay has passed, then rises from 0.2 at 0.6 per 600 ms.
    music->FadeIn(600, 100);
    Frame(100);
    EXPECT_TRUE(music->Channel->Paused());
    Frame(100);
    EXPECT_FALSE(music->Channel->Paused());
    EXPECT_EQ(music->Paused, 0);
    EXPECT_NEAR(music->Volume, 0.3f, 1e-5);  // 0.6 over 600 ms: 1 per second
    Frame(700);
    EXPECT_EQ(music->Volume, 0.8f);

    music->FadeOut(200, 0);
    Frame(300);
    // FadeOut only lowers the volume to 0; the channel keeps playing, unpaused.
    EXPECT_EQ(music->Volume, 0.0f);
    EXPECT_TRUE(music->Channel->Playing());
    EXPECT_FALSE(music->Channel->Paused());
}

TEST_F(Audio, PauseAllFreezesSchedulesAndResumeAllShiftsThem)
{
    AudioRef a = LoadAudio(Sound(), 1.0f);
    AudioRef b = LoadAudio(Sound(), 1.0f);
    a->Play(1000);
    b->VolumeFade(0.0f, 1000, 500);
    const int32_t aStart = a->FadeList->First()->StartTime;
    const int32_t bStart = b->FadeList->First()->StartTime;
    const int32_t bEnd = b->FadeList->First()->EndTime;

    TAudio::PauseAll();
    Frame(2000);
    // Paused for 2000 + 3000 ms. The second PauseAll keeps the first pause time, so ResumeAll
    // moves every start and end time on by the full 5000 and clears PauseTimer. Meanwhile neither
    // the delayed play nor the fade ran.
    TAudio::PauseAll();  // keeps the first pause time
    Frame(3000);
    EXPECT_FALSE(a->Channel->Playing());
    EXPECT_EQ(b->Volume, 1.0f);
    TAudio::ResumeAll();

    EXPECT_EQ(a->FadeList->First()->StartTime, aStart + 5000);
    EXPECT_EQ(b->FadeList->First()->StartTime, bStart + 5000);
    EXPECT_EQ(b->FadeList->First()->EndTime, bEnd + 5000);
    EXPECT_EQ(a->FadeList->First()->PauseTimer, 0);
    // a's play was due 1000 ms on; with the shifted times, it sounds 1001 ms after the resume.
    Frame(1001);
    EXPECT_TRUE(a->Channel->Playing());
}

TEST_F(Audio, ResetAndFadeAllWorkOnEveryInstance)
{
    AudioRef a = LoadAudio(Sound(), 0.6f);
    AudioRef m = LoadMusic(Sound(), 0.4f);
    TAudio::FadeOutAll(100, 0);
    // 200 ms is past the 100 ms fade's end, so both instances are at 0.
    Frame(200);
    EXPECT_EQ(a->Volume, 0.0f);
    EXPECT_EQ(m->Volume, 0.0f);
    TAudio::FadeInAll(100, 0);
    // ResetAll drops the queued fade-in and puts each instance back to its InitialVolume,
    // reapplied to the channel: music 0.4 at levels of 1.
    TAudio::ResetAll();
    EXPECT_TRUE(a->FadeList->IsEmpty());
    EXPECT_EQ(a->Volume, 0.6f);
    EXPECT_FLOAT_EQ(ChannelVolume(m), 0.4f);
    a->PlayNow();
    m->PlayNow();
    // StopAll stops effects and music alike.
    TAudio::StopAll();
    EXPECT_FALSE(a->Channel->Playing());
    EXPECT_FALSE(m->Channel->Playing());
}

}  // namespace
