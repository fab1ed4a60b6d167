// Sounds read from the game's archive: every load drops the loader's decoded copy at once, and a
// release leaves a sound that was never loaded alone.
#pragma once

#include "engine/assets/audio.h"

// The sound "media\game\audio\<file>" at the given volume.
AudioRef LoadArchiveSound(const char* file, float volume);

// Removes the sound if there is one and forgets it.
void ReleaseSound(AudioRef& sound);
