// The drawing batch: every quad, polygon and triangle list goes through here. Consecutive
// primitives drawn under the same OpenGL state are gathered into one vertex array and drawn in
// one call when the state is about to change, before a clear or read-back and before the flip.
// Unbatched (a switch for tests), each primitive goes to OpenGL at once in immediate mode.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace platform {

// One vertex: position on the field, texture coordinate and colour (0 to 1, as OpenGL holds it).
struct TDrawVertex {
    float x = 0, y = 0, u = 0, v = 0;
    std::array<float, 4> colour{};
};

// A colour given as bytes, converted exactly as glColor4ub converts it.
std::array<float, 4> ColorOfBytes(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha);

// Corners top-left, top-right, bottom-right, bottom-left: one quad.
void SubmitQuad(const std::array<TDrawVertex, 4>& corners);
// A convex ring of vertices, filled as OpenGL fills a GL_POLYGON.
void SubmitPolygon(std::span<const TDrawVertex> ring);
// Triangles given as three indices into points each.
void SubmitTriangles(std::span<const TDrawVertex> points, std::span<const int32_t> triangles);

// Texture state that drawing reads. Each flushes what was gathered under another state first;
// every other change of drawing state flushes through FlushDrawing before it is made.
void EnableTexture(bool on);
void BindTexture(uint32_t name);

// Sees every primitive as it is handed in (a quad's four corners, a polygon's ring, or
// triangles as points and three indices each), drawn or not. A test's trace recorder sets it;
// unset, drawing pays one test of a null pointer.
using DrawObserver = void (*)(std::span<const TDrawVertex> points, std::span<const int32_t> triangles);
void SetDrawObserver(DrawObserver observer);

// Draws what is gathered. Code that changes OpenGL state itself must call it first.
void FlushDrawing();

// On by default; off draws every primitive at once (the pixels are the same).
void SetDrawBatching(bool on);
bool DrawBatching();
// OpenGL draw calls made so far: array draws, or primitives when unbatched.
uint64_t DrawCalls();

}  // namespace platform
