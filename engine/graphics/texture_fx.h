// TEXTURE_FX and DEFORM_FX: a tile's texture offset (scroll and wave) and the deformation grid of
// deformable sprites, tiles and texts (ripple and disturb), filled from the angle tables.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/platform/object.h"

class tTHING;
class tTHING_FX;

class TEXTURE_FX : public TObject {
public:
    float u = 0.0f;  // in texture widths
    float v = 0.0f;  // in texture heights

    virtual int32_t ToScroll(float du, float dv, float dt);
    virtual int32_t ToWave(float amplitude, float phase);

    static constexpr int32_t FXSCROLL = 1, FXWAVE = 2;
    // One frame of a scroll or wave record; false for a record of another kind.
    bool RunEffect(tTHING_FX& fx);
};

class DEFORM_FX : public TObject {
public:
    // deformx columns by deformy rows of cells; each cell holds eight floats: the (dx, dy) of its
    // corners top-left, top-right, bottom-right, bottom-left, in the picture's own axes.
    std::vector<float> deform;
    int32_t deformx = 0;
    int32_t deformy = 0;

    DEFORM_FX() { SetDeform(1, 1); }

    float* Cell(int32_t row, int32_t column) { return deform.data() + (static_cast<size_t>(row) * deformx + column) * 8; }
    const float* Cell(int32_t row, int32_t column) const
    {
        return deform.data() + (static_cast<size_t>(row) * deformx + column) * 8;
    }

    // An all-zero grid of the new size; counts below 1 count as 1.
    virtual DEFORM_FX& SetDeform(int32_t columns, int32_t rows);
    virtual int32_t ToRipple(float amplitude, float frequency, float phase);
    virtual int32_t ToDisturb(float amplitude, float frequency, float phase);

    static constexpr int32_t FXRIPPLE = 3, FXDISTURB = 4;
    // One frame of a ripple or disturb record (phase in fx.f, speed in fx.d); false for a record
    // of another kind.
    bool RunEffect(tTHING_FX& fx);

private:
    // Grid points of the disturb fill, kept between calls so a running effect allocates nothing.
    std::vector<float> points_;
};

// Table index of an angle in degrees, wrapped into one turn first (negative angles included).
int32_t TurnIndex(double degrees);

// Adds a "CUSTOM" record (a selects the motion) at the end of the thing's effects.
std::shared_ptr<tTHING_FX> AddCustomFx(tTHING& thing, int32_t a, float b, float c, float d, int32_t duration, int32_t delay);
