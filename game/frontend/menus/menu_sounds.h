// The menus' sounds: loaded by file name from the game's audio folder (the decoded data released
// at once), played when there is one, and removed.
#pragma once

#include <cstdint>

#include "engine/assets/audio.h"

AudioRef LoadMenuSound(const char* file, float volume);
AudioRef LoadMenuMusic(const char* file, float volume);
// Plays after delay ms; a sound that failed to load is skipped.
void PlayMenuSound(const AudioRef& audio, int32_t delay);
// The same on the shared free channel.
void FreePlayMenuSound(const AudioRef& audio, int32_t delay);
// Removes the sound and forgets it.
void RemoveMenuSound(AudioRef& audio);
