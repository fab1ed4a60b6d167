// Fuzz target for the sound decoding the loader calls (Ogg Vorbis and WAV, told apart by their
// signature): any bytes give mono or stereo 16-bit sound of whole frames at a positive rate, or
// null with a reason, never a crash. With GLIMO_LIBFUZZER it is a libFuzzer program (clang);
// otherwise it replays the files and folders on its command line.
#include <cstdint>
#include <string>

#include "engine/platform/sound_decode.h"
#include "require.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string why;
    const AudioSampleRef sample = DecodeAudio(data, size, &why);
    if (!sample) {
        Require(!why.empty());
        return 0;
    }
    Require(sample->channels == 1 || sample->channels == 2);
    Require(sample->rate > 0);
    Require(sample->pcm.size() % static_cast<size_t>(sample->channels) == 0);
    return 0;
}

#include "replay_main.h"
