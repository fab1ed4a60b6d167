// Writes every picture of the game into the media tree.
#pragma once

#include <string>

namespace media {

// Draws all pictures and writes them as PNG below root (the folder that holds "media").
void WriteImages(const std::string& root);

}  // namespace media
