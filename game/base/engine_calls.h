// The game's free functions over the engine: the game screen's (re)opening and the loading of
// pictures, sounds and fonts by asset path.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/graphics/font_image.h"
#include "engine/platform/audio_sample.h"
#include "engine/platform/image.h"
#include "engine/platform/pixmap.h"

// Opens or reopens the display (a window when WindowedMode is set); returns 0.
int32_t Graphics(int32_t width, int32_t height, int32_t depth, int32_t hertz, int32_t flags);
// The asset's decoded picture from the loader.
PixmapRef LoadPixmap(const std::string& url);
// The asset's picture as a drawable image with the given image flags.
platform::ImageRef LoadImage(const std::string& url, int32_t flags);
// The asset's sound, a copy of its own; flag 1 makes it loop.
AudioSampleRef LoadSound(const std::string& url, int32_t flags);
// A new font cut from the asset's picture (see TFontImage::Load).
FontRef LoadFont(const std::string& url, int32_t flags, std::string_view charset, int32_t cellWidth, int32_t cellHeight);
