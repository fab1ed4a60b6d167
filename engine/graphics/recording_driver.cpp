// The recorders behind RECORDING_DRIVER's slots.
#include "engine/graphics/recording_driver.h"

#include "engine/platform/image.h"

namespace {

// Each recorder adds one to Calls, so Calls counts the slot calls since Reset. This one also
// stores the blend in Stage2D::_Blend_.
int32_t RecordBlend(int32_t blend)
{
    ++RECORDING_DRIVER::Calls;
    Stage2D::_Blend_ = blend;
    return 0;
}

int32_t RecordValidate(platform::TImageFrame*)
{
    ++RECORDING_DRIVER::Calls;
    // Binds counts texture validations only, apart from the other calls.
    ++RECORDING_DRIVER::Binds;
    return 0;
}

int32_t RecordSetUV(platform::TImageFrame* frame, const std::array<float, 4>& uv)
{
    ++RECORDING_DRIVER::Calls;
    // The rectangle is written into the frame itself, so a later GetUV on the same frame returns
    // it.
    frame->uv = uv;
    return 0;
}

std::array<float, 4> RecordGetUV(platform::TImageFrame* frame)
{
    ++RECORDING_DRIVER::Calls;
    return frame->uv;
}

int32_t RecordResetUV(platform::TImageFrame* frame)
{
    ++RECORDING_DRIVER::Calls;
    // Back to the whole texture, 0 to 1 in both directions.
    frame->uv = {0, 0, 1, 1};
    return 0;
}

// After UseTransform, sets Stage2D::_VT_ to the image rectangle moved back by its handle, with
// corners clockwise from the top-left. A 32 × 16 image with handle (16, 8) gives -16,-8 to 16,8. A
// null image leaves _VT_ as it was.
int32_t RecordUseCustomPoly(platform::TImage* image)
{
    ++RECORDING_DRIVER::Calls;
    Stage2D::UseTransform();
    if (image) {
        const float x = -image->handleX, y = -image->handleY, w = static_cast<float>(image->width), h = static_cast<float>(image->height);
        float* t = Stage2D::_VT_.data();
        t[0] = x, t[1] = y, t[2] = x + w, t[3] = y, t[4] = x + w, t[5] = y + h, t[6] = x, t[7] = y + h;
    }
    return 0;
}

int32_t RecordCall()
{
    ++RECORDING_DRIVER::Calls;
    return 0;
}

// Each corner of Stage2D::_VD_ is put through the matrix (_IX_, _IY_ / _JX_, _JY_) and then moved
// by (x, y). With the identity matrix, corner (-8, -8) drawn at (100, 50) is recorded as (92, 42).
int32_t RecordQuad(float uLeft, float vTop, float uRight, float vBottom, float x, float y)
{
    ++RECORDING_DRIVER::Calls;
    RECORDING_DRIVER::TQuad q{{uLeft, vTop, uRight, vBottom}, {}};
    const float* c = Stage2D::_VD_.data();
    for (int k = 0; k < 4; ++k) {
        q.corners[2 * k] = c[2 * k] * Stage2D::_IX_ + c[2 * k + 1] * Stage2D::_IY_ + x;
        q.corners[2 * k + 1] = c[2 * k] * Stage2D::_JX_ + c[2 * k + 1] * Stage2D::_JY_ + y;
    }
    RECORDING_DRIVER::Quads.push_back(q);
    return 0;
}

int32_t RecordPolyColor(std::span<const float>, std::span<const int32_t>)
{
    ++RECORDING_DRIVER::Calls;
    return 0;
}

}  // namespace

// DisableCustomPoly and the quad begin and end slots share RecordCall, which only counts.
void RECORDING_DRIVER::Install()
{
    SetBlend = RecordBlend;
    Validate = RecordValidate;
    SetUV = RecordSetUV;
    GetUV = RecordGetUV;
    ResetUV = RecordResetUV;
    UseCustomPoly = RecordUseCustomPoly;
    DisableCustomPoly = RecordCall;
    DrawQuadBegin = RecordCall;
    DrawQuad = RecordQuad;
    DrawQuadEnd = RecordCall;
    DrawPolyColor = RecordPolyColor;
}

void RECORDING_DRIVER::Reset()
{
    // Calls and Binds restart at 0 together with the quads, so each measurement starts from
    // nothing.
    Quads.clear();
    Calls = 0;
    Binds = 0;
}
