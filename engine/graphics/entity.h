// tENTITY: a scene object that can sit on one of the ten layers and be drawn; its setters,
// layer membership and the draw sequence every drawable kind follows.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/graphics/thing.h"

class tLAYER;
class tENTITY;

using EntityRef = std::shared_ptr<tENTITY>;

class tENTITY : public tTHING {
public:
    // The layer whose list holds the entity, or null. Layers live for the whole run.
    tLAYER* _Layer = nullptr;

    static EntityRef New();

    int32_t Remove() override;

    virtual int32_t SetEntity(const tENTITY& source);
    virtual EntityRef Copy();
    virtual tENTITY* AttachToLayer(int32_t n);
    virtual int32_t Removed() const;
    virtual int32_t ImageRotation(float angle);
    virtual int32_t Rotation(float angle);
    virtual int32_t Turn(float delta);
    virtual int32_t Position(float x, float y, int32_t compensate = 0);
    virtual int32_t MoveTo(float dx, float dy, int32_t relative);
    virtual int32_t Scale(float sx, float sy = NOT_GIVEN);
    virtual int32_t Color(int32_t r, int32_t g = static_cast<int32_t>(NOT_GIVEN), int32_t b = static_cast<int32_t>(NOT_GIVEN));
    virtual int32_t RGB(const std::array<int32_t, 3>& colour);
    virtual int32_t Alpha(float alpha);
    virtual int32_t Blend(int32_t id);
    virtual int32_t Shadow(float alpha);
    virtual int32_t Frame(int32_t n);
    virtual int32_t GoFront();
    virtual int32_t GoBack();
    virtual int32_t Layer(int32_t index);

protected:
    // Steps 1 to 5 of every drawable's draw: visibility, alpha, colour, blend and transform.
    // Returns false when the entity is to be skipped.
    bool BeginDraw(float angle, bool useColour, bool rotateImage);
    // Makes a copy of this kind attach behind everything on this entity's layer.
    void AttachCopy(tENTITY& copy) const;

private:
    friend class tLAYER;
    // Leaves the present layer (if any) for the target, at its head (front 0) or tail.
    void JoinLayer(tLAYER* target, int32_t front);
    void DetachLink();
    std::weak_ptr<TLink<tENTITY>> _LayerLink;  // weak: the layer's list owns its links
};
