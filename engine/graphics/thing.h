// tTHING: the base of every scene object (layers, groups, entities): appearance and motion state,
// its running effects, and the global list THINGS of every live object in creation order.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/list.h"
#include "engine/platform/object.h"

class tTHING_FX;
class tTHING;

using ThingRef = std::shared_ptr<tTHING>;
using RGBArray = std::shared_ptr<std::array<int32_t, 3>>;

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

    // Effect list operations.
    virtual int32_t Fx_UpdateAll();
    virtual int32_t Fx_Pause(std::string_view name);
    virtual int32_t Fx_Resume(std::string_view name);
    virtual int32_t Fx_Clear(std::string_view name);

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
