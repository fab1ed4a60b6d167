// Gathering primitives into one vertex array per drawing state, and the immediate-mode path.
//
// The pixels must not change. Quads stay quads (Mesa's rasteriser fills a quad array exactly as
// it fills quads given one by one, but not always as it fills the two triangles of the quad);
// polygons are cut into triangles with the corners and vertex order Mesa itself gives them;
// colours are floats made from bytes exactly as glColor4ub makes them.
#include "engine/platform/draw_batch.h"

#include <GL/gl.h>

#include "engine/platform/display.h"
#include "engine/platform/draw_state.h"

namespace platform {
namespace {

// At most 1,536 quads or 2,048 triangles a draw; a fixed store, so drawing never allocates.
constexpr int32_t kCapacity = 6 * 1024;
std::array<TDrawVertex, kCapacity> g_vertices;
int32_t g_count = 0;
GLenum g_mode = GL_TRIANGLES;

// The texture state the gathered vertices were drawn under (valid while g_count > 0).
bool g_textured = false;
GLuint g_texture = 0;

bool g_batching = true;
DrawObserver g_observer = nullptr;
uint64_t g_drawCalls = 0;

const std::array<float, 256> kByteToFloat = [] {
    std::array<float, 256> table{};
    for (int i = 0; i < 256; ++i) table[i] = static_cast<float>(i) / 255.0f;
    return table;
}();

// Room for n more vertices of primitives of the given mode (GL_QUADS or GL_TRIANGLES). The first
// vertex of a batch reads the texture state it is drawn under, so state set straight through
// OpenGL while nothing was gathered is honoured too.
void Reserve(GLenum mode, int32_t n)
{
    if (g_count + n > kCapacity || (g_count > 0 && g_mode != mode)) FlushDrawing();
    if (g_count > 0) return;
    g_mode = mode;
    g_textured = glIsEnabled(GL_TEXTURE_2D) == GL_TRUE;
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    g_texture = static_cast<GLuint>(bound);
}

void Append(const TDrawVertex& a, const TDrawVertex& b, const TDrawVertex& c)
{
    Reserve(GL_TRIANGLES, 3);
    g_vertices[g_count++] = a;
    g_vertices[g_count++] = b;
    g_vertices[g_count++] = c;
}

// One primitive in immediate mode: the vertices vertexAt(0) to vertexAt(count - 1).
template <typename VertexAt>
void Immediate(GLenum mode, size_t count, VertexAt vertexAt)
{
    if (!Presenting()) return;
    glBegin(mode);
    for (size_t i = 0; i < count; ++i) {
        const TDrawVertex& p = vertexAt(i);
        glColor4fv(p.colour.data());
        glTexCoord2f(p.u, p.v);
        glVertex2f(p.x, p.y);
    }
    glEnd();
    ++g_drawCalls;
}

}  // namespace

std::array<float, 4> ColorOfBytes(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha)
{
    return {kByteToFloat[red], kByteToFloat[green], kByteToFloat[blue], kByteToFloat[alpha]};
}

void SubmitQuad(const std::array<TDrawVertex, 4>& c)
{
    if (g_observer) g_observer(c, {});
    if (!g_batching) return Immediate(GL_QUADS, c.size(), [&](size_t i) -> const TDrawVertex& { return c[i]; });
    Reserve(GL_QUADS, 4);
    for (const TDrawVertex& p : c) g_vertices[g_count++] = p;
}

void SubmitPolygon(std::span<const TDrawVertex> ring)
{
    if (g_observer) g_observer(ring, {});
    if (!g_batching) return Immediate(GL_POLYGON, ring.size(), [&](size_t i) -> const TDrawVertex& { return ring[i]; });
    for (size_t i = 2; i < ring.size(); ++i) Append(ring[i - 1], ring[i], ring[0]);
}

void SubmitTriangles(std::span<const TDrawVertex> points, std::span<const int32_t> triangles)
{
    if (g_observer) g_observer(points, triangles);
    if (!g_batching) return Immediate(GL_TRIANGLES, triangles.size(), [&](size_t i) -> const TDrawVertex& { return points[triangles[i]]; });
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) Append(points[triangles[i]], points[triangles[i + 1]], points[triangles[i + 2]]);
}

void EnableTexture(bool on)
{
    if (g_count > 0 && g_textured != on) FlushDrawing();
    if (on) glEnable(GL_TEXTURE_2D);
    else glDisable(GL_TEXTURE_2D);
}

void BindTexture(uint32_t name)
{
    if (g_count > 0 && g_texture != name) FlushDrawing();
    glBindTexture(GL_TEXTURE_2D, name);
}

void FlushDrawing()
{
    if (g_count == 0) return;
    if (!Presenting()) {
        g_count = 0;
        return;
    }
    constexpr GLsizei stride = sizeof(TDrawVertex);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(2, GL_FLOAT, stride, &g_vertices[0].x);
    glTexCoordPointer(2, GL_FLOAT, stride, &g_vertices[0].u);
    glColorPointer(4, GL_FLOAT, stride, g_vertices[0].colour.data());
    glDrawArrays(g_mode, 0, g_count);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    g_count = 0;
    ++g_drawCalls;
    // A colour array leaves OpenGL's current colour undefined; it is the drawing colour again.
    ApplyDrawColor();
}

void SetDrawObserver(DrawObserver observer) { g_observer = observer; }

void SetDrawBatching(bool on)
{
    FlushDrawing();
    g_batching = on;
}

bool DrawBatching() { return g_batching; }

uint64_t DrawCalls() { return g_drawCalls; }

}  // namespace platform
