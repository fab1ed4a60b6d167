// One polygon with a texture coordinate per vertex, drawn in the live 2D drawing state (its
// rotation, scale and origin): the glyph quads of bitmap fonts.
#pragma once

#include <cstdint>
#include <span>

namespace platform {
class TImage;
struct TImageFrame;
}  // namespace platform

// xyuv holds vertices as x, y, u, v; x, y offsets every vertex before rotation and scale. Fewer
// than six entries, or no display, draws nothing.
int32_t DrawTexturedPoly(platform::TImage& image, float x, float y, std::span<const float> xyuv, int32_t frame);
// The OpenGL body: binds the frame's texture and restores the texture state afterwards; between
// the driver's UseCustomPoly and DisableCustomPoly the bracket restores it instead.
int32_t DrawTexturedPolyOGL(float x, float y, platform::TImageFrame& frame, std::span<const float> xyuv);
