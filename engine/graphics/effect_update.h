// The per-frame handlers of the effect keywords, one per keyword family; the walk in
// tTHING::Fx_UpdateAll picks them by the record's keyword id.
#pragma once

#include <cstdint>

#include "engine/graphics/effect.h"
#include "engine/graphics/thing.h"

// One due record's turn: its object, the stored record (for the fields a handler writes back),
// copies of its values taken when the turn came, and the frame's time.
struct FxRun {
    tTHING& thing;
    tTHING_FX& fx;
    TLink<tTHING_FX>& link;
    int32_t relative;
    float a, b, c, d, e, f;
    int32_t stop;  // as it stood when the turn came
    int32_t now;
    float dt;
    TObjectRef& hold;  // set by a handler about to remove the object: the walk goes on after it
};

void UpdateAnimation(const FxRun& r);
void UpdateMove(const FxRun& r);
void UpdateSnapMouse(const FxRun& r);
void UpdateSnapObject(const FxRun& r);
void UpdateFaceObject(const FxRun& r);
void UpdateFollowObject(const FxRun& r);
void UpdateShake(const FxRun& r);
void UpdateRumble(const FxRun& r);
void UpdateWave(const FxRun& r);
void UpdateOrbit(const FxRun& r);
void UpdateRotate(const FxRun& r);
void UpdateWrapZone(const FxRun& r);

void UpdateScale(const FxRun& r);
void UpdateSmoothBlink(const FxRun& r);
void UpdateBlink(const FxRun& r);
void UpdateAlphaFade(const FxRun& r);
void UpdateColourFade(const FxRun& r, bool cycle);
void UpdateChangeBlend(const FxRun& r);
// The timed remove, show, hide and resume; false when the object was removed and the walk ends.
bool UpdateTimedAction(const FxRun& r);
void UpdateMoveTo(const FxRun& r);
void UpdateScaleTo(const FxRun& r);
void UpdateOffsetTo(const FxRun& r);
void UpdateRotateTo(const FxRun& r, float& angle);

// Remainder whose sign follows the dividend; a modulus of 0 gives 0 instead of NaN.
float Remainder(float x, float m);
// A signed gap in degrees brought into -180..180, so a turn takes the shorter direction.
float ShorterTurn(float diff);
