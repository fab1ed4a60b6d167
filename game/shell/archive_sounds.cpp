// Sounds read from the game's archive.
#include "game/shell/archive_sounds.h"

#include <string>

#include "engine/assets/loader.h"
#include "game/shell/globals.h"

namespace {

// PATH is prefixed, so once the start-up sets it to "Packed::" every path built here names a file
// inside the pack added at the ARCHIVE step.
std::string AudioPath(const char* file) { return PATH + "media\\game\\audio\\" + file; }

}  // namespace

AudioRef LoadArchiveSound(const char* file, float volume)
{
    AudioRef sound = LoadAudio(AudioPath(file), volume);
    TLoader::ClearAll();
    return sound;
}

AudioRef LoadArchiveMusic(const char* file, float volume)
{
    AudioRef music = LoadMusic(AudioPath(file), volume);
    TLoader::ClearAll();
    return music;
}

// A null reference is skipped, so callers may pass a sound that was never loaded or was already
// released.
void PlaySound(const AudioRef& sound, int32_t delay)
{
    if (sound) sound->Play(delay);
}

void FreePlaySound(const AudioRef& sound, int32_t delay)
{
    if (sound) sound->FreePlay(delay);
}

void ReleaseSound(AudioRef& sound)
{
    if (sound) sound->Remove();
    // Reset even when it was already null, so releasing twice does nothing the second time.
    sound = nullptr;
}
