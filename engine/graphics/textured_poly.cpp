// Part of the drawing driver: the textured polygon over OpenGL.
#include "engine/graphics/textured_poly.h"

#include <GL/gl.h>

#include <cmath>
#include <numbers>

#include "engine/platform/display.h"
#include "engine/platform/draw_state.h"
#include "engine/platform/image.h"

int32_t DrawTexturedPoly(platform::TImage& image, float x, float y, std::span<const float> xyuv, int32_t frame)
{
    if (xyuv.size() < 6) return 0;
    const platform::TDrawState& s = platform::DrawState();
    x += s.handleX;
    y += s.handleY;
    if (!platform::CurrentDisplay()) return 0;
    platform::TImageFrame* f = image.Frame(frame);
    if (!f) return 0;
    return DrawTexturedPolyOGL(x, y, *f, xyuv);
}

int32_t DrawTexturedPolyOGL(float x, float y, platform::TImageFrame& frame, std::span<const float> xyuv)
{
    // No read-back of the texture state here: a query per glyph would stall the pipeline.
    // Callers save and restore it once around a run of polygons (UseCustomPoly, DisableCustomPoly).
    const platform::TDrawState& st = platform::DrawState();
    const double rad = st.rotation * std::numbers::pi / 180.0;
    const float s = static_cast<float>(std::sin(rad)), c = static_cast<float>(std::cos(rad));
    const float ix = c * st.scaleX, iy = -s * st.scaleY, jx = s * st.scaleX, jy = c * st.scaleY;
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, frame.texture);
    glBegin(GL_POLYGON);
    for (size_t i = 0; i + 3 < xyuv.size(); i += 4) {
        const float px = x + xyuv[i], py = y + xyuv[i + 1];
        glTexCoord2f(xyuv[i + 2], xyuv[i + 3]);
        glVertex2f(px * ix + py * iy + st.originX, px * jx + py * jy + st.originY);
    }
    glEnd();
    return 0;
}
