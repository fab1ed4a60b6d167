// Sounds read from the game's archive: every load drops the loader's decoded copy at once, and
// playing or releasing a sound that never loaded does nothing.
#pragma once

#include <cstdint>
#include <string>

#include "engine/assets/audio.h"

// The archive path "media\game\audio\<file>", for records that load their own sounds.
std::string ArchiveAudioPath(const char* file);

// The sound "media\game\audio\<file>" at the given volume.
AudioRef LoadArchiveSound(const char* file, float volume);

// The same file streamed as music.
AudioRef LoadArchiveMusic(const char* file, float volume);

// Plays the sound after delay ms, on its own channel or on the shared free one.
void PlaySound(const AudioRef& sound, int32_t delay = 0);
void FreePlaySound(const AudioRef& sound, int32_t delay);

// Removes the sound if there is one and forgets it.
void ReleaseSound(AudioRef& sound);
