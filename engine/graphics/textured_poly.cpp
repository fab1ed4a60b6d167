// The drawing driver's textured polygon over OpenGL, in the live 2D drawing state.
#include "engine/graphics/textured_poly.h"

#include <GL/gl.h>

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/graphics/graphics_driver.h"
#include "engine/platform/display.h"
#include "engine/platform/draw_batch.h"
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
    const std::array<float, 4> colour = platform::DrawColor();
    static std::vector<platform::TDrawVertex> ring;
    ring.clear();
    for (size_t i = 0; i + 3 < xyuv.size(); i += 4) {
        const float px = x + xyuv[i], py = y + xyuv[i + 1];
        ring.push_back({px * ix + py * iy + st.originX, px * jx + py * jy + st.originY, xyuv[i + 2], xyuv[i + 3], colour});
    }
    platform::EnableTexture(true);
    platform::BindTexture(frame.texture);
    platform::SubmitPolygon(ring);
    if (!lone) return 0;
    if (wasEnabled) platform::BindTexture(static_cast<uint32_t>(bound));
    else platform::EnableTexture(false);
    return 0;
}
