// Decoding Ogg Vorbis and WAV bytes into audio samples (16-bit PCM, mono or stereo).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/platform/audio_sample.h"

// Each returns null on bad input, with the reason in *error when given.
AudioSampleRef DecodeOgg(const uint8_t* data, size_t size, std::string* error = nullptr);
AudioSampleRef DecodeWav(const uint8_t* data, size_t size, std::string* error = nullptr);
// Picks the format from the bytes' own signature.
AudioSampleRef DecodeAudio(const uint8_t* data, size_t size, std::string* error = nullptr);
AudioSampleRef LoadAudioSample(const std::string& path, std::string* error = nullptr);
