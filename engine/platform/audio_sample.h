// TAudioSample: decoded sound: interleaved signed 16-bit PCM, mono or stereo, at any rate.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/platform/object.h"

class TAudioSample : public TObject {
public:
    int32_t rate = 44100;
    int32_t channels = 1;          // 1 or 2
    std::vector<int16_t> pcm;      // frames * channels values
    bool loop = false;

    int64_t Frames() const { return channels > 0 ? static_cast<int64_t>(pcm.size()) / channels : 0; }
};

using AudioSampleRef = std::shared_ptr<TAudioSample>;
