// Writes every sound of the game into the media tree: effects, voices and music loops.
#pragma once

#include <string>

namespace media {

void WriteSounds(const std::string& root);

}  // namespace media
