// The drawing state and the matrix arithmetic of rotation and scale.
#include "engine/platform/draw_state.h"

#include "engine/platform/display.h"
#include "engine/platform/draw_batch.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {
namespace {

// The one drawing state that DrawState() hands out and every draw reads.
TDrawState g_state;

// Degrees become radians in double before cos and sin; at 90 degrees and scale (2, 1), ix 0, iy
// -1, jx 2, jy 0 map (1, 0) to (0, 2).
void RebuildMatrix()
{
    double rad = g_state.rotation * std::numbers::pi / 180.0;
    float c = static_cast<float>(std::cos(rad));
    float s = static_cast<float>(std::sin(rad));
    g_state.ix = c * g_state.scaleX;
    g_state.iy = -s * g_state.scaleY;
    g_state.jx = s * g_state.scaleX;
    g_state.jy = c * g_state.scaleY;
}

// Channels are clamped to 0 to 255; alpha is clamped to 0 to 1, scaled and truncated, so 0.5 gives
// 127.
std::array<uint8_t, 4> DrawColorBytes()
{
    auto channel = [](int32_t v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); };
    return {channel(g_state.red), channel(g_state.green), channel(g_state.blue),
            static_cast<uint8_t>(std::clamp(g_state.alpha, 0.0f, 1.0f) * 255.0f)};
}

}  // namespace

TDrawState& DrawState() { return g_state; }

void SetColor(int32_t red, int32_t green, int32_t blue)
{
    g_state.red = red;
    g_state.green = green;
    g_state.blue = blue;
    // Keeps OpenGL's current colour in step with the state; this does nothing while no display is
    // open.
    ApplyDrawColor();
}

void SetAlpha(float alpha)
{
    g_state.alpha = alpha;
    ApplyDrawColor();
}

// Made from the same bytes as ApplyDrawColor, so vertex colours match glColor4ub exactly.
std::array<float, 4> DrawColor()
{
    const std::array<uint8_t, 4> c = DrawColorBytes();
    return ColorOfBytes(c[0], c[1], c[2], c[3]);
}

void ApplyDrawColor()
{
    if (!CurrentDisplay()) return;
    const std::array<uint8_t, 4> c = DrawColorBytes();
    glColor4ub(c[0], c[1], c[2], c[3]);
}

void SetOrigin(float x, float y)
{
    g_state.originX = x;
    g_state.originY = y;
}

void SetHandle(float x, float y)
{
    g_state.handleX = x;
    g_state.handleY = y;
}

void SetRotation(float degrees)
{
    g_state.rotation = degrees;
    RebuildMatrix();
}

void SetScale(float sx, float sy)
{
    g_state.scaleX = sx;
    g_state.scaleY = sy;
    RebuildMatrix();
}

// Rotation and scale stay as they were, so a later SetRotation or SetScale rebuilds the matrix
// from them and replaces this one.
void SetMatrix(float ix, float iy, float jx, float jy)
{
    g_state.ix = ix;
    g_state.iy = iy;
    g_state.jx = jx;
    g_state.jy = jy;
}

}  // namespace platform
