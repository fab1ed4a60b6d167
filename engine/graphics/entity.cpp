// Entity setters, layer membership and the shared draw preamble.
#include "engine/graphics/entity.h"

#include <algorithm>
#include <cstdlib>

#include "engine/graphics/layer.h"
#include "engine/graphics/stage2d.h"
#include "engine/platform/draw_state.h"

EntityRef tENTITY::New() { return Register(std::make_shared<tENTITY>()); }

void tENTITY::DetachLink()
{
    // The hold keeps this entity alive while its link is taken out of the layer's list, since that
    // removal may drop the last reference to it.
    const TObjectRef keep = KeepAlive();
    // The lock fails once the list has already freed the link; then only the weak pointer is
    // cleared.
    if (auto link = _LayerLink.lock()) link->Remove();
    _LayerLink.reset();
}

// Hides the entity, clears all its effects, leaves its layer and then LeaveThings, all under a
// local hold so the object survives until the steps finish.
int32_t tENTITY::Remove()
{
    const TObjectRef keep = KeepAlive();
    // Cleared first, so BeginDraw skips the entity from this point on.
    _Visible = 0;
    Fx_Clear("ALL");
    if (_Layer) {
        _Layer->Detach(*this);
        _Layer = nullptr;
    }
    LeaveThings();
    return 0;
}

// Copies the layer pointer only; the copy is not put in that layer's list here, which AttachCopy
// does.
int32_t tENTITY::SetEntity(const tENTITY& source)
{
    SetThing(source);
    _Layer = source._Layer;
    return 0;
}

void tENTITY::AttachCopy(tENTITY& copy) const
{
    copy.SetEntity(*this);
    // A copy of an entity on no layer goes to the current layer.
    if (!copy._Layer) copy._Layer = tLAYER::gLayerUsed;
    // The layer can still be null when no layer is current, and the copy then stays off every
    // list.
    if (copy._Layer) copy._Layer->Attach(copy, 0);
}

EntityRef tENTITY::Copy()
{
    EntityRef copy = New();
    AttachCopy(*copy);
    return copy;
}

void tENTITY::JoinLayer(tLAYER* target, int32_t front)
{
    const TObjectRef keep = KeepAlive();  // leaving the old layer may drop the last hold
    if (_Layer) _Layer->Detach(*this);
    _Layer = target;
    _Layer->Attach(*this, front);
}

tENTITY* tENTITY::AttachToLayer(int32_t n)
{
    // n 0 keeps the entity on its own layer (or the current one), any other n asks tLAYER::Get for
    // layer n; either way it goes to the head.
    JoinLayer(n == 0 ? (_Layer ? _Layer : tLAYER::gLayerUsed) : tLAYER::Get(n), 0);
    return this;
}

int32_t tENTITY::Removed() const { return _Layer == nullptr ? 1 : 0; }

int32_t tENTITY::ImageRotation(float angle)
{
    // Rot is the image's own rotation, applied only when BeginDraw is asked to rotate the image;
    // _Angle is separate.
    Rot = WrapAngle(angle);
    return 0;
}

int32_t tENTITY::Rotation(float angle)
{
    _Angle = WrapAngle(angle);
    return 0;
}

int32_t tENTITY::Turn(float delta)
{
    _Angle = WrapAngle(_Angle + delta);
    return 0;
}

int32_t tENTITY::Position(float x, float y, int32_t compensate)
{
    if (compensate == 0) {
        _X = x;
        _Y = y;
    } else {
        // With compensate the offset point lands on x, y: offset 5, 3 and Position(100, 100, 1)
        // give _X 95, _Y 97.
        _X = x - _OffsetX;
        _Y = y - _OffsetY;
    }
    UpdateDrawnPosition();
    return 0;
}

int32_t tENTITY::MoveTo(float dx, float dy, int32_t relative)
{
    // With relative set, dx and dy pass through GetRelative with the entity's angle before being
    // added.
    if (relative != 0) GetRelative(dx, dy, _Angle);
    _X += dx;
    _Y += dy;
    UpdateDrawnPosition();
    return 0;
}

int32_t tENTITY::Scale(float sx, float sy)
{
    _ScaleX = sx;
    // A missing sy makes the scale uniform.
    _ScaleY = sy == NOT_GIVEN ? sx : sy;
    return 0;
}

int32_t tENTITY::Color(int32_t r, int32_t g, int32_t b)
{
    constexpr int32_t notGiven = static_cast<int32_t>(NOT_GIVEN);
    // One argument is read as packed 0xRRGGBB, the top byte ignored: 0x336699 gives 51, 102, 153.
    if (g == notGiven && b == notGiven) {
        uint32_t packed = static_cast<uint32_t>(r);
        _RGB = MakeRGB((packed >> 16) & 255, (packed >> 8) & 255, packed & 255);
    } else {
        // Only the upper bound of 255 is applied to separate components.
        _RGB = MakeRGB(std::min(r, 255), std::min(g, 255), std::min(b, 255));
    }
    return 0;
}

int32_t tENTITY::RGB(const std::array<int32_t, 3>& colour)
{
    _RGB = MakeRGB(std::min(colour[0], 255), std::min(colour[1], 255), std::min(colour[2], 255));
    return 0;
}

int32_t tENTITY::Alpha(float alpha)
{
    _Alpha = alpha;
    return 0;
}

int32_t tENTITY::Blend(int32_t id)
{
    _Blend = id;
    return 0;
}

int32_t tENTITY::Shadow(float alpha)
{
    _Blend = 3;
    _RGB = MakeRGB(0, 0, 0);
    _Alpha = alpha;
    return 0;
}

int32_t tENTITY::Frame(int32_t n)
{
    // A count of 0 or less shows frame 0 rather than dividing by zero.
    int64_t magnitude = std::llabs(static_cast<int64_t>(n));
    // The sign is dropped before the wrap: n -7 with 5 frames gives frame 2.
    _Frame = _FrameCount > 0 ? static_cast<float>(magnitude % _FrameCount) : 0.0f;
    return 0;
}

int32_t tENTITY::GoFront()
{
    // GoFront passes front 1 and GoBack passes 0, so they put the entity at opposite ends of its
    // layer's list.
    JoinLayer(_Layer ? _Layer : tLAYER::gLayerUsed, 1);
    return 0;
}

int32_t tENTITY::GoBack()
{
    JoinLayer(_Layer ? _Layer : tLAYER::gLayerUsed, 0);
    return 0;
}

int32_t tENTITY::Layer(int32_t index)
{
    // The table index 0 to 9, not the layer number; out of range it is the layer error.
    JoinLayer(tLAYER::Get(index + 1), 0);
    return 0;
}

bool tENTITY::BeginDraw(float angle, bool useColour, bool rotateImage)
{
    // Tested in double: a float product of two tiny alphas would round to 0 and skip the draw.
    const double alpha = static_cast<double>(_Alpha) * tLAYER::gLayerAlpha;
    if (_Visible == 0 || alpha == 0.0) return false;
    // Recorded only for an entity that is actually going to draw.
    tLAYER::gEntityDrawn = this;
    platform::SetAlpha(static_cast<float>(alpha));
    if (useColour) platform::SetColor((*_RGB)[0], (*_RGB)[1], (*_RGB)[2]);
    Stage2D::SetBlend(_Blend);
    Stage2D::SetTransform(angle, _ScaleX, _ScaleY);
    if (rotateImage) platform::SetRotation(Rot);
    return true;
}
