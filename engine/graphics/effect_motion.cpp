// Motion effects: frame animation, velocity moves, snapping, facing and following an entity,
// wrap zones and spinning, and the offset effects shake, rumble, wave and orbit.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/graphics/effect_update.h"
#include "engine/graphics/entity.h"
#include "engine/graphics/numeric.h"
#include "engine/graphics/orbit.h"
#include "engine/graphics/stage2d.h"
#include "engine/platform/input.h"
#include "engine/platform/random.h"

namespace {

// Converts atan2's radians to degrees in -180..180.
double Atan2Deg(double y, double x) { return std::atan2(y, x) * 180.0 / std::numbers::pi; }

// The target of a snap, face or follow record. A removed target takes the record out of the list
// at once; a target nobody holds any more is gone and returns null.
std::shared_ptr<tENTITY> LiveTarget(const FxRun& r)
{
    std::shared_ptr<tENTITY> target = r.fx.Target();
    // A removed target is still returned while it lives, so the caller acts on it this frame
    // before the record is gone.
    if (!target || target->Removed() != 0) r.link.Remove();
    return target;
}

}  // namespace

// A zero modulus returns 0 rather than the NaN that fmod would give.
float Remainder(float x, float m) { return m != 0 ? std::fmod(x, m) : 0.0f; }

float ShorterTurn(float diff)
{
    // The difference is taken the short way round: 270 becomes -90 and -200 becomes 160.
    if (diff > 180) return diff - 360;
    if (diff < -180) return diff + 360;
    return diff;
}

void UpdateAnimation(const FxRun& r)
{
    tTHING& t = r.thing;
    const float count = static_cast<float>(t._FrameCount);
    if (r.a == 1) {
        t._Frame += r.b * r.dt;
        // NORMAL wraps to frame 0 past the end, and REVERSE wraps to the last frame below 0.
        if (t._Frame >= count) t._Frame = 0;
    } else if (r.a == 2) {
        t._Frame += r.b * r.dt;
        if (t._Frame < 0) t._Frame = count - 1;
    } else if (r.a == 3) {
        t._Frame += r.b * r.dt;
        if (t._Frame >= count) {
            // The direction flips in the stored record and the frame is pinned to the end. With 8
            // frames, 8.3 becomes 7 and b changes sign.
            r.fx.b = -r.b;
            t._Frame = count - 1;
        }
        if (t._Frame < 0) {
            r.fx.b = -r.b;
            t._Frame = 0;
        }
    }
}

void UpdateMove(const FxRun& r)
{
    tTHING& t = r.thing;
    float vx = r.a * r.dt, vy = r.b * r.dt;
    // The velocity is rotated by the object's angle minus the angle saved at creation; c is 0
    // outside relative mode 2.
    if (r.relative != 0) tTHING::GetRelative(vx, vy, tTHING::WrapAngle(t._Angle - r.c));
    t._X += vx;
    t._Y += vy;
}

void UpdateSnapMouse(const FxRun& r)
{
    r.thing._X = static_cast<float>(platform::MouseX()) + r.a;
    r.thing._Y = static_cast<float>(platform::MouseY()) + r.b;
}

void UpdateSnapObject(const FxRun& r)
{
    const std::shared_ptr<tENTITY> target = LiveTarget(r);
    if (!target) return;
    tTHING& t = r.thing;
    t._X = target->_Xend;
    t._Y = target->_Yend;
    if (r.relative & 1) t._Angle = target->_Angle;
    float ox = r.a, oy = r.b;
    if (r.relative & 2) tTHING::GetRelative(ox, oy, target->_Angle);
    t._X += ox;
    t._Y += oy;
    if (r.relative & 4) t._Angle = tTHING::WrapAngle(t._Angle + target->_Angle);
}

void UpdateFaceObject(const FxRun& r)
{
    const std::shared_ptr<tENTITY> target = LiveTarget(r);
    if (!target) return;
    tTHING& t = r.thing;
    // A target at the same y to the right gives atan2 = 0 and aim 90. A target directly at smaller
    // y gives -90 + 90 = 0.
    float aim = 90 + static_cast<float>(Atan2Deg(target->_Yend - t._Yend, target->_Xend - t._Xend));
    // The raw aim lies in -90..270. Adding 360 to negatives brings it into 0..360.
    if (aim < 0) aim += 360;
    if (r.a == 0) t.Rot = aim;
    else t.Rot = tTHING::WrapAngle(t.Rot + r.dt * ShorterTurn(aim - t.Rot) / r.a);
    t._Angle = t.Rot;
}

void UpdateFollowObject(const FxRun& r)
{
    const std::shared_ptr<tENTITY> target = LiveTarget(r);
    if (!target) return;
    tTHING& t = r.thing;
    const float gx = r.b + target->_Xend - t._Xend;
    const float gy = r.c + target->_Yend - t._Yend;
    // A lag of 0 is taken as 1 to avoid dividing by zero. Each frame then closes the share dt of
    // the gap.
    const float lag = r.a == 0 ? 1.0f : r.a;
    t._X += r.dt * gx / lag;
    t._Y += r.dt * gy / lag;
}

void UpdateShake(const FxRun& r)
{
    tTHING& t = r.thing;
    const float k = r.dt * r.a;
    const int32_t i = Stage2D::AngleIndex(r.b);
    t._OffsetX += Stage2D::_COS_[i] * k;
    t._OffsetY += Stage2D::_SIN_[i] * k;
    // Once the squared offset exceeds e, heading b is redrawn toward a random point within c on
    // each axis.
    if (t._OffsetX * t._OffsetX + t._OffsetY * t._OffsetY > r.e) {
        const double rx = platform::Rnd(-r.c, r.c);
        const double ry = platform::Rnd(-r.c, r.c);
        r.fx.b = tTHING::WrapAngle(static_cast<float>(Atan2Deg(ry - t._OffsetY, rx - t._OffsetX)));
    }
}

void UpdateRumble(const FxRun& r)
{
    tTHING& t = r.thing;
    t._OffsetX = static_cast<float>(platform::RndRange(TruncInt(-r.c), TruncInt(r.c)));
    t._OffsetY = static_cast<float>(platform::RndRange(TruncInt(-r.c), TruncInt(r.c)));
    // The amplitude falls by a per second and is clamped at 0, so the shaking stops rather than
    // changing sign.
    r.fx.c = std::max(0.0f, r.c - r.dt * r.a);
}

void UpdateWave(const FxRun& r)
{
    tTHING& t = r.thing;
    // The phases stay in 0..1, and b and d act as cycles per second.
    const float e = std::fmod(r.e + r.dt * r.b, 1.0f);
    const float f = std::fmod(r.f + r.dt * r.d, 1.0f);
    r.fx.e = e;
    r.fx.f = f;
    // The phase is scaled by 3600 into the table, so a phase of 0.25 reads index 900.
    t._OffsetX = Stage2D::_COS_[TableIndex(e * 3600.0, Stage2D::ANGLEMAX)] * r.a;
    t._OffsetY = Stage2D::_COS_[TableIndex(f * 3600.0, Stage2D::ANGLEMAX)] * r.c;
    if (r.relative != 0) tTHING::GetRelative(t._OffsetX, t._OffsetY, t._Angle);
}

void UpdateOrbit(const FxRun& r)
{
    tTHING& t = r.thing;
    // The angle advances by speed a per second and is written back, so the next frame continues
    // from it.
    const float angle = tTHING::WrapAngle(r.b + r.dt * r.a);
    r.fx.b = angle;
    const int32_t path = TruncInt(r.d);
    const int32_t i = Stage2D::AngleIndex(angle);
    t._OffsetX = ORBIT_FX::Cos(path, i) * r.c;
    t._OffsetY = ORBIT_FX::Sin(path, i) * r.c;
}

void UpdateRotate(const FxRun& r)
{
    const float angle = tTHING::WrapAngle(r.b + r.a * r.dt);
    r.fx.b = angle;
    r.thing._Angle = angle;
    r.thing.Rot = angle;
}

void UpdateWrapZone(const FxRun& r)
{
    tTHING& t = r.thing;
    // This folds x into [a, a + c). With a = 0 and c = 100, x = -10 gives fmod -10, then 90.
    t._X = Remainder(t._X - r.a, r.c);
    if (t._X < 0) t._X += r.c;
    t._X += r.a;
    t._Y = Remainder(t._Y - r.b, r.d);
    if (t._Y < 0) t._Y += r.d;
    t._Y += r.b;
}
