// tTHING: the base of every scene object (layers, groups, entities): appearance and motion state,
// its running effects, and the global list THINGS of every live object in creation order.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/list.h"
#include "engine/platform/object.h"

class tTHING_FX;
enum class FxKeyword : uint8_t;
class tTHING;
class tENTITY;

using ThingRef = std::shared_ptr<tTHING>;
using RGBArray = std::shared_ptr<std::array<int32_t, 3>>;
using RGBList = std::shared_ptr<std::vector<RGBArray>>;
using FxRef = std::shared_ptr<tTHING_FX>;

RGBArray MakeRGB(int32_t r, int32_t g, int32_t b);

class tTHING : public TObject {
public:
    tTHING();
    ~tTHING() override;

    TList<tTHING_FX> _EffectList;
    int32_t _Blend = 3;
    int32_t _Visible = 1;
    float _Frame = 0;
    int32_t _FrameCount = 1;
    RGBArray _RGB;
    float _Alpha = 1.0f;
    float _OffsetX = 0, _OffsetY = 0;
    float _X = 0, _Y = 0;
    float _Xend = 0, _Yend = 0;
    float _ScaleX = 1.0f, _ScaleY = 1.0f;
    float _Angle = 0;
    float Rot = 0;

    // Every scene object not yet removed, in creation order.
    static inline TList<tTHING> THINGS;

    // A new plain scene object, appended to THINGS.
    static std::shared_ptr<tTHING> New();

    static void GetRelative(float& x, float& y, float angle);
    static float WrapAngle(float angle);

    virtual int32_t SetThing(const tTHING& source);
    virtual int32_t SetUV() { return 0; }
    virtual int32_t Draw() { return 0; }
    virtual int32_t Remove();
    virtual int32_t Show();
    virtual int32_t Hide();

    // Effect list operations. Names are upper-cased; "ALL" stands for every record.
    virtual int32_t Fx_UpdateCustom(tTHING_FX& fx);
    virtual int32_t Fx_UpdateAll();
    virtual int32_t Fx_Pause(std::string_view name);
    virtual int32_t Fx_Resume(std::string_view name);
    virtual int32_t Fx_Clear(std::string_view name);
    virtual int32_t Fx_Remove(const FxRef& fx);
    virtual FxRef Fx_Get(std::string_view name);
    // The first record of a known keyword, by its id: the per-frame tests ("is it growing in?")
    // compare no text.
    FxRef Fx_Find(FxKeyword id) const;
    virtual int32_t Fx_Add(const FxRef& fx, int32_t first);

    // Effect constructors: each builds one record, schedules it and hands it to Fx_Add. Times in
    // ms; the last two arguments are the duration (-1: never ends) and the delay.
    virtual FxRef Fx_Animation(std::string_view mode, float fps, int32_t duration, int32_t delay);
    virtual FxRef Fx_WrapZone(int32_t x, int32_t y, int32_t width, int32_t height, int32_t duration, int32_t delay);
    virtual FxRef Fx_Move(float speedX, float speedY, int32_t relative, int32_t duration, int32_t delay);
    virtual FxRef Fx_SnapMouse(float offsetX, float offsetY, int32_t duration, int32_t delay);
    virtual FxRef Fx_SnapObject(const std::shared_ptr<tENTITY>& target, float offsetX, float offsetY, int32_t flags,
                                int32_t duration, int32_t delay);
    // lag in tenths of a second.
    virtual FxRef Fx_FaceObject(const std::shared_ptr<tENTITY>& target, int32_t lag, int32_t duration, int32_t delay);
    virtual FxRef Fx_FollowObject(const std::shared_ptr<tENTITY>& target, float offsetX, float offsetY, int32_t lag,
                                  int32_t duration, int32_t delay);
    virtual FxRef Fx_Orbit(float radius, float speed, int32_t path, int32_t startAngle, int32_t duration, int32_t delay);
    virtual FxRef Fx_Rumble(float amplitude, int32_t duration, int32_t delay);
    virtual FxRef Fx_Shake(float radius, float speed, int32_t duration, int32_t delay);
    virtual FxRef Fx_Wave(float amplitudeX, float cyclesX, float amplitudeY, float cyclesY, int32_t relative,
                          int32_t duration, int32_t delay);
    virtual FxRef Fx_Rotate(float speed, int32_t duration, int32_t delay);
    virtual FxRef Fx_Scale(float baseX, float baseY, float peakX, float peakY, float halfPeriod, int32_t duration,
                           int32_t delay);
    virtual FxRef Fx_Blink(int32_t visibleTime, int32_t hiddenTime, int32_t duration, int32_t delay);
    virtual FxRef Fx_SmoothBlink(float firstAlpha, float secondAlpha, float halfPeriod, int32_t duration, int32_t delay);
    virtual FxRef Fx_AlphaFade(float target, int32_t duration, int32_t delay);
    virtual FxRef Fx_ColorFade(const RGBArray& target, int32_t duration, int32_t delay);
    virtual FxRef Fx_ColorFade2(const RGBArray& target, int32_t duration, int32_t delay);
    virtual FxRef Fx_ChangeBlend(int32_t blend, int32_t delay);
    virtual FxRef Fx_RainbowFade(const RGBList& colours, float msPerFade, int32_t duration, int32_t delay);
    virtual FxRef Fx_MoveTo(float x, float y, int32_t curveX, int32_t curveY, int32_t duration, int32_t delay);
    virtual FxRef Fx_ScaleTo(float scaleX, float scaleY, int32_t curveX, int32_t curveY, int32_t duration, int32_t delay);
    virtual FxRef Fx_RotateTo(float angle, int32_t relative, int32_t curve, int32_t duration, int32_t delay);
    virtual FxRef Fx_TurnTo(float angle, int32_t relative, int32_t curve, int32_t duration, int32_t delay);
    virtual FxRef Fx_OffsetTo(float factor, int32_t curve, int32_t duration, int32_t delay);
    virtual FxRef Fx_AutoRemove(int32_t delay);
    virtual FxRef Fx_AutoShow(int32_t delay);
    virtual FxRef Fx_AutoHide(int32_t delay);
    virtual FxRef Fx_AutoResume(int32_t delay, std::string_view keyword);

    float GetDistance(const tTHING& other) const;
    double GetDistanceTo(int32_t x, int32_t y) const;

    // Appends the object to THINGS (again): its effects run from the next frame, last in order.
    void AddToThings();
    bool InThings() const;
    // Takes the object out of THINGS in O(1); harmless when it is not there.
    void LeaveThings();

    // Keeps _Xend/_Yend equal to position plus offset.
    void UpdateDrawnPosition()
    {
        _Xend = _X + _OffsetX;
        _Yend = _Y + _OffsetY;
    }

    // A hold on the object for the length of a member that may drop its last outside hold (the
    // layer's and THINGS'), so callers may reach it through a plain pointer. Null for an object no
    // shared pointer owns.
    TObjectRef KeepAlive() { return weak_from_this().lock(); }

    // Finishes New for any kind: appends the freshly made object to THINGS.
    template <class T>
    static std::shared_ptr<T> Register(std::shared_ptr<T> thing)
    {
        thing->AddToThings();
        return thing;
    }

private:
    std::weak_ptr<TLink<tTHING>> _ThingLink;  // weak: the list owns its links
};
