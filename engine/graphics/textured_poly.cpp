// The drawing driver's textured polygon over OpenGL, in the live 2D drawing state.
#include "engine/graphics/textured_poly.h"

#include <GL/gl.h>

#include <cmath>
#include <numbers>

#include "engine/graphics/graphics_driver.h"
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
    // Inside a UseCustomPoly bracket the driver has saved the texture state and restores it at
    // the bracket's end; reading it back per polygon (per glyph) would stall the pipeline.
    const bool lone = STAGE2D_DRIVER::_InCustomPoly_ == 0;
    GLboolean wasEnabled = GL_FALSE;
    GLint bound = 0;
    if (lone) {
        wasEnabled = glIsEnabled(GL_TEXTURE_2D);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    }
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
    if (!lone) return 0;
    if (wasEnabled) glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    else glDisable(GL_TEXTURE_2D);
    return 0;
}
