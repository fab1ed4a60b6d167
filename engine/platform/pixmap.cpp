// Pixmap storage, pixel conversion, windows, paste and fill.
#include "engine/platform/pixmap.h"

#include <algorithm>

// The bytes each pixel takes in the buffer; the 4 after the switch covers values outside the enum.
int32_t BytesPerPixel(PixelFormat format)
{
    switch (format) {
    case PixelFormat::I8:
    case PixelFormat::A8: return 1;
    case PixelFormat::RGB888:
    case PixelFormat::BGR888: return 3;
    case PixelFormat::RGBA8888:
    case PixelFormat::BGRA8888: return 4;
    }
    return 4;
}

PixmapRef TPixmap::Create(int32_t width, int32_t height, PixelFormat format, int32_t align)
{
    auto p = std::make_shared<TPixmap>();
    p->width = std::max(width, 0);
    p->height = std::max(height, 0);
    p->format = format;
    int32_t a = align > 0 ? align : 1;
    // Rows are padded up to a multiple of align bytes, and an align of 0 or below means no
    // padding. For example, width 5 in RGB888 is 15 bytes, padded to 16 with align 4.
    p->pitch = (p->width * BytesPerPixel(format) + a - 1) / a * a;
    // The buffer sits behind a shared_ptr so that pixmaps made by Window can share it.
    p->buffer_ = std::make_shared<std::vector<uint8_t>>(static_cast<size_t>(p->pitch) * p->height, 0);
    return p;
}

uint32_t TPixmap::ReadPixel(int32_t x, int32_t y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    const uint8_t* p = PixelPtr(x, y);
    auto argb = [](uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return (a << 24) | (r << 16) | (g << 8) | b; };
    switch (format) {
    // Formats without alpha read as opaque; A8 reads as white carrying its alpha, and I8 spreads
    // its grey over all three channels.
    case PixelFormat::I8: return argb(255, p[0], p[0], p[0]);
    case PixelFormat::A8: return argb(p[0], 255, 255, 255);
    case PixelFormat::RGB888: return argb(255, p[0], p[1], p[2]);
    case PixelFormat::BGR888: return argb(255, p[2], p[1], p[0]);
    case PixelFormat::RGBA8888: return argb(p[3], p[0], p[1], p[2]);
    case PixelFormat::BGRA8888: return argb(p[3], p[2], p[1], p[0]);
    }
    return 0;
}

void TPixmap::WritePixel(int32_t x, int32_t y, uint32_t argb)
{
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    uint8_t* p = PixelPtr(x, y);
    uint8_t a = argb >> 24, r = (argb >> 16) & 255, g = (argb >> 8) & 255, b = argb & 255;
    switch (format) {
    // I8 stores the plain average of the three channels, so (30, 60, 90) becomes 60. Formats
    // without alpha drop it, and A8 keeps only alpha.
    case PixelFormat::I8: p[0] = static_cast<uint8_t>((r + g + b) / 3); break;
    case PixelFormat::A8: p[0] = a; break;
    case PixelFormat::RGB888: p[0] = r, p[1] = g, p[2] = b; break;
    case PixelFormat::BGR888: p[0] = b, p[1] = g, p[2] = r; break;
    case PixelFormat::RGBA8888: p[0] = r, p[1] = g, p[2] = b, p[3] = a; break;
    case PixelFormat::BGRA8888: p[0] = b, p[1] = g, p[2] = r, p[3] = a; break;
    }
}

PixmapRef TPixmap::Window(int32_t x, int32_t y, int32_t w, int32_t h)
{
    // The start is clamped into 0..width and the end into start..width, so a window that falls off
    // the edge ends up 0 wide, never negative. For example, width 10, x = 8 and w = 5 give a
    // window 2 wide. The window keeps the parent's pitch and points into the same buffer, so
    // writes through either one show in both.
    int32_t x0 = std::clamp(x, 0, width), y0 = std::clamp(y, 0, height);
    int32_t x1 = std::clamp(x + std::max(w, 0), x0, width), y1 = std::clamp(y + std::max(h, 0), y0, height);
    auto win = std::make_shared<TPixmap>();
    win->width = x1 - x0;
    win->height = y1 - y0;
    win->pitch = pitch;
    win->format = format;
    win->buffer_ = buffer_;
    win->offset_ = offset_ + static_cast<size_t>(y0) * pitch + static_cast<size_t>(x0) * BytesPerPixel(format);
    return win;
}

PixmapRef TPixmap::Copy() const
{
    auto c = Create(width, height, format);
    size_t rowBytes = static_cast<size_t>(width) * BytesPerPixel(format);
    // Copies row by row because the source may be a window whose pitch is wider than its rows; the
    // copy gets a new pitch with the default alignment.
    for (int32_t y = 0; y < height; ++y) std::copy_n(Row(y), rowBytes, c->Row(y));
    return c;
}

PixmapRef TPixmap::Convert(PixelFormat to) const
{
    // The same format is a plain copy; any other format goes through 0xAARRGGBB pixel by pixel.
    if (to == format) return Copy();
    auto c = Create(width, height, to);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) c->WritePixel(x, y, ReadPixel(x, y));
    return c;
}

void TPixmap::Paste(const TPixmap& source, int32_t x, int32_t y)
{
    // Clipping works in source coordinates: a paste at x = -3 skips the first 3 source columns,
    // and at x = width - 2 only 2 columns fit.
    int32_t sx0 = std::max(0, -x), sy0 = std::max(0, -y);
    int32_t sx1 = std::min(source.width, width - x), sy1 = std::min(source.height, height - y);
    if (sx0 >= sx1 || sy0 >= sy1) return;
    // The same format copies raw row spans; different formats convert each pixel. Either way
    // destination alpha is overwritten, not blended.
    if (source.format == format) {
        size_t bpp = BytesPerPixel(format);
        for (int32_t sy = sy0; sy < sy1; ++sy)
            std::copy_n(source.PixelPtr(sx0, sy), (sx1 - sx0) * bpp, PixelPtr(sx0 + x, sy + y));
        return;
    }
    for (int32_t sy = sy0; sy < sy1; ++sy)
        for (int32_t sx = sx0; sx < sx1; ++sx) WritePixel(sx + x, sy + y, source.ReadPixel(sx, sy));
}

void TPixmap::ClearPixels(uint32_t argb)
{
    // Goes through WritePixel, so the colour is converted to the format, for example averaged into
    // grey for I8.
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) WritePixel(x, y, argb);
}
