// Bilinear scaling of pixmaps, channel by channel, sampling at pixel centres.
#include <algorithm>
#include <cmath>

#include "engine/platform/pixmap.h"

namespace {

// The two neighbouring source indices and the weight t given to i1.
struct Sample {
    int32_t i0, i1;
    double t;
};

// Where destination pixel d falls between two source pixels of a row or column.
Sample SampleAt(int32_t d, int32_t dstSize, int32_t srcSize)
{
    // Maps destination pixel centres onto the source grid and clamps at the edges, so border
    // pixels repeat instead of blending with outside values. Scaling 2 pixels to 4: d = 0 gives
    // -0.25, clamped to 0; d = 1 gives 0.25, so i0 = 0, i1 = 1, t = 0.25.
    double s = (d + 0.5) * srcSize / dstSize - 0.5;
    s = std::clamp(s, 0.0, static_cast<double>(srcSize - 1));
    int32_t i0 = static_cast<int32_t>(std::floor(s));
    return {i0, std::min(i0 + 1, srcSize - 1), s - i0};
}

uint32_t Lerp(uint32_t a, uint32_t b, double t)
{
    uint32_t out = 0;
    // Interpolates each 8-bit lane of an 0xAARRGGBB value separately, alpha included, rounding to
    // the nearest value.
    for (int shift = 0; shift < 32; shift += 8) {
        double ca = (a >> shift) & 255, cb = (b >> shift) & 255;
        out |= static_cast<uint32_t>(std::lround(ca + (cb - ca) * t)) << shift;
    }
    return out;
}

}  // namespace

PixmapRef TPixmap::Resize(int32_t w, int32_t h) const
{
    PixmapRef out = Create(w, h, format);
    // An empty source leaves the zero-filled result and keeps SampleAt from clamping to a negative
    // upper bound; a zero-sized destination simply skips the loops.
    if (width <= 0 || height <= 0) return out;
    for (int32_t y = 0; y < out->height; ++y) {
        Sample sy = SampleAt(y, out->height, height);
        for (int32_t x = 0; x < out->width; ++x) {
            Sample sx = SampleAt(x, out->width, width);
            uint32_t top = Lerp(ReadPixel(sx.i0, sy.i0), ReadPixel(sx.i1, sy.i0), sx.t);
            uint32_t bottom = Lerp(ReadPixel(sx.i0, sy.i1), ReadPixel(sx.i1, sy.i1), sx.t);
            out->WritePixel(x, y, Lerp(top, bottom, sy.t));
        }
    }
    return out;
}
