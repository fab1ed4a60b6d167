// TImageSheet and TImageData: one picture held as one texture and cut into named frames; a
// sprite selects a frame with UseImage. Every sheet is in Sheets, so all textures can be dropped
// before the display reopens and made again after it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/image.h"
#include "engine/platform/list.h"
#include "engine/platform/object.h"
#include "engine/platform/pixmap.h"

class TImageData : public TObject {
public:
    std::string Name;                   // trimmed and upper-cased; empty for frames made by index
    std::array<float, 4> UV{0, 0, 0, 0};  // left u, top v, right u, bottom v of the texture
    int32_t Width = 0, Height = 0;      // as defined, not clamped
    std::vector<float> HandleXY;        // empty, or the handle as fractions of width and height

    void Clear();
};

using FrameRef = std::shared_ptr<TImageData>;
using TFrameArray = std::vector<FrameRef>;

class TImageSheet;
using SheetRef = std::shared_ptr<TImageSheet>;

class TImageSheet : public TObject {
public:
    std::string Label;
    std::string Source;  // the asset path of the picture; empty for a picture made in the program
    platform::ImageRef Image;
    TFrameArray ImageIndex;
    int32_t FullWidth = 0, FullHeight = 0;
    int32_t Pow2Width = 0, Pow2Height = 0;
    float OrigHandleX = 0, OrigHandleY = 0;
    FrameRef CurrentImage;

    static inline TList<TImageSheet> Sheets;

    // Textures of every sheet and every tile's own image made for the open display.
    static int32_t SetReadyAll();
    // Deletes the image's textures; its pixels stay and the textures are made again on demand.
    static int32_t ClearFrames(platform::TImage& image);
    static int32_t ClearAll();

    int32_t Clear();
    int32_t Remove();

    // ImageIndex[i - 1], or null outside 1 to the frame count.
    FrameRef Frame(int32_t i) const;
    // The named frames in order; a name without a frame is a runtime error naming the sheet.
    TFrameArray GetFrames(const std::vector<std::string>& names) const;
    // A list of frames is taken as it is.
    TFrameArray GetFrames(const TFrameArray& frames) const { return frames; }
    FrameRef GetFrame(std::string_view name) const;
    // 1-based position of the named frame, 0 when there is none.
    int32_t GetFrameNum(std::string_view name) const;
    // The frame's pixels at its full size (a window onto the picture where the frame lies inside
    // it); null for a frame the sheet cannot find.
    PixmapRef GetFramePixels(const FrameRef& frame) const;
    PixmapRef GetFramePixels(std::string_view name) const;
    // Points the sheet's image at the frame (rectangle, size, handle); a frame already selected
    // returns at once, offsets unapplied.
    platform::TImage* UseImage(const FrameRef& frame, float offsetX = 0, float offsetY = 0);

    // A sheet made from a pixmap, or from an asset path through the loader. clear != 0 blackens
    // the colour of fully transparent pixels.
    static SheetRef Load(const std::string& label, const PixmapRef& source, int32_t flags, int32_t clear);
    static SheetRef Load(const std::string& label, const std::string& source, int32_t flags, int32_t clear);

    int32_t SetMidHandle() { return SetHandle(0.5f, 0.5f); }
    int32_t SetHandle(float x, float y);
    // Defines the named frame, or redefines it in place.
    FrameRef SetImage(std::string_view name, int32_t x, int32_t y, int32_t w, int32_t h, const std::vector<float>& handle = {});
    // A nameless frame at ImageIndex[index]; the index must lie inside the array.
    int32_t SetData(int32_t index, int32_t x, int32_t y, int32_t w, int32_t h, const std::vector<float>& handle = {});
    // Makes the texture now.
    int32_t SetReady();

private:
    static SheetRef FromImage(const std::string& label, const std::string& sourceText, platform::ImageRef image, int32_t clear);
    void Define(TImageData& frame, int32_t x, int32_t y, int32_t w, int32_t h, const std::vector<float>& handle) const;
    std::weak_ptr<TLink<TImageSheet>> sheetLink_;
};

SheetRef LoadImageSheet(const std::string& label, const PixmapRef& source, int32_t flags, int32_t clear);
SheetRef LoadImageSheet(const std::string& label, const std::string& source, int32_t flags, int32_t clear);

// The sheet's first frame as a one-frame list (a null entry for a sheet without frames).
TFrameArray FirstFrameOf(const SheetRef& sheet);
// An animation position kept inside count frames (floating-point remainder); 0 without frames.
float WrapFrame(float frame, int32_t count);
// The frame index to draw: the integer part of frame, or 0 when it lies outside count frames.
int32_t ShownFrameIndex(float frame, int32_t count);

// Sets the colour of every fully transparent pixel of a 32-bit picture with alpha last to black.
void ClearTransparentColour(TPixmap& pixmap);
