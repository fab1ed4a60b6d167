// Writes every sound of the game into the media tree: effects, voices and music loops.
#pragma once

#include <string>

namespace media {

void WriteSounds(const std::string& root);

struct Level;
struct SoundInfo;
// The decoded peak and game-volume loudness of one written sound (root holds media/).
Level MeasureSound(const std::string& root, const SoundInfo& info);

}  // namespace media
