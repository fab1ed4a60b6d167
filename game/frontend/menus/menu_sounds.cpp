// Every menu sound lives under "media\game\audio\" of the archive.
#include "game/frontend/menus/menu_sounds.h"

#include <string>

#include "engine/assets/loader.h"
#include "game/shell/globals.h"

namespace {

// PATH is joined to the folder with no separator added, and the file name is appended unchanged.
std::string MenuAudioPath(const char* file) { return PATH + "media\\game\\audio\\" + file; }

}  // namespace

AudioRef LoadMenuSound(const char* file, float volume)
{
    AudioRef audio = LoadAudio(MenuAudioPath(file), volume);
    // The loader is cleared after every single load, so no loaded sound leaves loader entries
    // behind.
    TLoader::ClearAll();
    return audio;
}

AudioRef LoadMenuMusic(const char* file, float volume)
{
    AudioRef audio = LoadMusic(MenuAudioPath(file), volume);
    TLoader::ClearAll();
    return audio;
}

void PlayMenuSound(const AudioRef& audio, int32_t delay)
{
    if (audio) audio->Play(delay);
}

void FreePlayMenuSound(const AudioRef& audio, int32_t delay)
{
    if (audio) audio->FreePlay(delay);
}

void RemoveMenuSound(AudioRef& audio)
{
    if (audio) audio->Remove();
    // The reference is nulled even when it was already null, so a second call does nothing.
    audio = nullptr;
}
