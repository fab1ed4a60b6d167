// Sounds read from the game's archive: every load drops the loader's decoded copy at once, and a
// release leaves a sound that was never loaded alone.
#pragma once

#include <string>

#include "engine/assets/audio.h"

// The archive path "media\game\audio\<file>", for records that load their own sounds.
std::string ArchiveAudioPath(const char* file);

// The sound "media\game\audio\<file>" at the given volume.
AudioRef LoadArchiveSound(const char* file, float volume);

// The same file as streamed music.
AudioRef LoadArchiveMusic(const char* file, float volume);

// Removes the sound if there is one and forgets it.
void ReleaseSound(AudioRef& sound);
