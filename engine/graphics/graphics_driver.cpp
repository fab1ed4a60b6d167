// The OpenGL bodies of the driver slots and the blend, tint and mode functions.
#include "engine/graphics/graphics_driver.h"

#include <GL/gl.h>

#include <algorithm>
#include <cctype>
#include <vector>

#include "engine/graphics/numeric.h"
#include "engine/platform/display.h"
#include "engine/platform/draw_batch.h"
#include "engine/platform/draw_state.h"
#include "engine/platform/image.h"
#include "engine/platform/polygon.h"

int32_t WindowedMode = 0;
std::string CurrentDriver = "OPENGL";

namespace {

// The colour BlendColor saved, or none (red = BLENDCOLOR_RESTORE).
std::array<int32_t, 3> g_savedColour{BLENDCOLOR_RESTORE, 0, 0};

void SetTexEnvColour(int32_t red, int32_t green, int32_t blue)
{
    // Unscaled on purpose: OpenGL clamps, so any channel above 0 acts as full intensity.
    const GLfloat colour[4] = {static_cast<GLfloat>(red), static_cast<GLfloat>(green), static_cast<GLfloat>(blue), 1.0f};
    glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, colour);
}

// A vertex's alpha byte times the drawing alpha, truncated. Kept within a byte: an alpha above 1
// (an eased fade overshooting) would otherwise wrap round to a faint vertex.
int32_t VertexAlpha(uint32_t alphaByte, float alpha)
{
    // Example: byte 200 at alpha 0.5 gives 100; at alpha 1.5 it gives 300, which is clamped to
    // 255.
    return std::clamp(TruncInt(static_cast<float>(alphaByte) * alpha), 0, 255);
}

void BlendFunc(GLenum src, GLenum dst)
{
    glEnable(GL_BLEND);
    glBlendFunc(src, dst);
    // The blending modes switch the alpha test off, so mode 1's 0.5 cut-off stops discarding
    // pixels.
    glDisable(GL_ALPHA_TEST);
}

}  // namespace

// Each slot is plainly assigned, so the OpenGL functions replace whatever the slots held before.
void STAGE2D_DRIVER::Install()
{
    Stage2D::SetBlend = SetBlendGL;
    Stage2D::Validate = ValidateGL;
    Stage2D::SetUV = SetUVGL;
    Stage2D::GetUV = GetUVGL;
    Stage2D::ResetUV = ResetUVGL;
    Stage2D::UseCustomPoly = UseCustomPolyGL;
    Stage2D::DisableCustomPoly = DisableCustomPolyGL;
    Stage2D::DrawQuadBegin = DrawQuadBeginGL;
    Stage2D::DrawQuad = DrawQuadGL;
    Stage2D::DrawQuadEnd = DrawQuadEndGL;
    Stage2D::DrawPolyColor = DrawPolyColorGL;
}

int32_t STAGE2D_DRIVER::SetBlendGL(int32_t blend)
{
    // Asking for the current mode again changes nothing and flushes nothing.
    if (blend == _Blend_) return 0;
    // Queued drawing is flushed before any state changes, so it is drawn under the mode it was
    // queued in.
    platform::FlushDrawing();
    // Mode 7 is the only mode that switches the texture environment to GL_BLEND, so leaving it
    // goes back to GL_MODULATE.
    if (_Blend_ == 7) glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    _Blend_ = blend;
    switch (blend) {
    case 1:
        // Mode 1 draws without blending; fragments with alpha below 0.5 are discarded and the rest
        // are drawn opaque.
        glDisable(GL_BLEND);
        glEnable(GL_ALPHA_TEST);
        glAlphaFunc(GL_GEQUAL, 0.5f);
        break;
    case 2:
        // Mode 2 draws fully opaque and ignores alpha.
        glDisable(GL_BLEND);
        glDisable(GL_ALPHA_TEST);
        break;
    // Modes 3 to 6 blend as follows: 3 is source over destination by alpha; 4 adds the source
    // weighted by its alpha; 5 multiplies the destination by the source colour; 6 gives source ×
    // (1 − destination) + destination × source alpha.
    case 3: BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA); break;
    case 4: BlendFunc(GL_SRC_ALPHA, GL_ONE); break;
    case 5: BlendFunc(GL_DST_COLOR, GL_ZERO); break;
    case 6: BlendFunc(GL_ONE_MINUS_DST_COLOR, GL_SRC_ALPHA); break;
    case 7: {
        const platform::TDrawState& s = platform::DrawState();
        // Mode 7 tints textures toward the current drawing colour through the texture-environment
        // colour.
        glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_BLEND);
        SetTexEnvColour(s.red, s.green, s.blue);
        break;
    }
    // Any other number is stored in _Blend_ but sets no GL state.
    default: break;
    }
    return 0;
}

int32_t STAGE2D_DRIVER::ValidateGL(platform::TImageFrame* frame)
{
    platform::BindTexture(frame->texture);
    return 0;
}

int32_t STAGE2D_DRIVER::SetUVGL(platform::TImageFrame* frame, const std::array<float, 4>& uv)
{
    frame->uv = uv;
    return 0;
}

std::array<float, 4> STAGE2D_DRIVER::GetUVGL(platform::TImageFrame* frame) { return frame->uv; }

int32_t STAGE2D_DRIVER::ResetUVGL(platform::TImageFrame* frame)
{
    // The whole texture.
    frame->uv = {0, 0, 1, 1};
    return 0;
}

int32_t STAGE2D_DRIVER::UseCustomPolyGL(platform::TImage* image)
{
    // The texture state is saved so DisableCustomPolyGL can put texturing and the bound texture
    // back as they were.
    _TexEnable_ = glIsEnabled(GL_TEXTURE_2D) ? 1 : 0;
    GLint name = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
    _TexName_ = name;
    _InCustomPoly_ = 1;
    UseTransform();
    // A null image draws untextured polygons.
    platform::EnableTexture(image != nullptr);
    if (image) {
        // The corner rectangle starts at minus the image's handle and spans its width and height.
        const auto corners = VertexCoords(-image->handleX, -image->handleY, static_cast<float>(image->width), static_cast<float>(image->height));
        _VT_.assign(corners.begin(), corners.end());
    }
    return 0;
}

int32_t STAGE2D_DRIVER::DisableCustomPolyGL()
{
    _InCustomPoly_ = 0;
    // The saved binding is restored only when texturing was on.
    if (_TexEnable_ != 0) platform::BindTexture(static_cast<uint32_t>(_TexName_));
    platform::EnableTexture(_TexEnable_ != 0);
    return 0;
}

int32_t STAGE2D_DRIVER::DrawQuadBeginGL()
{
    platform::FlushDrawing();
    // Repeat wrapping on the bound texture lets UVs beyond 0 to 1 tile the picture; the flush
    // before it keeps already queued quads at their old wrapping.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return 0;
}

int32_t STAGE2D_DRIVER::DrawQuadGL(float uLeft, float vTop, float uRight, float vBottom, float x, float y)
{
    const float* c = _VD_.data();
    const std::array<float, 4> colour = platform::DrawColor();
    auto corner = [&](int k, float u, float v) -> platform::TDrawVertex {
        // Each corner is a _VD_ point taken through the _IX_, _IY_, _JX_, _JY_ matrix and moved to
        // x, y; with the identity matrix, point (4, 2) at x = 10 lands at (14, 2).
        return {c[2 * k] * _IX_ + c[2 * k + 1] * _IY_ + x, c[2 * k] * _JX_ + c[2 * k + 1] * _JY_ + y, u, v, colour};
    };
    // Corners go round top-left, top-right, bottom-right, bottom-left in texture terms, each in
    // the current draw colour.
    platform::SubmitQuad({corner(0, uLeft, vTop), corner(1, uRight, vTop), corner(2, uRight, vBottom), corner(3, uLeft, vBottom)});
    return 0;
}

int32_t STAGE2D_DRIVER::DrawQuadEndGL()
{
    // The repeated quads are flushed while wrapping is still GL_REPEAT; clamping is then restored
    // for ordinary drawing.
    platform::FlushDrawing();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return 0;
}

int32_t STAGE2D_DRIVER::DrawPolyColorGL(std::span<const float> xy, std::span<const int32_t> colours)
{
    // A star is not convex: the polygon goes down as triangles, never as GL_POLYGON.
    static std::vector<int32_t> triangles;
    // Both buffers are kept between calls so their storage is reused.
    static std::vector<platform::TDrawVertex> points;
    // The vertex count is capped by both inputs: 7 floats and 4 colours give min(3, 4) = 3 points,
    // and the odd float is dropped.
    const size_t count = std::min(xy.size() / 2, colours.size());
    platform::TriangulatePolygon(xy.first(count * 2), triangles);
    const float alpha = platform::DrawState().alpha;
    points.clear();
    for (size_t k = 0; k < count; ++k) {
        // Colours are packed with alpha in the top byte, then red, green and blue.
        const uint32_t c = static_cast<uint32_t>(colours[k]);
        const auto a = static_cast<uint8_t>(VertexAlpha(c >> 24, alpha));
        // Polygon vertices are placed from the _OX_, _OY_ origin rather than a per-call position,
        // and they carry no texture coordinates.
        points.push_back({xy[2 * k] * _IX_ + xy[2 * k + 1] * _IY_ + _OX_, xy[2 * k] * _JX_ + xy[2 * k + 1] * _JY_ + _OY_, 0, 0,
                          platform::ColorOfBytes(static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c), a)});
    }
    platform::SubmitTriangles(points, triangles);
    // The vertex colours must not leak into the next raw quad.
    platform::ApplyDrawColor();
    return 0;
}

int32_t BlendColor(int32_t red, int32_t green, int32_t blue)
{
    // A restore happens only when all three channels equal BLENDCOLOR_RESTORE.
    if (red == BLENDCOLOR_RESTORE && green == BLENDCOLOR_RESTORE && blue == BLENDCOLOR_RESTORE) {
        // Nothing saved: the current colour stays.
        if (g_savedColour[0] != BLENDCOLOR_RESTORE) platform::SetColor(g_savedColour[0], g_savedColour[1], g_savedColour[2]);
        // The saved slot is emptied either way, so the next tint saves the colour afresh.
        g_savedColour[0] = BLENDCOLOR_RESTORE;
        if (platform::CurrentDisplay()) {
            platform::FlushDrawing();
            // Returns the texture environment to modulate, ending any tint set further down.
            glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        }
        return 0;
    }
    // Only the first tint of a run saves the colour, so a chain of tints still restores to the
    // colour from before them all.
    if (g_savedColour[0] == BLENDCOLOR_RESTORE) {
        const platform::TDrawState& s = platform::DrawState();
        g_savedColour = {s.red, s.green, s.blue};
    }
    // Any positive channel makes a brightening tint through the texture-environment colour.
    if (red > 0 || green > 0 || blue > 0) {
        platform::SetColor(red, green, blue);
        // Texts are also laid out with no display open (tests, measuring); only the colour matters then.
        if (!platform::CurrentDisplay()) return 0;
        platform::FlushDrawing();
        glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_BLEND);
        SetTexEnvColour(red, green, blue);
    } else {
        // When every channel is zero or below, the colour becomes darker: -100, 0, -255 sets 155,
        // 255, 0.
        platform::SetColor(red + 255, green + 255, blue + 255);
    }
    return 0;
}

int32_t SetDriver(const std::string&)
{
    // The name is ignored.
    CurrentDriver = "OPENGL";
    return 0;
}

int32_t SetScreenMode(const std::string& mode)
{
    std::string upper = mode;
    // The mode is compared case-insensitively: "Windowed" sets 1, and any other text, including an
    // empty one, means full screen.
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    WindowedMode = upper == "WINDOWED" ? 1 : 0;
    return 0;
}

// Always reports the window as active.
int32_t WindowActive() { return 1; }
