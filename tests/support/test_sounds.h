// Sounds for tests: a short silent effect, and how many plays one has scheduled.
#pragma once

#include <memory>

#include "engine/assets/audio.h"
#include "engine/platform/audio_sample.h"
#include "engine/platform/mixer.h"

namespace testing_support {

struct TestSounds {
    // A short silent sound effect.
    static AudioRef TestSound()
    {
        auto sample = std::make_shared<TAudioSample>();
        sample->pcm.assign(441, 0);
        return LoadAudio(platform::LoadSound(sample, 0), 1.0f);
    }
    // Scheduled plays of a sound (a play "at once" waits for the next sound update).
    static int Plays(const AudioRef& sound) { return static_cast<int>(sound->FadeList->Count()); }
};

}  // namespace testing_support
