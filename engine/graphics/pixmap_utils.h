// CPU-side picture composition for the launcher widgets and the game's start-up: a circular
// horizontal shift, a clipped (optionally alpha-blended) paste, a recolouring and a horizontal blur.
#pragma once

#include <cstdint>

#include "engine/platform/pixmap.h"

// A copy whose columns move dx to the right (left when negative), wrapping around; any format.
PixmapRef ShiftPixmap(const TPixmap& pixmap, int32_t dx);

// Writes source into destination with its top-left at (x, y), clipped; plain copy when blend is 0,
// alpha blending otherwise. Returns destination.
PixmapRef PastePixmap(const TPixmap& source, int32_t x, int32_t y, const PixmapRef& destination, int32_t blend);

// A copy of the same size and format in the colour 0xRRGGBB, keeping each pixel's alpha.
PixmapRef Coloring(const TPixmap& pixmap, int32_t rgb);

// An RGBA copy 2 × radius wider, the picture centred and blurred horizontally.
PixmapRef MotionBlurX(const TPixmap& pixmap, int32_t radius);

// One blend-mode pixel: colour weighted by the source alpha over 256, alpha the larger of the two.
uint32_t BlendPixel(uint32_t sourceArgb, uint32_t destinationArgb);
