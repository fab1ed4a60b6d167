// TImage: a picture for drawing: its pixmaps (one per frame), size, handle and flags, and per
// frame an OpenGL texture made on demand for the open display. Textures are power-of-two sized
// with the picture at the top-left; a display re-open leaves them stale and they are made again.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/platform/object.h"
#include "engine/platform/pixmap.h"

namespace platform {

// Image flags: linear filtering, and mip-maps under it.
inline constexpr int32_t FILTEREDIMAGE = 2;
inline constexpr int32_t MIPMAPPEDIMAGE = 4;
// Every bit an image reads; others are ignored.
inline constexpr int32_t IMAGEFLAGS = FILTEREDIMAGE | MIPMAPPEDIMAGE;

// One frame's texture: its name, its texture rectangle (left u, top v, right u, bottom v) and
// the display it was made for (0 = none).
struct TImageFrame {
    uint32_t texture = 0;
    std::array<float, 4> uv{0, 0, 1, 1};
    uint32_t seq = 0;
};

class TImage;
using ImageRef = std::shared_ptr<TImage>;

class TImage : public TObject {
public:
    // An image of one frame showing the pixmap (shared, not copied). A flags value below 0 takes
    // the automatic flags; the handle is the centre when the automatic mid handle is on.
    static ImageRef Create(PixmapRef pixmap, int32_t flags = -1);
    // An image of count frames cut from a strip of cells, left to right and top to bottom,
    // starting at cell first. Null when the strip holds no such cells.
    static ImageRef CreateAnim(const PixmapRef& strip, int32_t cellW, int32_t cellH, int32_t first, int32_t count, int32_t flags = -1);
    ~TImage() override;

    int32_t width = 0, height = 0;
    int32_t flags = 0;
    float handleX = 0, handleY = 0;
    std::vector<PixmapRef> pixmaps;

    int32_t FrameCount() const { return static_cast<int32_t>(frames_.size()); }
    // Frame n with a texture for the open display (made now when missing); null when n is out of
    // range. Without a display the frame is returned as it is.
    TImageFrame* Frame(int32_t n);
    // Deletes the textures made for the open display and gives every frame a fresh, texture-less
    // state (rectangle back to the whole picture); the pixmaps stay.
    void ClearFrames();
    void MidHandle();

private:
    void MakeTexture(int32_t n);
    void ResetFrame(int32_t n);
    std::vector<TImageFrame> frames_;
};

// The smallest power of two not below n (1 for n <= 1): texture sizes.
int32_t Pow2Size(int32_t n);

// Sees every texture made for an image's frame, with its magnifying and minifying filters as
// words ("linear", "nearest mipmap nearest"). A test's trace recorder sets it.
using TextureObserver = void (*)(const TImage& image, int32_t frame, const char* magnify, const char* minify);
void SetTextureObserver(TextureObserver observer);

void SetAutoImageFlags(int32_t flags);
int32_t AutoImageFlags();
void SetAutoMidHandle(bool on);

}  // namespace platform
