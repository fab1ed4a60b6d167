// Angle tables and transform arithmetic of the renderer.
#include "engine/graphics/stage2d.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/graphics/numeric.h"
#include "engine/platform/draw_state.h"

namespace {

int32_t NoBlend(int32_t id)
{
    Stage2D::_Blend_ = id;
    return 0;
}

}  // namespace

void Stage2D::CreateTables()
{
    _SIN_.assign(ANGLEMAX + 1, 0.0f);
    _COS_.assign(ANGLEMAX + 1, 0.0f);
    _VT_.assign(8, 0.0f);
    _VD_.assign(8, 0.0f);
    if (!SetBlend) SetBlend = NoBlend;
}

void Stage2D::FillAngleTables()
{
    if (_SIN_.size() != ANGLEMAX + 1) CreateTables();
    for (int32_t i = 0; i <= ANGLEMAX; ++i) {
        double rad = i * 0.1 * std::numbers::pi / 180.0;
        _SIN_[i] = static_cast<float>(std::sin(rad));
        _COS_[i] = static_cast<float>(std::cos(rad));
    }
}

int32_t Stage2D::AngleIndex(double degrees) { return TableIndex(degrees * 10.0, ANGLEMAX); }

int32_t Stage2D::SetTransform(float angle, float scaleX, float scaleY)
{
    double q = angle / 360.0;
    double a = (q - std::floor(q)) * 360.0;
    platform::TDrawState& gc = platform::DrawState();
    gc.rotation = static_cast<float>(a);
    gc.scaleX = scaleX;
    gc.scaleY = scaleY;
    int32_t k = AngleIndex(a);
    float s = _SIN_[k];
    float c = _COS_[k];
    platform::SetMatrix(c * scaleX, -s * scaleY, s * scaleX, c * scaleY);
    return 0;
}

int32_t Stage2D::UseTransform()
{
    const platform::TDrawState& gc = platform::DrawState();
    _OX_ = gc.originX;
    _OY_ = gc.originY;
    _IX_ = gc.ix;
    _IY_ = gc.iy;
    _JX_ = gc.jx;
    _JY_ = gc.jy;
    return 0;
}

std::vector<float> Stage2D::VertexCoords(float x, float y, float w, float h)
{
    return {x, y, x + w, y, x + w, y + h, x, y + h};
}

int32_t Stage2D::SetTexturePos(float u, float v)
{
    _SU_ = u;
    _SV_ = v;
    return 0;
}

int32_t Stage2D::Pow2Size(int32_t n)
{
    int32_t p = 1;
    while (p < n && p < (1 << 30)) p *= 2;
    return p;
}
