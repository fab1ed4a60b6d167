// Image construction and texture upload.
#include "engine/platform/image.h"

#include <GL/gl.h>

#include "engine/platform/display.h"
#include "engine/platform/draw_batch.h"

namespace platform {
namespace {

// Flags that NewImage gives an image when its caller passes a negative value; set with
// SetAutoImageFlags.
int32_t g_autoFlags = 0;
// When set, every new image starts with its handle at its centre.
bool g_autoMidHandle = false;
// Called by MakeTexture with the chosen filters just before the upload; null calls nothing.
TextureObserver g_textureObserver = nullptr;

// Names a filter constant for the texture observer; any other value gives "unknown".
const char* FilterWords(GLint filter)
{
    switch (filter) {
    case GL_NEAREST: return "nearest";
    case GL_LINEAR: return "linear";
    case GL_NEAREST_MIPMAP_NEAREST: return "nearest mipmap nearest";
    case GL_LINEAR_MIPMAP_NEAREST: return "linear mipmap nearest";
    case GL_NEAREST_MIPMAP_LINEAR: return "nearest mipmap linear";
    case GL_LINEAR_MIPMAP_LINEAR: return "linear mipmap linear";
    default: return "unknown";
    }
}

// A negative flags value takes the automatic flags, and either way only the IMAGEFLAGS bits are
// kept.
ImageRef NewImage(int32_t w, int32_t h, int32_t flags)
{
    auto image = std::make_shared<TImage>();
    image->width = w;
    image->height = h;
    // Only the image bits: callers such as fonts pass flags of their own in the same word.
    image->flags = (flags < 0 ? g_autoFlags : flags) & IMAGEFLAGS;
    if (g_autoMidHandle) image->MidHandle();
    return image;
}

}  // namespace

// The smallest power of two at least n, capped at 1<<30: 100 gives 128, 64 stays 64, and zero or a
// negative n gives 1.
int32_t Pow2Size(int32_t n)
{
    int32_t p = 1;
    while (p < n && p < (1 << 30)) p *= 2;
    return p;
}

void SetTextureObserver(TextureObserver observer) { g_textureObserver = observer; }
void SetAutoImageFlags(int32_t flags) { g_autoFlags = flags; }
int32_t AutoImageFlags() { return g_autoFlags; }
void SetAutoMidHandle(bool on) { g_autoMidHandle = on; }

// A null pixmap gives null; otherwise the image holds that pixmap as its only frame, with no
// texture until Frame asks for one.
ImageRef TImage::Create(PixmapRef pixmap, int32_t flags)
{
    if (!pixmap) return nullptr;
    ImageRef image = NewImage(pixmap->width, pixmap->height, flags);
    image->pixmaps.push_back(std::move(pixmap));
    image->frames_.resize(1);
    image->ResetFrame(0);
    return image;
}

// Cells are numbered row by row. For a 64x32 strip of 16x16 cells, across is 4 and cells is 8, so
// cell 5 is taken from (16,16). A cell wider or taller than the strip makes cells 0, and the range
// check returns null.
ImageRef TImage::CreateAnim(const PixmapRef& strip, int32_t cellW, int32_t cellH, int32_t first, int32_t count, int32_t flags)
{
    if (!strip || cellW <= 0 || cellH <= 0 || first < 0 || count <= 0) return nullptr;
    const int32_t across = strip->width / cellW;
    const int32_t cells = across * (strip->height / cellH);
    if (first + count > cells) return nullptr;
    ImageRef image = NewImage(cellW, cellH, flags);
    // Cells are copied so that each frame's pixmap starts at its own top-left.
    for (int32_t i = first; i < first + count; ++i)
        image->pixmaps.push_back(strip->Window((i % across) * cellW, (i / across) * cellH, cellW, cellH)->Copy());
    image->frames_.resize(count);
    for (int32_t i = 0; i < count; ++i) image->ResetFrame(i);
    return image;
}

TImage::~TImage() { ClearFrames(); }

void TImage::MidHandle()
{
    handleX = width * 0.5f;
    handleY = height * 0.5f;
}

// Forgets the texture name without deleting it. The uv covers only the picture inside its padded
// texture: a width of 100 gives 100/128 = 0.78125.
void TImage::ResetFrame(int32_t n)
{
    const TPixmap& p = *pixmaps[n];
    frames_[n] = TImageFrame{};
    frames_[n].uv = {0, 0, static_cast<float>(p.width) / Pow2Size(p.width), static_cast<float>(p.height) / Pow2Size(p.height)};
}

// Out of range gives null. The texture is made again when it is missing or was made for an earlier
// display; with no current display the frame comes back without one.
TImageFrame* TImage::Frame(int32_t n)
{
    if (n < 0 || n >= FrameCount()) return nullptr;
    TImageFrame& f = frames_[n];
    if (CurrentDisplay() && (f.seq != DisplaySeq() || f.texture == 0)) MakeTexture(n);
    return &f;
}

// Filtered and mipmapped gives linear and linear mipmap linear, mipmapped alone gives nearest and
// nearest mipmap nearest, and otherwise both filters match.
void TImage::MakeTexture(int32_t n)
{
    TImageFrame& f = frames_[n];
    PixmapRef rgba = pixmaps[n]->format == PixelFormat::RGBA8888 ? pixmaps[n] : pixmaps[n]->Convert(PixelFormat::RGBA8888);
    const int32_t tw = Pow2Size(rgba->width), th = Pow2Size(rgba->height);
    // The picture at the top-left of a transparent power-of-two texture.
    PixmapRef texels = TPixmap::Create(tw, th, PixelFormat::RGBA8888, 4);
    texels->Paste(*rgba, 0, 0);

    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    const bool filtered = (flags & FILTEREDIMAGE) != 0, mipmapped = (flags & MIPMAPPEDIMAGE) != 0;
    const GLint magnify = filtered ? GL_LINEAR : GL_NEAREST;
    const GLint minify = mipmapped ? (filtered ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST) : magnify;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minify);
    if (g_textureObserver) g_textureObserver(*this, n, FilterWords(magnify), FilterWords(minify));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Set before glTexImage2D so that the upload builds the mipmap levels.
    if (mipmapped) glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tw, th, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels->Row(0));
    // Puts back the binding found on entry, so a caller's bound texture is left as it was.
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));

    f.texture = name;
    // Records which display the texture belongs to, for Frame and ClearFrames.
    f.seq = DisplaySeq();
}

// Deletes only textures of the current display; every frame is reset either way.
void TImage::ClearFrames()
{
    for (int32_t n = 0; n < FrameCount(); ++n) {
        // A texture of an earlier display went with its context; its name may be reused now.
        if (frames_[n].texture != 0 && frames_[n].seq == DisplaySeq() && CurrentDisplay()) {
            // Gathered drawing may still read the texture.
            FlushDrawing();
            GLuint name = frames_[n].texture;
            glDeleteTextures(1, &name);
        }
        ResetFrame(n);
    }
}

}  // namespace platform
