// PNG decoding into pixmaps, keeping the file's own layout where a pixmap format exists: grey
// stays I8, RGB stays RGB888, anything with alpha becomes RGBA8888, palettes expand.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/platform/pixmap.h"

// Null on a corrupt or truncated PNG, with the reason in *error when given.
PixmapRef DecodePNG(const uint8_t* data, size_t size, std::string* error = nullptr);
PixmapRef LoadPixmapPNG(const std::string& path, std::string* error = nullptr);
