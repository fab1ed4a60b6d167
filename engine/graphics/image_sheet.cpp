// Image sheets: loading, frame definition and look-up, frame selection, and the texture
// drop-and-rebuild around a display change.
#include "engine/graphics/image_sheet.h"

#include <cmath>
#include <cstdio>

#include "engine/assets/loader.h"
#include "engine/graphics/image_frame.h"
#include "engine/graphics/stage2d.h"
#include "engine/graphics/tile.h"
#include "engine/platform/log.h"

void TImageData::Clear()
{
    Name.clear();
    UV = {0, 0, 0, 0};
    HandleXY.clear();
}

namespace {

// Formats the pointer with %p for the debug log.
std::string AddressText(const void* p)
{
    char text[32];
    std::snprintf(text, sizeof text, "%p", p);
    return text;
}

}  // namespace

TFrameArray FirstFrameOf(const SheetRef& sheet)
{
    // The result always has one element, so callers can read [0] without checking the sheet.
    return TFrameArray(1, sheet && !sheet->ImageIndex.empty() ? sheet->ImageIndex[0] : nullptr);
}

float WrapFrame(float frame, int32_t count)
{
    // fmod keeps the sign: 5.5 in 4 frames gives 1.5, while -1.5 stays -1.5.
    return count > 0 ? static_cast<float>(std::fmod(static_cast<double>(frame), count)) : 0.0f;
}

int32_t ShownFrameIndex(float frame, int32_t count)
{
    const double f = std::trunc(static_cast<double>(frame));
    // Truncates toward zero, so 2.9 gives 2; 4.0 with 4 frames, and any negative whole part, fall
    // back to frame 0.
    return f >= 0 && f < count ? static_cast<int32_t>(f) : 0;
}

void ClearTransparentColour(TPixmap& pixmap)
{
    // Other formats are left untouched; in the two accepted formats alpha is the fourth byte of
    // each pixel.
    if (pixmap.format != PixelFormat::RGBA8888 && pixmap.format != PixelFormat::BGRA8888) return;
    for (int32_t y = 0; y < pixmap.height; ++y) {
        // Row(y) is fetched for each row, so any padding at the ends of rows is skipped.
        uint8_t* p = pixmap.Row(y);
        for (int32_t x = 0; x < pixmap.width; ++x, p += 4)
            if (p[3] == 0) p[0] = p[1] = p[2] = 0;
    }
}

SheetRef TImageSheet::FromImage(const std::string& label, const std::string& sourceText, platform::ImageRef image, int32_t clear)
{
    if (!image) platform::RuntimeError(" [" + label + ":TImageSheet.Load] Image " + sourceText + " can't be loaded.");
    // Only the image's first pixmap is cleared.
    if (clear != 0 && !image->pixmaps.empty()) ClearTransparentColour(*image->pixmaps[0]);
    auto sheet = std::make_shared<TImageSheet>();
    // The sheet is registered in Sheets, and the link is kept so Remove can take it out again.
    sheet->sheetLink_ = Sheets.AddLast(sheet);
    sheet->Image = image;
    sheet->Label = label;
    sheet->FullWidth = image->width;
    sheet->FullHeight = image->height;
    // FrameUV divides by these texture sizes; the picture sits at the texture's top-left.
    sheet->Pow2Width = Stage2D::Pow2Size(image->width);
    sheet->Pow2Height = Stage2D::Pow2Size(image->height);
    // The image's pixel handle becomes a fraction: handle 16 on a width of 64 gives 0.25, and a
    // zero width gives 0.
    sheet->OrigHandleX = image->width > 0 ? image->handleX / image->width : 0.0f;
    sheet->OrigHandleY = image->height > 0 ? image->handleY / image->height : 0.0f;
    // The whole picture becomes a frame named after the label and is made current, so the first
    // UseImage of that frame sets no UV.
    sheet->CurrentImage = sheet->SetImage(label, 0, 0, image->width, image->height);
    return sheet;
}

SheetRef TImageSheet::Load(const std::string& label, const PixmapRef& source, int32_t flags, int32_t clear)
{
    return FromImage(label, "(pixmap)", platform::TImage::Create(source, flags), clear);
}

SheetRef TImageSheet::Load(const std::string& label, const std::string& source, int32_t flags, int32_t clear)
{
    // The picture comes decoded from the loaded assets.
    SheetRef sheet = FromImage(label, source, LoadImage2(source, flags), clear);
    // Only sheets loaded from a path record a Source.
    sheet->Source = source;
    return sheet;
}

SheetRef LoadImageSheet(const std::string& label, const PixmapRef& source, int32_t flags, int32_t clear)
{
    return TImageSheet::Load(label, source, flags, clear);
}

SheetRef LoadImageSheet(const std::string& label, const std::string& source, int32_t flags, int32_t clear)
{
    return TImageSheet::Load(label, source, flags, clear);
}

int32_t TImageSheet::SetHandle(float x, float y)
{
    OrigHandleX = x;
    OrigHandleY = y;
    return 0;
}

void TImageSheet::Define(TImageData& frame, int32_t x, int32_t y, int32_t w, int32_t h, const std::vector<float>& handle) const
{
    // UV is clamped to the picture, but Width and Height keep the requested size.
    frame.UV = FrameUV(x, y, w, h, FullWidth, FullHeight, Pow2Width, Pow2Height);
    frame.Width = w;
    frame.Height = h;
    frame.HandleXY = handle;
}

FrameRef TImageSheet::SetImage(std::string_view name, int32_t x, int32_t y, int32_t w, int32_t h, const std::vector<float>& handle)
{
    if (!Image) platform::RuntimeError(" [" + Label + ":TImageSheet.SetImage] Image Not loaded.");
    // Frames are found by their trimmed, upper-cased key, so " run" and "RUN" define the same
    // frame.
    FrameRef frame = GetFrame(name);
    const bool known = frame != nullptr;
    if (!known) {
        frame = std::make_shared<TImageData>();
        frame->Name = FrameKey(name);
        // A new frame's 1-based number is the new array size.
        ImageIndex.push_back(frame);
    }
    if (platform::DebugLogOn())
        platform::DebugLog(Label + " (sheet:" + AddressText(this) + ")  " + (known ? "re-definiendo " : "definiendo ") + std::string(name));
    // Redefining fills the existing record, so FrameRefs already handed out see the new rectangle.
    Define(*frame, x, y, w, h, handle);
    return frame;
}

int32_t TImageSheet::SetData(int32_t index, int32_t x, int32_t y, int32_t w, int32_t h, const std::vector<float>& handle)
{
    // An out-of-range index is ignored without error.
    if (index < 0 || index >= static_cast<int32_t>(ImageIndex.size())) return 0;
    auto frame = std::make_shared<TImageData>();
    Define(*frame, x, y, w, h, handle);
    // The old record is replaced, not changed: references to it keep the old rectangle, and the
    // new one has no name for GetFrame to find.
    ImageIndex[index] = std::move(frame);
    return 0;
}

FrameRef TImageSheet::GetFrame(std::string_view name) const
{
    int32_t n = GetFrameNum(name);
    // The 1-based number from GetFrameNum maps back to ImageIndex[n - 1].
    return n > 0 ? ImageIndex[n - 1] : nullptr;
}

int32_t TImageSheet::GetFrameNum(std::string_view name) const
{
    const std::string key = FrameKey(name);
    // A linear scan: the first frame with the key wins, and null entries are skipped.
    for (size_t i = 0; i < ImageIndex.size(); ++i)
        if (ImageIndex[i] && ImageIndex[i]->Name == key) return static_cast<int32_t>(i + 1);
    return 0;
}

FrameRef TImageSheet::Frame(int32_t i) const
{
    if (i < 1 || i > static_cast<int32_t>(ImageIndex.size())) return nullptr;
    return ImageIndex[i - 1];
}

TFrameArray TImageSheet::GetFrames(const std::vector<std::string>& names) const
{
    TFrameArray frames;
    frames.reserve(names.size());
    for (const std::string& name : names) {
        FrameRef frame = GetFrame(name);
        // The error names the sheet's label and the missing frame.
        if (!frame) platform::RuntimeError(" [" + Label + ":TImageSheet.GetFrames] Frame " + name + " Not found.");
        frames.push_back(std::move(frame));
    }
    return frames;
}

PixmapRef TImageSheet::GetFramePixels(const FrameRef& frame) const
{
    if (!frame || !Image || Image->pixmaps.empty()) return nullptr;
    // The pixel position is recovered from UV times the texture size, truncated: u 0.25 on a
    // 128-wide texture gives 32.
    const int32_t x = static_cast<int32_t>(frame->UV[0] * Pow2Width);
    const int32_t y = static_cast<int32_t>(frame->UV[1] * Pow2Height);
    return CutFrame(*Image->pixmaps[0], x, y, frame->Width, frame->Height);
}

PixmapRef TImageSheet::GetFramePixels(std::string_view name) const { return GetFramePixels(GetFrame(name)); }

platform::TImage* TImageSheet::UseImage(const FrameRef& frame, float offsetX, float offsetY)
{
    if (frame == CurrentImage || !frame) return Image.get();
    CurrentImage = frame;
    // Pixel offsets become UV shifts: 8 on a 128-wide texture is 0.0625, added to both edges so
    // the rectangle slides without resizing.
    const float du = offsetX / Pow2Width, dv = offsetY / Pow2Height;
    const std::array<float, 4>& uv = frame->UV;
    // Goes through Stage2D's SetUV slot, which the OpenGL driver fills with a store into the
    // frame's uv.
    Stage2D::SetUV(Image->Frame(0), {uv[0] + du, uv[1] + dv, uv[2] + du, uv[3] + dv});
    Image->width = frame->Width;
    Image->height = frame->Height;
    const bool own = frame->HandleXY.size() >= 2;
    // Uses the frame's own handle fractions when it has two, otherwise the sheet's; a 40-wide
    // frame at 0.5 gets handle 20.
    Image->handleX = frame->Width * (own ? frame->HandleXY[0] : OrigHandleX);
    Image->handleY = frame->Height * (own ? frame->HandleXY[1] : OrigHandleY);
    return Image.get();
}

int32_t TImageSheet::SetReady()
{
    if (Image) Image->Frame(0);
    return 0;
}

int32_t TImageSheet::ClearFrames(platform::TImage& image)
{
    image.ClearFrames();
    return 0;
}

int32_t TImageSheet::Clear()
{
    if (Image) ClearFrames(*Image);
    // Forgetting the current frame makes the next UseImage apply the rectangle again, even for the
    // same frame.
    CurrentImage = nullptr;
    return 0;
}

int32_t TImageSheet::Remove()
{
    // After the textures are dropped, each frame record is emptied in place, so FrameRefs held
    // elsewhere see an empty name and zero UV.
    Clear();
    for (const FrameRef& frame : ImageIndex)
        if (frame) frame->Clear();
    // The weak link is checked first, so a second Remove does not unlink again.
    if (auto link = sheetLink_.lock()) link->Remove();
    sheetLink_.reset();
    ImageIndex.clear();
    return 0;
}

int32_t TImageSheet::ClearAll()
{
    platform::Print("clearing all");
    // Clears every sheet's textures, then the own images of the tiles found among THINGS.
    Sheets.ForEach([](const SheetRef& sheet) { sheet->Clear(); });
    tTHING::THINGS.ForEach([](const ThingRef& thing) {
        if (auto* tile = dynamic_cast<tTileClass*>(thing.get()); tile && tile->_Img) ClearFrames(*tile->_Img);
    });
    platform::Print("all cleared");
    return 0;
}

int32_t TImageSheet::SetReadyAll()
{
    Sheets.ForEach([](const SheetRef& sheet) { sheet->SetReady(); });
    // Every frame of each tile's image is made, not just the first.
    tTHING::THINGS.ForEach([](const ThingRef& thing) {
        if (auto* tile = dynamic_cast<tTileClass*>(thing.get()); tile && tile->_Img)
            for (int32_t n = 0; n < tile->_Img->FrameCount(); ++n) tile->_Img->Frame(n);
    });
    return 0;
}
