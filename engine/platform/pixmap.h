// TPixmap: a picture in memory: width, height, row pitch, pixel format and a pixel buffer that
// windows share with their parent. Conversion, paste, fill and pixel access; resize and PNG
// decoding live beside it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/platform/object.h"

enum class PixelFormat : int32_t { I8 = 1, A8, RGB888, BGR888, RGBA8888, BGRA8888 };

int32_t BytesPerPixel(PixelFormat format);

class TPixmap;
using PixmapRef = std::shared_ptr<TPixmap>;

class TPixmap : public TObject {
public:
    // A new pixmap with rows aligned to `align` bytes, every byte 0.
    static PixmapRef Create(int32_t width, int32_t height, PixelFormat format, int32_t align = 4);

    int32_t width = 0, height = 0, pitch = 0;
    PixelFormat format = PixelFormat::RGBA8888;

    uint8_t* PixelPtr(int32_t x, int32_t y) { return buffer_->data() + offset_ + static_cast<size_t>(y) * pitch + static_cast<size_t>(x) * BytesPerPixel(format); }
    const uint8_t* PixelPtr(int32_t x, int32_t y) const { return buffer_->data() + offset_ + static_cast<size_t>(y) * pitch + static_cast<size_t>(x) * BytesPerPixel(format); }
    uint8_t* Row(int32_t y) { return PixelPtr(0, y); }
    const uint8_t* Row(int32_t y) const { return PixelPtr(0, y); }

    // Pixels as 0xAARRGGBB; coordinates outside the pixmap read 0 and write nothing.
    uint32_t ReadPixel(int32_t x, int32_t y) const;
    void WritePixel(int32_t x, int32_t y, uint32_t argb);

    // A window onto a rectangle of this pixmap's pixels (clipped to it), sharing them.
    PixmapRef Window(int32_t x, int32_t y, int32_t w, int32_t h);
    // A copy with its own pixels.
    PixmapRef Copy() const;
    // A copy in another format.
    PixmapRef Convert(PixelFormat to) const;
    // Copies source in with its top-left at (x, y), clipped; converts formats; no blending.
    void Paste(const TPixmap& source, int32_t x, int32_t y);
    void ClearPixels(uint32_t argb);
    // A new pixmap of w x h in this format, scaled with bilinear filtering (a copy at the same size).
    PixmapRef Resize(int32_t w, int32_t h) const;

private:
    std::shared_ptr<std::vector<uint8_t>> buffer_;
    size_t offset_ = 0;
};
