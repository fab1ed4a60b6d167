// Drawing in the 2D drawing state: images and filled polygons placed through the state's handle,
// matrix and origin, in its colour and alpha, under the blend that is set. Nothing is drawn
// while no display is open.
#pragma once

#include <cstdint>
#include <span>

#include "engine/platform/image.h"

namespace platform {

// Frame `frame` of the image with its own handle at (x, y), stretched over its width x height.
void DrawImage(TImage& image, float x, float y, int32_t frame = 0);
// A filled polygon of x, y pairs; fewer than three points or an odd count draws nothing.
void DrawPoly(std::span<const float> xy);

}  // namespace platform
