// The arithmetic of named frames on a power-of-two texture: the look-up key of a frame name, a
// frame's texture rectangle, and cutting a frame's pixels out of the picture.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/platform/pixmap.h"

// The name a frame is stored and found under: trimmed of blanks and control bytes, upper-cased.
std::string FrameKey(std::string_view name);

// Texture rectangle (left u, top v, right u, bottom v) of the pixel rectangle x, y, w, h on a
// picture of fullW x fullH lying at the top-left of a pow2W x pow2H texture. Only the right and
// bottom edges are clamped to the picture.
std::array<float, 4> FrameUV(int32_t x, int32_t y, int32_t w, int32_t h, int32_t fullW, int32_t fullH, int32_t pow2W,
                             int32_t pow2H);

// The w x h pixels at x, y of a picture: a window sharing its pixels when the rectangle lies
// inside it, otherwise a new pixmap of the full size, transparent where it reaches past the edge.
PixmapRef CutFrame(TPixmap& picture, int32_t x, int32_t y, int32_t w, int32_t h);
