// Shape geometry from keywords, vertex colouring of StageShape, copies and the shape draw.
#include "engine/graphics/shape.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

#include "engine/graphics/layer.h"
#include "engine/graphics/stage2d.h"
#include "engine/platform/draw.h"
#include "engine/platform/draw_state.h"
#include "engine/platform/log.h"

namespace {

// Every vertex of a new StageShape starts with this colour, so TintColor then gives exactly the
// entity colour and the drawing alpha.
constexpr int32_t kOpaqueWhite = -1;  // 0xFFFFFFFF

// Keywords are compared in upper case, so "star" and "Star" both build a star, while _Type keeps
// the caller's spelling.
std::string Upper(std::string_view text)
{
    std::string s(text);
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// For example, 6.9 gives 6 points and -3 gives -3, which fails every minimum count.
int32_t Count(float third)
{
    // Truncated toward zero; NaN and huge values count as none.
    return std::isfinite(third) && std::fabs(third) < 1e6f ? static_cast<int32_t>(third) : 0;
}

double SinDeg(double degrees) { return std::sin(degrees * std::numbers::pi / 180.0); }
double CosDeg(double degrees) { return std::cos(degrees * std::numbers::pi / 180.0); }

// Appends (0, -radius) turned clockwise by angle degrees.
void PushTurned(std::vector<float>& poly, float radius, float angle)
{
    // At angle 0 the point lies straight above the centre at distance radius. GetRelative turns x
    // and y in place before they are appended.
    float x = 0, y = -radius;
    tTHING::GetRelative(x, y, angle);
    poly.push_back(x);
    poly.push_back(y);
}

// A quad of a ring: outer start, outer end, inner end, inner start.
std::vector<float> RingQuad(float outerStart, float innerStart, float startAngle, float outerEnd, float innerEnd,
                            float endAngle)
{
    std::vector<float> quad;
    quad.reserve(8);
    PushTurned(quad, outerStart, startAngle);
    PushTurned(quad, outerEnd, endAngle);
    PushTurned(quad, innerEnd, endAngle);
    PushTurned(quad, innerStart, startAngle);
    return quad;
}

// step is half the angle between tips. Even vertices lie at r and odd ones at r / 2, so n = 5
// gives a step of 36° and 10 outline points.
PolyArray Star(float r, float t, int32_t n)
{
    const float step = 360.0f / n / 2;
    const int32_t points = 2 * n;
    PolyArray polys;
    float angle = 0;
    if (t == 0) {
        // The filled star is one fan polygon: the centre, then 2n + 1 outline points, the last of
        // them back at the first tip's angle to close the outline.
        std::vector<float> poly{0, 0};
        for (int32_t k = 0; k <= points; ++k) {
            PushTurned(poly, k % 2 == 0 ? r : r * 0.5f, angle);
            angle += step;
        }
        polys.push_back(std::move(poly));
        return polys;
    }
    // Radial inset giving a border of perpendicular width t along edges from radius r to r / 2.
    const double d = t / SinDeg(std::atan(SinDeg(step) / (2 - CosDeg(step))) * 180.0 / std::numbers::pi);
    auto radius = [&](int32_t k) { return k % 2 == 0 ? r : r * 0.5f; };
    // The insets are truncated to whole units: d at the tips and d / 2 at the inner corners.
    auto inset = [&](int32_t k) { return static_cast<float>(std::trunc(k % 2 == 0 ? d : d / 2)); };
    for (int32_t i = 0; i < points; ++i) {
        const float start = angle;
        angle += step;
        // The last quad ends at exactly 0° instead of the summed angle, so it meets the first quad
        // even when float drift leaves the sum short of 360.
        if (i == points - 1) angle = 0;
        polys.push_back(RingQuad(radius(i), radius(i) - inset(i), start, radius(i + 1), radius(i + 1) - inset(i + 1), angle));
    }
    return polys;
}

PolyArray Circle(float r, float t, int32_t n)
{
    // Each segment spans 360 / n degrees, so n = 12 gives 30° per segment.
    const float step = 360.0f / n;
    PolyArray polys;
    float angle = 0;
    if (t == 0) {
        std::vector<float> poly{0, 0};
        for (int32_t i = 0; i <= n; ++i) {
            // The closing rim point uses angle 0 itself, so it falls exactly on the first point.
            PushTurned(poly, r, i == n ? 0 : angle);
            angle += step;
        }
        polys.push_back(std::move(poly));
        return polys;
    }
    // With a border t, each segment is a ring quad running from radius r inward to r - t.
    for (int32_t i = 0; i < n; ++i) {
        const float start = angle;
        angle += step;
        if (i == n - 1) angle = 0;
        polys.push_back(RingQuad(r, r - t, start, r, r - t, angle));
    }
    return polys;
}

PolyArray DotRing(float r, float t, int32_t n)
{
    // Dots take every other half step. With n = 4, each dot spans 45° and is followed by a 45°
    // gap.
    const float step = 360.0f / n / 2;
    // A border of 0 makes the inner radius r - t equal 0, so each dot reaches the centre as a pie
    // slice.
    if (t == 0) t = r;
    PolyArray polys;
    float angle = 0;
    for (int32_t i = 0; i < n; ++i) {
        const float start = angle;
        angle += step;
        polys.push_back(RingQuad(r, r - t, start, r, r - t, angle));
        angle += step;
    }
    return polys;
}

// Sizes and the border are taken by magnitude and centred on the origin, so width 100 runs from x
// = -50 to 50.
PolyArray Rectangle(float width, float height, float border, const std::vector<int32_t>& offsets)
{
    const float hw = std::fabs(width) * 0.5f, hh = std::fabs(height) * 0.5f, b = std::fabs(border);
    const float iw = hw - b, ih = hh - b;
    // With a border, four quads frame the rectangle (top, right, bottom, left), their inner edge b
    // inside the outer one, and the offsets are ignored.
    if (b != 0) {
        return {{-hw, -hh, hw, -hh, iw, -ih, -iw, -ih},
                {iw, ih, hw, hh, hw, -hh, iw, -ih},
                {-iw, ih, iw, ih, hw, hh, -hw, hh},
                {-iw, -ih, -iw, ih, -hw, hh, -hw, -hh}};
    }
    // Missing offsets count as zero, so a short list cannot read past its end.
    auto o = [&](size_t i) { return i < offsets.size() ? static_cast<float>(offsets[i]) : 0.0f; };
    // Without a border there is one quad, whose top-left, top-right, bottom-right and bottom-left
    // corners each move by their own pair of offsets.
    return {{-hw + o(0), -hh + o(1), hw + o(2), -hh + o(3), hw + o(4), hh + o(5), -hw + o(6), hh + o(7)}};
}

}  // namespace

void tShapeClass::LoadPoly(const ShapeSource& source, float first, float second, float third,
                           const std::vector<int32_t>& offsets)
{
    // Ready-made polygons are shared rather than copied, and _Type is left as it was.
    if (source.polys && !source.polys->empty()) {
        _Polys = source.polys;
        return;
    }
    _Type = source.keyword;
    const std::string keyword = Upper(_Type);
    // Radius and border are taken by magnitude here. RECTANGLE gets the raw values instead,
    // because Rectangle takes magnitudes itself and uses third as its border.
    const float r = std::fabs(first), t = std::fabs(second);
    const int32_t n = Count(third);
    if (keyword == "STAR") {
        // Below the minimum count, _Polys keeps whatever geometry it held before.
        if (n >= 3) _Polys = std::make_shared<PolyArray>(Star(r, t, n));
    } else if (keyword == "CIRCLE") {
        if (n >= 3) _Polys = std::make_shared<PolyArray>(Circle(r, t, n));
    } else if (keyword == "DOTRING") {
        if (n >= 2) _Polys = std::make_shared<PolyArray>(DotRing(r, t, n));
    } else if (keyword == "RECTANGLE") {
        _Polys = std::make_shared<PolyArray>(Rectangle(first, second, third, offsets));
    } else {
        platform::RuntimeError(" Shape -" + _Type + "- Can't be Loaded.");
    }
}

// The geometry goes by pointer, so copies share one PolyArray. A later LoadPoly on either one
// replaces only its own pointer.
void tShapeClass::ShareInto(tShapeClass& copy) const
{
    copy._Type = _Type;
    copy._Polys = _Polys;
    AttachCopy(copy);
}

std::shared_ptr<Shape> Shape::Load(const ShapeSource& source, float first, float second, float third,
                                   const std::vector<int32_t>& offsets)
{
    auto shape = Register(std::make_shared<Shape>());
    shape->LoadPoly(source, first, second, third, offsets);
    return shape;
}

EntityRef Shape::Copy()
{
    auto copy = Register(std::make_shared<Shape>());
    ShareInto(*copy);
    return copy;
}

Shape* Shape::AttachToLayer(int32_t n)
{
    // Returns this as a Shape so that calls can be chained.
    tENTITY::AttachToLayer(n);
    return this;
}

std::shared_ptr<StageShape> StageShape::Load(const ShapeSource& source, float first, float second, float third)
{
    auto shape = Register(std::make_shared<StageShape>());
    shape->LoadPoly(source, first, second, third);
    auto colors = std::make_shared<ColorArray>();
    // One opaque-white colour for each vertex of each polygon, so a polygon of 8 floats gets 4
    // colours.
    for (const auto& poly : *shape->_Polys) colors->emplace_back(poly.size() / 2, kOpaqueWhite);
    shape->_Colors = colors;
    return shape;
}

std::shared_ptr<StageShape> StageShape::LoadGradient(float width, float height, int32_t c1, int32_t c2)
{
    // Without a border the rectangle is a single quad, so SetGradient finds its four corners.
    auto shape = Load("RECTANGLE", width, height, 0);
    shape->SetGradient(c1, c2);
    return shape;
}

std::shared_ptr<StageShape> StageShape::LoadRadial(float radius, int32_t segments, int32_t centre, int32_t e1,
                                                   int32_t e2, int32_t e3)
{
    auto shape = Load("CIRCLE", radius, 0, static_cast<float>(segments));
    // Fewer than three segments make no circle: nothing to colour.
    if (shape->_Colors->empty()) return shape;
    // Only the marker itself means "not given": as a float it would swallow its neighbours too.
    auto given = [](int32_t c) { return c != static_cast<int32_t>(NOT_GIVEN); };
    // The rim list is [e1] when only e1 is given, [e1, e2] with two, [e1, e2, e3] with all three,
    // and [centre] when e1 is missing, which makes a single-colour fill. e2 counts only with e1,
    // and e3 only with both.
    std::vector<int32_t> rim{given(e1) ? e1 : centre};
    if (given(e1) && given(e2)) {
        rim.push_back(e2);
        if (given(e3)) rim.push_back(e3);
    }
    std::vector<int32_t>& colors = shape->_Colors->front();
    // Vertex 0 is the centre of the fan, and rim vertex v takes rim[(v - 1) mod size]. With two
    // rim colours and 12 segments, the 13 rim points alternate e1, e2 and end on e1 at the closing
    // point, which lies on the first.
    colors[0] = centre;
    for (size_t v = 1; v < colors.size(); ++v) colors[v] = rim[(v - 1) % rim.size()];
    return shape;
}

int32_t StageShape::SetGradient(int32_t c1, int32_t c2)
{
    // A first polygon of fewer than four vertices has no corners to colour.
    if (_Colors->empty() || _Colors->front().size() < 4) return 0;
    // Rectangle lists its corners as top-left, top-right, bottom-right, bottom-left, so c1 colours
    // the top pair and c2 the bottom pair.
    std::vector<int32_t>& colors = _Colors->front();
    colors[0] = c1;
    colors[1] = c1;
    colors[2] = c2;
    colors[3] = c2;
    return 0;
}

EntityRef StageShape::Copy()
{
    auto copy = Register(std::make_shared<StageShape>());
    // The colour list is shared like the geometry, so SetGradient on the copy also recolours the
    // source.
    copy->_Colors = _Colors;
    ShareInto(*copy);
    return copy;
}

StageShape* StageShape::AttachToLayer(int32_t n)
{
    tENTITY::AttachToLayer(n);
    return this;
}

int32_t TintColor(int32_t argb, const std::array<int32_t, 3>& rgb, float alpha)
{
    const uint32_t c = static_cast<uint32_t>(argb);
    // Each channel is kept within a byte, so an out-of-range tint cannot spill into its neighbour.
    auto channel = [](uint32_t value, float factor) {
        return static_cast<uint32_t>(std::clamp(static_cast<float>(value) * factor, 0.0f, 255.0f));
    };
    // Example: vertex 0xFF808080 with rgb (255, 0, 128) and alpha 0.5 gives alpha 127, red 128,
    // green 0 and blue 64.
    const uint32_t a = channel(c >> 24, alpha);
    const uint32_t r = channel((c >> 16) & 255, rgb[0] / 255.0f);
    const uint32_t g = channel((c >> 8) & 255, rgb[1] / 255.0f);
    const uint32_t b = channel(c & 255, rgb[2] / 255.0f);
    return static_cast<int32_t>((a << 24) | (r << 16) | (g << 8) | b);
}

int32_t tShapeClass::Draw()
{
    // The origin is saved first and restored afterwards, so the shape's offset (the layer position
    // plus _Xend, _Yend) does not carry over into later draws.
    const platform::TDrawState& gc = platform::DrawState();
    const float ox = gc.originX, oy = gc.originY;
    // Shapes turn by their image rotation; the colour is left to each kind.
    if (!BeginDraw(Rot, false, false)) return 0;
    platform::SetOrigin(tLAYER::gLayerX + _Xend, tLAYER::gLayerY + _Yend);
    DrawMe();
    platform::SetOrigin(ox, oy);
    return 0;
}

int32_t Shape::DrawMe()
{
    // Shape fills every polygon in the single entity colour; it sets no alpha here.
    platform::SetColor((*_RGB)[0], (*_RGB)[1], (*_RGB)[2]);
    for (const auto& poly : *_Polys) platform::DrawPoly(poly);
    return 0;
}

int32_t StageShape::DrawMe()
{
    // Reused between draws, so a frame allocates nothing once the largest polygon has been seen.
    static std::vector<int32_t> tinted;
    // The entity alpha is scaled by the alpha of the layer being drawn.
    const float alpha = _Alpha * tLAYER::gLayerAlpha;
    Stage2D::EnableCustomPoly(nullptr);
    // count is the shorter of the two lists, so a polygon without a colour list is skipped and
    // neither list is read past its end.
    const size_t count = std::min(_Polys->size(), _Colors->size());
    for (size_t j = 0; j < count; ++j) {
        const std::vector<int32_t>& colours = (*_Colors)[j];
        tinted.resize(colours.size());
        for (size_t v = 0; v < colours.size(); ++v) tinted[v] = TintColor(colours[v], *_RGB, alpha);
        Stage2D::DrawPolyColor((*_Polys)[j], tinted);
    }
    Stage2D::DisableCustomPoly();
    return 0;
}
