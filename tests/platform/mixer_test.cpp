// The mixer on SDL's disk driver: the raw mix lands in a file that the tests read back.
#include <gtest/gtest.h>
#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/platform/mixer.h"

namespace {

using platform::AllocChannel;
using platform::ChannelRef;
using platform::SoundRef;

// The frames of the mix that are not silent, left channel only (every sample here is mono).
std::vector<int16_t> NonSilentLeft(const std::vector<int16_t>& mix)
{
    std::vector<int16_t> out;
    for (size_t k = 0; k + 1 < mix.size(); k += 2) {
        if (mix[k] != 0 || mix[k + 1] != 0) out.push_back(mix[k]);
    }
    return out;
}

class Mixer : public ::testing::Test {
protected:
    void SetUp() override
    {
        file_ = ::testing::TempDir() + "glimo_mix_" + std::to_string(getpid()) + ".raw";
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIODELAY", "0", 1);
        setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
    }
    void TearDown() override
    {
        platform::CloseAudio();
        std::remove(file_.c_str());
    }

    // Channels first (the first one opens the output), then the output again from a fresh file,
    // so the mix starts with the state the test has set.
    std::vector<ChannelRef> Channels(int n)
    {
        std::vector<ChannelRef> channels;
        for (int k = 0; k < n; ++k) channels.push_back(AllocChannel());
        platform::CloseAudio();
        return channels;
    }
    static void Start() { platform::OpenAudio("default"); }

    static SoundRef Sound(std::vector<int16_t> values, bool loop = false)
    {
        auto sample = std::make_shared<TAudioSample>();
        sample->rate = platform::AudioRate();
        sample->channels = 1;
        sample->pcm = std::move(values);
        return platform::LoadSound(sample, loop ? platform::SOUND_LOOP : 0);
    }
    static std::vector<int16_t> Constant(int frames, int16_t value) { return std::vector<int16_t>(frames, value); }
    static std::vector<int16_t> Ramp(int frames)
    {
        std::vector<int16_t> v(frames);
        for (int i = 0; i < frames; ++i) v[i] = static_cast<int16_t>(i % 30000 + 1);
        return v;
    }

    // Waits for the mixer thread; the bound only keeps a broken mixer from hanging the test.
    static void WaitFor(const std::function<bool()>& done)
    {
        for (int k = 0; k < 20000 && !done(); ++k) SDL_Delay(1);
        ASSERT_TRUE(done());
    }
    static void WaitFrames(uint64_t frames)
    {
        const uint64_t start = platform::MixedFrames();
        WaitFor([&] { return platform::MixedFrames() > start + frames; });
    }

    // Closes the output and reads the mix back.
    std::vector<int16_t> Mix()
    {
        platform::CloseAudio();
        std::ifstream in(file_, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<int16_t> mix(bytes.size() / 2);
        std::memcpy(mix.data(), bytes.data(), mix.size() * 2);
        return mix;
    }

    std::string file_;
};

TEST_F(Mixer, VolumeScalesTheAmplitude)
{
    auto ch = Channels(1);
    ch[0]->SetVolume(0.5f);
    ch[0]->Play(Sound(Constant(1000, 20000)));
    Start();
    EXPECT_EQ(platform::AudioDriver(), "disk");
    WaitFor([&] { return !ch[0]->Playing(); });
    EXPECT_EQ(NonSilentLeft(Mix()), Constant(1000, 10000));
}

// Pause and stop act at exact places, so these mix on the test's own thread with no output open.
std::vector<int16_t> MixNow(int frames)
{
    std::vector<int16_t> out(static_cast<size_t>(frames) * platform::AudioChannels());
    EXPECT_TRUE(platform::MixNow(out.data(), frames));
    return out;
}

void Append(std::vector<int16_t>& to, const std::vector<int16_t>& more) { to.insert(to.end(), more.begin(), more.end()); }

TEST_F(Mixer, PauseHoldsThePlacePauseAndResumeContinue)
{
    auto ch = Channels(1);
    const int frames = 40000;
    ch[0]->Play(Sound(Ramp(frames)));
    std::vector<int16_t> mix = MixNow(10000);
    ch[0]->Pause();
    const std::vector<int16_t> paused = MixNow(8192);
    EXPECT_TRUE(ch[0]->Playing());
    EXPECT_TRUE(ch[0]->Paused());
    EXPECT_TRUE(NonSilentLeft(paused).empty());
    Append(mix, paused);
    ch[0]->Resume();
    Append(mix, MixNow(frames + 1));
    EXPECT_FALSE(ch[0]->Playing());
    EXPECT_EQ(NonSilentLeft(mix), Ramp(frames));  // nothing lost, nothing repeated
}

TEST_F(Mixer, StopEndsTheSoundAndTheNextPlayStartsOver)
{
    auto ch = Channels(1);
    const int frames = 40000;
    SoundRef sound = Sound(Ramp(frames));
    ch[0]->Play(sound);
    std::vector<int16_t> mix = MixNow(10000);
    ch[0]->Stop();
    EXPECT_FALSE(ch[0]->Playing());
    ch[0]->Resume();  // a stopped channel stays stopped
    Append(mix, MixNow(4096));
    ch[0]->Play(sound);
    Append(mix, MixNow(frames + 1));
    EXPECT_FALSE(ch[0]->Playing());

    const std::vector<int16_t> ramp = Ramp(frames);
    std::vector<int16_t> expected(ramp.begin(), ramp.begin() + 10000);
    Append(expected, ramp);
    EXPECT_EQ(NonSilentLeft(mix), expected);
}

TEST_F(Mixer, LoopingSoundWrapsToItsStart)
{
    auto ch = Channels(1);
    const int frames = 1000;
    ch[0]->Play(Sound(Ramp(frames), true));
    Start();
    WaitFrames(5000);
    EXPECT_TRUE(ch[0]->Playing());
    ch[0]->Stop();
    const std::vector<int16_t> heard = NonSilentLeft(Mix());

    ASSERT_GT(heard.size(), 3u * frames);
    for (size_t k = 0; k < heard.size(); ++k) ASSERT_EQ(heard[k], static_cast<int16_t>(k % frames + 1)) << k;
}

TEST_F(Mixer, HalfRatePlaysAnOctaveDown)
{
    // A square wave of 100 frames per period: 50 high, 50 low.
    std::vector<int16_t> square(2000);
    for (size_t i = 0; i < square.size(); ++i) square[i] = (i / 50) % 2 == 0 ? 8000 : -4000;
    auto ch = Channels(1);
    ch[0]->SetRate(0.5f);
    ch[0]->Play(Sound(square));
    Start();
    WaitFor([&] { return !ch[0]->Playing(); });
    const std::vector<int16_t> heard = NonSilentLeft(Mix());

    EXPECT_EQ(heard.size(), 2 * square.size());
    // Every period between the first and the last sign change is twice as long. (Interpolation
    // moves the falling edges by one frame, so half periods alternate 101 and 99.)
    std::vector<size_t> changes;
    for (size_t k = 1; k < heard.size(); ++k) {
        if ((heard[k] > 0) != (heard[k - 1] > 0)) changes.push_back(k);
    }
    ASSERT_EQ(changes.size(), 39u);
    for (size_t k = 2; k < changes.size(); ++k) EXPECT_EQ(changes[k] - changes[k - 2], 200u);
}

TEST_F(Mixer, ChannelsAreSummedAndClipped)
{
    struct Case {
        float volume;
        int16_t both, firstAlone;
    };
    for (const Case c : {Case{1.0f, 32767, 20000}, Case{0.5f, 25000, 10000}}) {
        auto ch = Channels(2);
        ch[0]->SetVolume(c.volume);
        ch[0]->Play(Sound(Constant(1000, 20000)));
        ch[1]->Play(Sound(Constant(500, 15000)));
        Start();
        WaitFor([&] { return !ch[0]->Playing() && !ch[1]->Playing(); });
        std::vector<int16_t> expected = Constant(500, c.both);
        expected.resize(1000, c.firstAlone);
        EXPECT_EQ(NonSilentLeft(Mix()), expected) << c.volume;
    }
}

TEST_F(Mixer, NegativeValuesClipToTheLowestSample)
{
    auto ch = Channels(2);
    ch[0]->Play(Sound(Constant(300, -20000)));
    ch[1]->Play(Sound(Constant(300, -20000)));
    Start();
    WaitFor([&] { return !ch[0]->Playing() && !ch[1]->Playing(); });
    EXPECT_EQ(NonSilentLeft(Mix()), Constant(300, -32768));
}

TEST_F(Mixer, ClampsVolumeAndRate)
{
    ChannelRef ch = Channels(1)[0];
    ch->SetVolume(1.02f);
    EXPECT_EQ(ch->Volume(), 1.0f);
    ch->SetVolume(-0.01f);
    EXPECT_EQ(ch->Volume(), 0.0f);
    ch->SetRate(-1.0f);
    EXPECT_EQ(ch->Rate(), 0.0f);
}

TEST(MixerOutput, FallsBackToTheDummyDriver)
{
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    ChannelRef ch = AllocChannel();
    EXPECT_EQ(platform::AudioDriver(), "dummy");
    platform::OpenAudio("no-such-driver-either");
    EXPECT_EQ(platform::AudioDriver(), "dummy");
    platform::CloseAudio();
}

TEST(MixerOutput, RejectsSamplesWithNothingToPlay)
{
    auto empty = std::make_shared<TAudioSample>();
    EXPECT_EQ(platform::LoadSound(empty, 0), nullptr);
    auto odd = std::make_shared<TAudioSample>();
    odd->channels = 2;
    odd->pcm = {1, 2, 3};
    EXPECT_EQ(platform::LoadSound(odd, 0), nullptr);
    EXPECT_EQ(platform::LoadSound(nullptr, 0), nullptr);
}

}  // namespace
