// Sounds read from the game's archive.
#include "game/base/archive_sounds.h"

#include "engine/assets/loader.h"
#include "game/base/globals.h"

std::string ArchiveAudioPath(const char* file)
{
    // The path uses backslashes and begins with PATH.
    return PATH + "media\\game\\audio\\" + file;
}

AudioRef LoadArchiveSound(const char* file, float volume)
{
    AudioRef sound = LoadAudio(ArchiveAudioPath(file), volume);
    // The loader is cleared after every load, whether it succeeded or not. The returned sound may
    // be null.
    TLoader::ClearAll();
    return sound;
}

AudioRef LoadArchiveMusic(const char* file, float volume)
{
    AudioRef music = LoadMusic(ArchiveAudioPath(file), volume);
    TLoader::ClearAll();
    return music;
}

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
    // The caller's reference is set to null even when it already was.
    if (sound) sound->Remove();
    sound = nullptr;
}
