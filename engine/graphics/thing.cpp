// Scene object defaults, copying, geometry helpers and THINGS membership.
#include "engine/graphics/thing.h"

#include <cmath>

#include "engine/graphics/stage2d.h"

RGBArray MakeRGB(int32_t r, int32_t g, int32_t b)
{
    return std::make_shared<std::array<int32_t, 3>>(std::array<int32_t, 3>{r, g, b});
}

// A new object starts with its own white colour array (255, 255, 255); SetThing later shares this
// array rather than copying its numbers.
tTHING::tTHING() : _RGB(MakeRGB(255, 255, 255)) {}

tTHING::~tTHING() = default;

// Register appends the object to THINGS before it is returned, so every object made here is
// already in the list.
std::shared_ptr<tTHING> tTHING::New() { return Register(std::make_shared<tTHING>()); }

// Applies nx = x*c - y*s, ny = x*s + y*c in place, with c and s read from Stage2D's _COS_ and
// _SIN_ tables at the index AngleIndex gives for the angle.
void tTHING::GetRelative(float& x, float& y, float angle)
{
    // Callers should pass a wrapped angle; one that is not still turns the right way.
    if (!(angle >= 0.0f && angle <= 360.0f)) angle = WrapAngle(angle);
    int32_t i = Stage2D::AngleIndex(static_cast<double>(angle));
    float c = Stage2D::_COS_[i];
    float s = Stage2D::_SIN_[i];
    float nx = x * c - y * s;
    float ny = x * s + y * c;
    x = nx;
    y = ny;
}

// Keeps the fractional part of angle/360, computed in double: -90 gives q = -0.25 and floor -1, so
// 0.75 * 360 = 270; 720 gives 0.
float tTHING::WrapAngle(float angle)
{
    double q = static_cast<double>(angle) / 360.0;
    return static_cast<float>((q - std::floor(q)) * 360.0);
}

// The effect list and THINGS membership are not copied. _RGB is a shared pointer, so both objects
// then share one colour array.
int32_t tTHING::SetThing(const tTHING& source)
{
    _Frame = source._Frame;
    _FrameCount = source._FrameCount;
    _Visible = source._Visible;
    _X = source._X;
    _Y = source._Y;
    _Xend = source._Xend;
    _Yend = source._Yend;
    _OffsetX = source._OffsetX;
    _OffsetY = source._OffsetY;
    _ScaleX = source._ScaleX;
    _ScaleY = source._ScaleY;
    _Angle = source._Angle;
    _Alpha = source._Alpha;
    Rot = source.Rot;
    _Blend = source._Blend;
    _RGB = source._RGB;
    return 0;
}

// Only takes the object out of THINGS; its effects and visibility are left as they were.
int32_t tTHING::Remove()
{
    LeaveThings();
    return 0;
}

int32_t tTHING::Show()
{
    _Visible = 1;
    return 0;
}

int32_t tTHING::Hide()
{
    _Visible = 0;
    return 0;
}

// Measured between the drawn positions (_Xend, _Yend), so it includes the offsets.
float tTHING::GetDistance(const tTHING& other) const
{
    double dx = static_cast<double>(other._Xend) - _Xend;
    double dy = static_cast<double>(other._Yend) - _Yend;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

double tTHING::GetDistanceTo(int32_t x, int32_t y) const
{
    double dx = static_cast<double>(x) - _Xend;
    double dy = static_cast<double>(y) - _Yend;
    return std::sqrt(dx * dx + dy * dy);
}

void tTHING::AddToThings()
{
    auto self = std::static_pointer_cast<tTHING>(shared_from_this());  // before leaving drops a hold
    LeaveThings();
    _ThingLink = THINGS.AddLast(std::move(self));
}

void tTHING::LeaveThings()
{
    // Removing the link may drop the last outside hold; keep stops the object being destroyed
    // while this member still runs.
    const TObjectRef keep = KeepAlive();
    if (auto link = _ThingLink.lock()) link->Remove();
    _ThingLink.reset();
}

bool tTHING::InThings() const
{
    // A live link alone is not enough; it must still be in THINGS.
    auto link = _ThingLink.lock();
    return link && link->InList(THINGS);
}
