// TSoundData: the sound cache. A second request for the same asset path and load flags reuses
// the sound loaded by the first; the record goes when an instance playing its sound is removed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/platform/list.h"
#include "engine/platform/mixer.h"
#include "engine/platform/object.h"

// What an audio instance is made from: an asset path, or a ready sound.
struct TSoundSource {
    TSoundSource(const char* path_) : path(path_) {}
    TSoundSource(std::string path_) : path(std::move(path_)) {}
    TSoundSource(platform::SoundRef sound_) : sound(std::move(sound_)) {}

    std::string path;
    platform::SoundRef sound;

    // The path, or the sound's text form.
    std::string Text() const;
};

// An asset path as the cache and the loader key it: lower case, "/" for "\".
std::string NormalizeSoundPath(const std::string& path);

class TSoundData : public TObject {
public:
    std::string URL;  // normalised path followed by the load flags in decimal
    platform::SoundRef Sound;

    static inline TList<TSoundData> SoundList;

    static int32_t Remove(const platform::SoundRef& sound);
    static int32_t AddSound(const std::string& key, const platform::SoundRef& sound);
    static std::shared_ptr<TSoundData> FindData(const platform::SoundRef& sound);
    static platform::SoundRef Find(const TSoundSource& source, int32_t flags);
};
