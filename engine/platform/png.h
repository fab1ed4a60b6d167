// PNG decoding into pixmaps, keeping the file's own layout where a pixmap format exists: grey
// stays I8, RGB stays RGB888, anything with alpha becomes RGBA8888, palettes expand.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/platform/pixmap.h"

// Null on a corrupt or truncated PNG, or one of more than 16384 pixels a side or 16 million in
// all, with the reason in *error when given. Only the pixels are read (ancillary chunks other than
// tRNS are passed over), and no chunk may declare more data than the file holds.
PixmapRef DecodePNG(const uint8_t* data, size_t size, std::string* error = nullptr);
PixmapRef LoadPixmapPNG(const std::string& path, std::string* error = nullptr);
