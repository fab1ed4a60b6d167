// Forwarding to the engine.
#include "game/base/engine_calls.h"

#include "engine/assets/loader.h"
#include "engine/graphics/stage2d.h"

int32_t Graphics(int32_t width, int32_t height, int32_t depth, int32_t hertz, int32_t flags)
{
    // The engine's result is not passed on; the caller always gets 0.
    Stage2D::Graphics(width, height, depth, hertz, flags);
    return 0;
}

PixmapRef LoadPixmap(const std::string& url) { return LoadPixmap2(url); }

platform::ImageRef LoadImage(const std::string& url, int32_t flags) { return LoadImage2(url, flags); }

AudioSampleRef LoadSound(const std::string& url, int32_t flags) { return LoadSound2(url, flags); }

FontRef LoadFont(const std::string& url, int32_t flags, std::string_view charset, int32_t cellWidth, int32_t cellHeight)
{
    // Each call makes and loads a new font image; nothing is cached.
    return TFontImage::New()->Load(url, flags, charset, cellWidth, cellHeight);
}
