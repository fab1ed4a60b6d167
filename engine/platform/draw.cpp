// Image quads and triangulated polygons, handed to the drawing batch.
#include "engine/platform/draw.h"

#include <vector>

#include "engine/platform/display.h"
#include "engine/platform/draw_batch.h"
#include "engine/platform/draw_state.h"
#include "engine/platform/polygon.h"

namespace platform {
namespace {

// Maps a point given relative to the handle through the state's 2x2 matrix, then adds the
// unrotated translation (tx, ty); at a rotation of 90 with scale 1 the matrix is ix 0, iy -1, jx
// 1, jy 0, so (1, 0) lands at (0, 1) plus the translation.
TDrawVertex Vertex(const TDrawState& s, float x, float y, float tx, float ty, float u, float v, const std::array<float, 4>& colour)
{
    return {x * s.ix + y * s.iy + tx, x * s.jx + y * s.jy + ty, u, v, colour};
}

}  // namespace

void DrawImage(TImage& image, float x, float y, int32_t frame)
{
    if (!CurrentDisplay()) return;
    TImageFrame* f = image.Frame(frame);
    if (!f) return;
    const TDrawState& s = DrawState();
    // Both the image's handle and the state's handle shift the corners before the matrix: a 32x16
    // image with handle (16, 8) spans (-16, -8) to (16, 8).
    const float x0 = -image.handleX - s.handleX, y0 = -image.handleY - s.handleY;
    const float x1 = x0 + image.width, y1 = y0 + image.height;
    const float tx = x + s.originX, ty = y + s.originY;
    // The corners take u and v from uv[0], uv[1] and uv[2], uv[3] in SubmitQuad's order: top-left,
    // top-right, bottom-right, bottom-left.
    const auto& uv = f->uv;
    const std::array<float, 4> colour = DrawColor();
    // Both calls flush a batch gathered under other texture state, so they must come before the
    // quad is submitted.
    EnableTexture(true);
    BindTexture(f->texture);
    SubmitQuad({Vertex(s, x0, y0, tx, ty, uv[0], uv[1], colour), Vertex(s, x1, y0, tx, ty, uv[2], uv[1], colour),
                Vertex(s, x1, y1, tx, ty, uv[2], uv[3], colour), Vertex(s, x0, y1, tx, ty, uv[0], uv[3], colour)});
}

void DrawPoly(std::span<const float> xy)
{
    if (!CurrentDisplay() || xy.size() < 6 || xy.size() % 2 != 0) return;
    // Kept between calls so their capacity is reused.
    static std::vector<int32_t> triangles;
    static std::vector<TDrawVertex> points;
    TriangulatePolygon(xy, triangles);
    const TDrawState& s = DrawState();
    const std::array<float, 4> colour = DrawColor();
    points.clear();
    // Each x, y pair becomes one vertex, handle subtracted before the matrix and origin added
    // after.
    for (size_t i = 0; i + 1 < xy.size(); i += 2)
        points.push_back(Vertex(s, xy[i] - s.handleX, xy[i + 1] - s.handleY, s.originX, s.originY, 0, 0, colour));
    // Switching texturing off flushes any textured batch before these triangles join it.
    EnableTexture(false);
    SubmitTriangles(points, triangles);
}

}  // namespace platform
