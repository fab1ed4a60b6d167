// Image quads and triangulated polygons over OpenGL's fixed-function pipeline.
#include "engine/platform/draw.h"

#include <GL/gl.h>

#include <vector>

#include "engine/platform/display.h"
#include "engine/platform/draw_state.h"
#include "engine/platform/polygon.h"

namespace platform {
namespace {

void Vertex(const TDrawState& s, float x, float y, float tx, float ty)
{
    glVertex2f(x * s.ix + y * s.iy + tx, x * s.jx + y * s.jy + ty);
}

}  // namespace

void DrawImage(TImage& image, float x, float y, int32_t frame)
{
    if (!CurrentDisplay()) return;
    TImageFrame* f = image.Frame(frame);
    if (!f) return;
    const TDrawState& s = DrawState();
    const float x0 = -image.handleX - s.handleX, y0 = -image.handleY - s.handleY;
    const float x1 = x0 + image.width, y1 = y0 + image.height;
    const float tx = x + s.originX, ty = y + s.originY;
    const auto& uv = f->uv;
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, f->texture);
    ApplyDrawColor();
    glBegin(GL_QUADS);
    glTexCoord2f(uv[0], uv[1]);
    Vertex(s, x0, y0, tx, ty);
    glTexCoord2f(uv[2], uv[1]);
    Vertex(s, x1, y0, tx, ty);
    glTexCoord2f(uv[2], uv[3]);
    Vertex(s, x1, y1, tx, ty);
    glTexCoord2f(uv[0], uv[3]);
    Vertex(s, x0, y1, tx, ty);
    glEnd();
}

void DrawPoly(std::span<const float> xy)
{
    if (!CurrentDisplay() || xy.size() < 6 || xy.size() % 2 != 0) return;
    static std::vector<int32_t> triangles;
    TriangulatePolygon(xy, triangles);
    const TDrawState& s = DrawState();
    const float tx = s.originX, ty = s.originY;
    glDisable(GL_TEXTURE_2D);
    ApplyDrawColor();
    glBegin(GL_TRIANGLES);
    for (int32_t i : triangles) Vertex(s, xy[2 * i] - s.handleX, xy[2 * i + 1] - s.handleY, tx, ty);
    glEnd();
}

}  // namespace platform
