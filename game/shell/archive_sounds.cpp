// Sounds read from the game's archive.
#include "game/shell/archive_sounds.h"

#include "engine/assets/loader.h"
#include "game/shell/globals.h"

AudioRef LoadArchiveSound(const char* file, float volume)
{
    AudioRef sound = LoadAudio(PATH + "media\\game\\audio\\" + file, volume);
    TLoader::ClearAll();
    return sound;
}

void ReleaseSound(AudioRef& sound)
{
    if (sound) sound->Remove();
    sound = nullptr;
}
