// Display opening, angle tables and transform arithmetic of the renderer.
#include "engine/graphics/stage2d.h"

#include <cmath>
#include <numbers>

#include "engine/graphics/global_timer.h"
#include "engine/graphics/graphics_driver.h"
#include "engine/graphics/image_sheet.h"
#include "engine/graphics/numeric.h"
#include "engine/platform/display.h"
#include "engine/platform/draw_state.h"
#include "engine/platform/image.h"
#include "engine/platform/log.h"

namespace {

// Stand-ins until the first InitDriver.
int32_t IdleBlend(int32_t id)
{
    // Keeps the requested id, so _Blend_ always names the last blend asked for, even before any
    // display exists.
    Stage2D::_Blend_ = id;
    return 0;
}
int32_t IdleFrame(platform::TImageFrame*) { return 0; }
int32_t IdleImage(platform::TImage*) { return 0; }
int32_t Idle() { return 0; }
int32_t IdleQuad(float, float, float, float, float, float) { return 0; }
int32_t IdlePolyColor(std::span<const float>, std::span<const int32_t>) { return 0; }
int32_t IdleSetUV(platform::TImageFrame*, const std::array<float, 4>&) { return 0; }
// Reads the frame's stored uv without a driver; a null frame gives four zeros.
std::array<float, 4> IdleGetUV(platform::TImageFrame* frame) { return frame ? frame->uv : std::array<float, 4>{}; }

}  // namespace

int32_t (*Stage2D::SetBlend)(int32_t) = IdleBlend;
int32_t (*Stage2D::Validate)(platform::TImageFrame*) = IdleFrame;
int32_t (*Stage2D::UseCustomPoly)(platform::TImage*) = IdleImage;
int32_t (*Stage2D::DisableCustomPoly)() = Idle;
int32_t (*Stage2D::DrawQuadBegin)() = Idle;
int32_t (*Stage2D::DrawQuad)(float, float, float, float, float, float) = IdleQuad;
int32_t (*Stage2D::DrawQuadEnd)() = Idle;
int32_t (*Stage2D::DrawPolyColor)(std::span<const float>, std::span<const int32_t>) = IdlePolyColor;
int32_t (*Stage2D::SetUV)(platform::TImageFrame*, const std::array<float, 4>&) = IdleSetUV;
std::array<float, 4> (*Stage2D::GetUV)(platform::TImageFrame*) = IdleGetUV;
int32_t (*Stage2D::ResetUV)(platform::TImageFrame*) = IdleFrame;

void Stage2D::CreateTables()
{
    // One entry per tenth of a degree plus one, so index 3600 (exactly 360 degrees) is a valid
    // read.
    _SIN_.assign(ANGLEMAX + 1, 0.0f);
    _COS_.assign(ANGLEMAX + 1, 0.0f);
    _VT_.assign(8, 0.0f);
    _VD_.assign(8, 0.0f);
}

void Stage2D::FillAngleTables()
{
    // Creates the tables when start-up has not, so the writes below stay in bounds.
    if (_SIN_.size() != ANGLEMAX + 1) CreateTables();
    for (int32_t i = 0; i <= ANGLEMAX; ++i) {
        // Index i is i tenths of a degree: i = 900 gives 90 degrees, pi/2 radians, sine 1.
        double rad = i * 0.1 * std::numbers::pi / 180.0;
        _SIN_[i] = static_cast<float>(std::sin(rad));
        _COS_[i] = static_cast<float>(std::cos(rad));
    }
}

int32_t Stage2D::InitDriver()
{
    platform::DebugLog("Init GL Driver");
    // Installing runs on every call, so the slots are filled again for each new display; only the
    // defaults and tables below wait on _Initialized_.
    STAGE2D_DRIVER::Install();
    if (_Initialized_ != 0) return 0;
    platform::SetAutoImageFlags(platform::FILTEREDIMAGE | platform::MIPMAPPEDIMAGE);
    platform::SetAutoMidHandle(true);
    FillAngleTables();
    _Initialized_ = 1;
    return 0;
}

int32_t Stage2D::Graphics(int32_t width, int32_t height, int32_t depth, int32_t hertz, int32_t flags)
{
    // Textures die with the old context; sheets and tiles keep their pixels to make them again.
    TImageSheet::ClearAll();
    if (_GC_) {
        platform::CloseDisplay();
        _GC_ = nullptr;
    }
    InitDriver();
    // Every opening is double-buffered (the back-buffer flag 2 is always added).
    _GC_ = platform::OpenDisplay(width, height, WindowedMode != 0 ? 0 : depth, hertz, flags | 2);
    TGlobalTimer::UpdateTiming();
    // The 2-then-3 pair makes the alpha blend apply to the new context whatever was cached.
    SetBlend(2);
    TImageSheet::SetReadyAll();
    SetBlend(3);
    return 0;
}

int32_t Stage2D::EnableCustomPoly(platform::TImage* image) { return UseCustomPoly(image); }

int32_t Stage2D::AngleIndex(double degrees) { return TableIndex(degrees * 10.0, ANGLEMAX); }

int32_t Stage2D::SetTransform(float angle, float scaleX, float scaleY)
{
    // Wraps the angle into 0..360 before indexing: -90 gives q = -0.25, floor -1, so a = 0.75 *
    // 360 = 270, table index 2700.
    double q = angle / 360.0;
    double a = (q - std::floor(q)) * 360.0;
    platform::TDrawState& gc = platform::DrawState();
    gc.rotation = static_cast<float>(a);
    gc.scaleX = scaleX;
    gc.scaleY = scaleY;
    int32_t k = AngleIndex(a);
    float s = _SIN_[k];
    float c = _COS_[k];
    // Rotation times scale; at angle 0 this is (scaleX, 0, 0, scaleY).
    platform::SetMatrix(c * scaleX, -s * scaleY, s * scaleX, c * scaleY);
    return 0;
}

int32_t Stage2D::UseTransform()
{
    // Copies the draw state's origin and axis vectors into the cache that every tiled and gridded
    // draw reads, so it must run after the transform or origin changes, or draws use the old
    // values.
    const platform::TDrawState& gc = platform::DrawState();
    _OX_ = gc.originX;
    _OY_ = gc.originY;
    _IX_ = gc.ix;
    _IY_ = gc.iy;
    _JX_ = gc.jx;
    _JY_ = gc.jy;
    return 0;
}

std::array<float, 8> Stage2D::VertexCoords(float x, float y, float w, float h)
{
    // Same corner order as SetQuad and the deformation cells.
    return {x, y, x + w, y, x + w, y + h, x, y + h};
}

int32_t Stage2D::SetTexturePos(float u, float v)
{
    // The shift that the tile draws add to every u and v.
    _SU_ = u;
    _SV_ = v;
    return 0;
}

int32_t Stage2D::Pow2Size(int32_t n) { return platform::Pow2Size(n); }
