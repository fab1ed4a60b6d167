// The 2D drawing state that image and polygon drawing read: colour, alpha, origin, handle,
// rotation, scale and the 2x2 matrix they make. Plain state; the display layer reads it at draw time.
#pragma once

#include <array>
#include <cstdint>

namespace platform {

struct TDrawState {
    int32_t red = 255, green = 255, blue = 255;
    float alpha = 1.0f;
    float originX = 0, originY = 0;
    float handleX = 0, handleY = 0;
    float rotation = 0;
    float scaleX = 1, scaleY = 1;
    // A point (x, y) relative to the handle is drawn at (x*ix + y*iy, x*jx + y*jy) + origin.
    float ix = 1, iy = 0, jx = 0, jy = 1;
};

TDrawState& DrawState();

void SetColor(int32_t red, int32_t green, int32_t blue);
void SetAlpha(float alpha);
void SetOrigin(float x, float y);
void SetHandle(float x, float y);
// Rotation and scale rebuild the matrix from each other.
void SetRotation(float degrees);
void SetScale(float sx, float sy);
// Sets the matrix directly (rotation and scale are kept as given by the caller).
void SetMatrix(float ix, float iy, float jx, float jy);

// Colour and alpha as OpenGL holds them (channels kept within 0 to 255, alpha as a truncated
// byte): the colour of every vertex drawn in the state's colour.
std::array<float, 4> DrawColor();

// Colour and alpha are also OpenGL's current colour while a display is open, for drawing done
// straight through OpenGL; the display calls this when it opens, and drawing that changes GL's
// colour calls it after.
void ApplyDrawColor();

}  // namespace platform
