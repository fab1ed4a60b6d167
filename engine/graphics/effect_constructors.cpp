// The effect constructors of scene objects: each fills one record for its keyword, schedules it
// from its delay and duration, and hands it to the object's Fx_Add.
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/graphics/effect.h"
#include "engine/graphics/entity.h"
#include "engine/graphics/numeric.h"
#include "engine/graphics/thing.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"

namespace {

// Keyword, start and stop, then onto the object's list (front for first != 0).
FxRef Schedule(tTHING& thing, FxRef fx, std::string_view keyword, int32_t duration, int32_t delay, int32_t first = 0)
{
    // The assignment also refreshes the keyword id that the per-frame dispatch switches on.
    fx->mode = keyword;
    fx->start = fx->SetStart(delay);
    // SetStop reads start, so start must be set on the line before.
    fx->stop = fx->SetStop(duration);
    // first = 1 puts the record at the front of the object's list; 0 appends it.
    thing.Fx_Add(fx, first);
    return fx;
}

// a to d are generic parameters whose meaning depends on the keyword. e and f keep their zero
// defaults unless the caller sets them.
FxRef Record(float a = 0, float b = 0, float c = 0, float d = 0)
{
    auto fx = std::make_shared<tTHING_FX>();
    fx->a = a;
    fx->b = b;
    fx->c = c;
    fx->d = d;
    return fx;
}

FxRef WithTarget(const std::shared_ptr<tENTITY>& target, float a, float b, float c)
{
    FxRef fx = Record(a, b, c);
    // Only a weak reference is stored. Each frame the target is locked again, and the record
    // leaves the list once the target is removed or freed.
    fx->o.emplace_back(std::weak_ptr<tENTITY>(target));
    return fx;
}

// An eased record: the state with its targets and curves, and the step rate for the duration.
// A duration of 0 starts past the last step, so the first run lands on the target.
FxRef Eased(float x2, float y2, int32_t ex, int32_t ey, int32_t duration)
{
    auto ease = std::make_shared<EASING_FX>();
    ease->x2 = x2;
    ease->y2 = y2;
    ease->ex = ex;
    ease->ey = ey;
    // a holds the step rate, and each run adds dt * a to f.
    FxRef fx = Record(EASING_FX::StepRate(duration));
    // StepRate returns 0 here, so f would never advance. Starting past STEPS makes StepOf and
    // GetPos land on the targets at once.
    if (duration == 0) fx->f = EASING_FX::STEPS + 1;
    fx->o.emplace_back(std::move(ease));
    return fx;
}

FxRef Coloured(RGBList colours, float seconds)
{
    auto state = std::make_shared<COLOR_FX>();
    state->rbw = std::move(colours);
    FxRef fx = Record();
    // e is the time of one fade in seconds. UpdateColourFade adds dt / e to the phase each frame.
    fx->e = seconds;
    fx->o.emplace_back(std::move(state));
    return fx;
}

// Lag in tenths of a second, as seconds.
float LagSeconds(int32_t lag) { return static_cast<float>(lag) * 100.0f / 1000.0f; }

}  // namespace

FxRef tTHING::Fx_Animation(std::string_view mode, float fps, int32_t duration, int32_t delay)
{
    const std::string name = UpperName(mode);
    const float speed = std::fabs(fps);
    FxRef fx;
    // a selects the branch in UpdateAnimation and b is the signed frame rate. An fps of -12 with
    // NORMAL still plays forward at 12, because fabs drops the sign.
    if (name == "NORMAL") fx = Record(1, speed);
    else if (name == "REVERSE") fx = Record(2, -speed);
    else if (name == "PINGPONG") fx = Record(3, speed);
    else platform::RuntimeError("unknown animation mode");
    return Schedule(*this, fx, "ANIMATION", duration, delay);
}

FxRef tTHING::Fx_WrapZone(int32_t x, int32_t y, int32_t width, int32_t height, int32_t duration, int32_t delay)
{
    // a and b are the zone's corner and c and d its size. UpdateWrapZone folds the position into
    // that rectangle each frame.
    FxRef fx = Record(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width), static_cast<float>(height));
    return Schedule(*this, fx, "WRAPZONE", duration, delay);
}

FxRef tTHING::Fx_Move(float speedX, float speedY, int32_t relative, int32_t duration, int32_t delay)
{
    // For relative 2 the angle at creation goes into c. UpdateMove rotates the velocity by _Angle
    // - c, so only later turns change the heading. Other non-zero modes use c = 0 and follow the
    // full angle.
    FxRef fx = Record(speedX, speedY, relative == 2 ? _Angle : 0.0f);
    fx->relative = relative;
    return Schedule(*this, fx, "MOVE", duration, delay);
}

FxRef tTHING::Fx_SnapMouse(float offsetX, float offsetY, int32_t duration, int32_t delay)
{
    return Schedule(*this, Record(offsetX, offsetY), "SNAPMOUSE", duration, delay);
}

FxRef tTHING::Fx_SnapObject(const std::shared_ptr<tENTITY>& target, float offsetX, float offsetY, int32_t flags,
                            int32_t duration, int32_t delay)
{
    FxRef fx = WithTarget(target, offsetX, offsetY, 0);
    // UpdateSnapObject reads the flags as bits. 1 copies the target's angle, 2 rotates the offset
    // by it, and 4 adds it to the angle.
    fx->relative = flags;
    return Schedule(*this, fx, "SNAPOBJECT", duration, delay);
}

FxRef tTHING::Fx_FaceObject(const std::shared_ptr<tENTITY>& target, int32_t lag, int32_t duration, int32_t delay)
{
    // A lag of 5 tenths becomes 0.5 s. UpdateFaceObject divides each frame's turn by it, and 0
    // faces the target at once.
    return Schedule(*this, WithTarget(target, LagSeconds(lag), 0, 0), "FACEOBJECT", duration, delay);
}

FxRef tTHING::Fx_FollowObject(const std::shared_ptr<tENTITY>& target, float offsetX, float offsetY, int32_t lag,
                              int32_t duration, int32_t delay)
{
    // a is the lag in seconds, and b and c are the offset kept from the target.
    return Schedule(*this, WithTarget(target, LagSeconds(lag), offsetX, offsetY), "FOLLOWOBJECT", duration, delay);
}

FxRef tTHING::Fx_Orbit(float radius, float speed, int32_t path, int32_t startAngle, int32_t duration, int32_t delay)
{
    // The start angle is folded into 0..359: -450 % 360 is -90, and abs gives 90. The radius is
    // stored as a non-positive value in c, and the path goes in d.
    FxRef fx = Record(speed, static_cast<float>(std::abs(startAngle % 360)), -std::fabs(radius), static_cast<float>(path));
    return Schedule(*this, fx, "ORBIT", duration, delay);
}

FxRef tTHING::Fx_Rumble(float amplitude, int32_t duration, int32_t delay)
{
    // Without a positive duration there is nothing to spread the decay over: no decay.
    const float decay = duration > 0 ? static_cast<float>(TruncInt(1000.0 * amplitude / duration)) : 0.0f;
    return Schedule(*this, Record(decay, 0, std::fabs(amplitude)), "RUMBLE", duration, delay);
}

FxRef tTHING::Fx_Shake(float radius, float speed, int32_t duration, int32_t delay)
{
    // b is a random starting heading in whole degrees, which UpdateShake redraws as the offset
    // drifts.
    FxRef fx = Record(speed, static_cast<float>(platform::RndRange(1, 360)), std::fabs(radius));
    return Schedule(*this, fx, "SHAKE", duration, delay);
}

FxRef tTHING::Fx_Wave(float amplitudeX, float cyclesX, float amplitudeY, float cyclesY, int32_t relative,
                      int32_t duration, int32_t delay)
{
    FxRef fx = Record(amplitudeX, cyclesX, amplitudeY, cyclesY);
    fx->relative = relative;
    return Schedule(*this, fx, "WAVE", duration, delay);
}

FxRef tTHING::Fx_Rotate(float speed, int32_t duration, int32_t delay)
{
    return Schedule(*this, Record(speed, _Angle), "ROTATE", duration, delay);
}

FxRef tTHING::Fx_Scale(float baseX, float baseY, float peakX, float peakY, float halfPeriod, int32_t duration,
                       int32_t delay)
{
    // c and d hold the swing from base to peak. With base 1 and peak 2 the swing is 1, and a
    // weight of 1 reaches the peak.
    FxRef fx = Record(baseX, baseY, peakX - baseX, peakY - baseY);
    fx->e = halfPeriod / 1000.0f;
    return Schedule(*this, fx, "SCALE", duration, delay);
}

FxRef tTHING::Fx_Blink(int32_t visibleTime, int32_t hiddenTime, int32_t duration, int32_t delay)
{
    // The milliseconds become seconds, so they compare directly with the dt-based counter in
    // UpdateBlink.
    FxRef fx = Record(static_cast<float>(visibleTime) / 1000.0f, static_cast<float>(hiddenTime) / 1000.0f);
    return Schedule(*this, fx, "BLINK", duration, delay);
}

FxRef tTHING::Fx_SmoothBlink(float firstAlpha, float secondAlpha, float halfPeriod, int32_t duration, int32_t delay)
{
    FxRef fx = Record(firstAlpha, secondAlpha - firstAlpha);
    fx->e = halfPeriod / 1000.0f;
    return Schedule(*this, fx, "SMOOTHBLINK", duration, delay);
}

FxRef tTHING::Fx_AlphaFade(float target, int32_t duration, int32_t delay)
{
    // The -255 in a marks that the start alpha is not captured yet. The first run replaces it with
    // the current alpha and stores a rate in c that spans start to stop.
    FxRef fx = Record(-255, target, -255);
    fx->e = static_cast<float>(duration) / 1000.0f;
    return Schedule(*this, fx, "ALPHAFADE", duration, delay);
}

FxRef tTHING::Fx_ColorFade(const RGBArray& target, int32_t duration, int32_t delay)
{
    // A one-entry target list: the non-cycling fade stops on it and does not wrap.
    FxRef fx = Coloured(std::make_shared<std::vector<RGBArray>>(1, target), static_cast<float>(duration) / 1000.0f);
    return Schedule(*this, fx, "COLORFADE", duration, delay);
}

FxRef tTHING::Fx_ColorFade2(const RGBArray& target, int32_t duration, int32_t delay)
{
    // This builds and schedules a COLORFADE record, then renames it. The TFxMode assignment
    // refreshes the id, so the dispatch treats it as COLORFADE2.
    FxRef fx = Fx_ColorFade(target, duration, delay);
    fx->mode = "COLORFADE2";
    return fx;
}

FxRef tTHING::Fx_ChangeBlend(int32_t blend, int32_t delay)
{
    // A duration of 0 makes stop equal start, so the blend is applied once the delay has passed.
    return Schedule(*this, Record(static_cast<float>(blend)), "CHANGEBLEND", 0, delay);
}

FxRef tTHING::Fx_RainbowFade(const RGBList& colours, float msPerFade, int32_t duration, int32_t delay)
{
    // The colour list is not copied, so the caller and the record see the same entries.
    return Schedule(*this, Coloured(colours, msPerFade / 1000.0f), "RAINBOWFADE", duration, delay);
}

FxRef tTHING::Fx_MoveTo(float x, float y, int32_t curveX, int32_t curveY, int32_t duration, int32_t delay)
{
    return Schedule(*this, Eased(x, y, curveX, curveY, duration), "MOVETO", duration, delay);
}

FxRef tTHING::Fx_ScaleTo(float scaleX, float scaleY, int32_t curveX, int32_t curveY, int32_t duration, int32_t delay)
{
    return Schedule(*this, Eased(scaleX, scaleY, curveX, curveY, duration), "SCALETO", duration, delay);
}

FxRef tTHING::Fx_RotateTo(float angle, int32_t relative, int32_t curve, int32_t duration, int32_t delay)
{
    // UpdateRotateTo fixes the final angle from the object's angle at the first run. The relative
    // setting then decides whether angle is added to it or is the absolute target.
    FxRef fx = Eased(angle, 0, curve, 0, duration);
    fx->relative = relative;
    return Schedule(*this, fx, "ROTATETO", duration, delay);
}

FxRef tTHING::Fx_TurnTo(float angle, int32_t relative, int32_t curve, int32_t duration, int32_t delay)
{
    FxRef fx = Eased(angle, 0, curve, 0, duration);
    fx->relative = relative;
    return Schedule(*this, fx, "TURNTO", duration, delay);
}

FxRef tTHING::Fx_OffsetTo(float factor, int32_t curve, int32_t duration, int32_t delay)
{
    // The factor is eased from a start of 1, and UpdateOffsetTo multiplies both offsets by the
    // eased value each frame.
    return Schedule(*this, Eased(factor, 0, curve, 0, duration), "OFFSETTO", duration, delay);
}

// a = 0 selects removal in UpdateTimedAction. The record is put at the front of the list.
FxRef tTHING::Fx_AutoRemove(int32_t delay) { return Schedule(*this, Record(0), "AUTOREMOVE", 0, delay, 1); }

FxRef tTHING::Fx_AutoShow(int32_t delay) { return Schedule(*this, Record(1), "AUTOSHOW", 0, delay); }

FxRef tTHING::Fx_AutoHide(int32_t delay) { return Schedule(*this, Record(2), "AUTOHIDE", 0, delay); }

FxRef tTHING::Fx_AutoResume(int32_t delay, std::string_view keyword)
{
    FxRef fx = Record(3);
    // The keyword goes in o[0], where UpdateTimedAction reads it through Keyword() to resume
    // effects.
    fx->o.emplace_back(std::string(keyword));
    return Schedule(*this, fx, "AUTORESUME", 0, delay, 1);
}
