// Pixmap shift, paste with blending, recolouring and horizontal motion blur.
#include "engine/graphics/pixmap_utils.h"

#include <algorithm>
#include <vector>

PixmapRef ShiftPixmap(const TPixmap& pixmap, int32_t dx)
{
    const int32_t w = pixmap.width;
    auto result = TPixmap::Create(w, pixmap.height, pixmap.format);
    // A zero width returns the empty copy before the modulo, which would otherwise divide by zero.
    if (w == 0) return result;
    // Taken modulo the width, so shifts beyond it wrap instead of reading outside the rows.
    const int32_t right = ((dx % w) + w) % w;
    const size_t bpp = BytesPerPixel(pixmap.format);
    const size_t kept = static_cast<size_t>(w - right) * bpp, wrapped = static_cast<size_t>(right) * bpp;
    for (int32_t y = 0; y < pixmap.height; ++y) {
        const uint8_t* src = pixmap.Row(y);
        uint8_t* dst = result->Row(y);
        std::copy_n(src, kept, dst + wrapped);
        std::copy_n(src + kept, wrapped, dst);
    }
    return result;
}

// A source alpha of 0 leaves the destination unchanged. Otherwise each channel is weighted by a
// and 255 - a, then shifted right by 8, so even a = 255 gives 255 × 255 >> 8 = 254 for a white
// channel.
uint32_t BlendPixel(uint32_t src, uint32_t dst)
{
    const uint32_t a = src >> 24;
    if (a == 0) return dst;
    auto mix = [a](uint32_t d, uint32_t s) { return ((d & 255) * (255 - a) + (s & 255) * a) >> 8; };
    // A paste never lowers alpha: the larger of the two alphas is kept.
    const uint32_t alpha = std::max(a, dst >> 24);
    return (alpha << 24) | (mix(dst >> 16, src >> 16) << 16) | (mix(dst >> 8, src >> 8) << 8) | mix(dst, src);
}

PixmapRef PastePixmap(const TPixmap& source, int32_t x, int32_t y, const PixmapRef& destination, int32_t blend)
{
    // A null destination is handed back unchanged.
    if (!destination) return destination;
    TPixmap& dst = *destination;
    // c0..c1 and r0..r1 are the source columns and rows that land inside the destination. For
    // example, x = -4 skips the first four columns, and a source wider than dst.width - x stops at
    // the right edge.
    const int32_t c0 = std::max(0, -x), r0 = std::max(0, -y);
    const int32_t c1 = std::min(source.width, dst.width - x), r1 = std::min(source.height, dst.height - y);
    for (int32_t r = r0; r < r1; ++r)
        for (int32_t c = c0; c < c1; ++c) {
            const uint32_t s = source.ReadPixel(c, r);
            dst.WritePixel(x + c, y + r, blend == 0 ? s : BlendPixel(s, dst.ReadPixel(x + c, y + r)));
        }
    return destination;
}

PixmapRef Coloring(const TPixmap& pixmap, int32_t rgb)
{
    auto result = TPixmap::Create(pixmap.width, pixmap.height, pixmap.format);
    // Only the low 24 bits of rgb count; the alpha comes from each source pixel.
    const uint32_t colour = static_cast<uint32_t>(rgb) & 0xFFFFFF;
    for (int32_t y = 0; y < pixmap.height; ++y)
        for (int32_t x = 0; x < pixmap.width; ++x)
            result->WritePixel(x, y, (pixmap.ReadPixel(x, y) & 0xFF000000u) | colour);
    return result;
}

PixmapRef MotionBlurX(const TPixmap& pixmap, int32_t radius)
{
    // A negative radius counts as 0, which gives a window of one: each pixel with nonzero alpha is
    // copied unchanged into an RGBA copy of the same width.
    const int32_t r = std::max(radius, 0);
    const int32_t w = pixmap.width + 2 * r, h = pixmap.height;
    // The wide copy: the picture at column r, its fully transparent pixels left transparent black.
    std::vector<uint32_t> wide(static_cast<size_t>(w) * h, 0);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < pixmap.width; ++x) {
            const uint32_t p = pixmap.ReadPixel(x, y);
            // Pixels with alpha 0 are dropped, so their colour cannot leak into the mean.
            if (p >> 24) wide[static_cast<size_t>(y) * w + x + r] = p;
        }
    auto result = TPixmap::Create(w, h, PixelFormat::RGBA8888);
    // The divisor for alpha is the full window even where it runs past the copy's edge. With
    // radius 2, the window is 5, so one opaque pixel of alpha 255 among four empty positions gives
    // alpha 51 and keeps its own colour.
    const uint32_t window = 2 * static_cast<uint32_t>(r) + 1;
    for (int32_t y = 0; y < h; ++y) {
        const uint32_t* row = wide.data() + static_cast<size_t>(y) * w;
        for (int32_t x = 0; x < w; ++x) {
            uint32_t n = 0, sa = 0, sr = 0, sg = 0, sb = 0;
            for (int32_t k = std::max(0, x - r); k <= std::min(w - 1, x + r); ++k) {
                const uint32_t p = row[k];
                if (!(p >> 24)) continue;
                ++n;
                sa += p >> 24, sr += (p >> 16) & 255, sg += (p >> 8) & 255, sb += p & 255;
            }
            // Colour is the mean of the opaque neighbours; alpha counts every window position.
            if (n) result->WritePixel(x, y, ((sa / window) << 24) | ((sr / n) << 16) | ((sg / n) << 8) | (sb / n));
        }
    }
    return result;
}
