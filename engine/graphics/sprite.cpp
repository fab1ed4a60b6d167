// Sprite frames, loading, copying and drawing, flat and through the deformation grid.
#include "engine/graphics/sprite.h"

#include <cmath>

#include "engine/graphics/effect.h"
#include "engine/graphics/stage2d.h"
#include "engine/platform/draw.h"
#include "engine/platform/log.h"
#include "engine/platform/png.h"

// When BeginDraw returns false, nothing is drawn and 0 is returned.
int32_t tSpriteClass::Draw()
{
    if (!BeginDraw(_Angle, true, true)) return 0;
    return DrawMe();
}

int32_t tSpriteClass::SetImageSheet(const SheetRef& sheet)
{
    ImageSheet = sheet;
    // Choosing a sheet resets the frame list to the sheet's first frame.
    ImageFrames = FirstFrameOf(sheet);
    return 0;
}

int32_t tSpriteClass::SetFrames(const std::vector<std::string>& names)
{
    // Frame names are looked up on the current sheet, so a sheet must be set first.
    if (!ImageSheet) platform::RuntimeError(" [TSprite.SetFrames] No image sheet.");
    return SetFrames(ImageSheet->GetFrames(names));
}

int32_t tSpriteClass::SetFrames(const TFrameArray& frames)
{
    ImageFrames = frames;
    _FrameCount = static_cast<int32_t>(frames.size());
    _Frame = WrapFrame(_Frame, _FrameCount);
    return 0;
}

int32_t tSpriteClass::TakeImage(const PixmapRef& pixmap, const std::string& sourceText, int32_t cellWidth,
                                int32_t cellHeight, int32_t firstCell, int32_t count)
{
    // A count of 0 loads the whole pixmap as one image. Otherwise count cells of cellWidth ×
    // cellHeight are taken, starting at firstCell.
    _Img = count != 0 ? platform::TImage::CreateAnim(pixmap, cellWidth, cellHeight, firstCell, count)
                      : platform::TImage::Create(pixmap);
    _FrameCount = count;
    // A null image is reported with the source text: the path, or "(pixmap)" for a pixmap held in
    // memory.
    if (!_Img) platform::RuntimeError(" Sprite Image -" + sourceText + "- Can't be Loaded.");
    return 0;
}

int32_t tSpriteClass::LoadImg(const PixmapRef& source, int32_t cellWidth, int32_t cellHeight, int32_t firstCell, int32_t count)
{
    return TakeImage(source, "(pixmap)", cellWidth, cellHeight, firstCell, count);
}

int32_t tSpriteClass::LoadImg(const std::string& path, int32_t cellWidth, int32_t cellHeight, int32_t firstCell, int32_t count)
{
    return TakeImage(LoadPixmapPNG(path), path, cellWidth, cellHeight, firstCell, count);
}

int32_t tSpriteClass::ShownFrame(int32_t count) const { return ShownFrameIndex(_Frame, count); }

// Only the image, the sheet and the frame list are handed over; the copy keeps its own frame
// position and frame count.
void tSpriteClass::SharePicture(tSpriteClass& copy) const
{
    copy._Img = _Img;
    copy.ImageSheet = ImageSheet;
    copy.ImageFrames = ImageFrames;
}

platform::TImage* tSpriteClass::SelectSheetFrame()
{
    // An empty frame list gives null, which both DrawMe methods treat as nothing to draw.
    if (ImageFrames.empty()) return nullptr;
    // The shown frame is chosen from the sprite's own frame list, not from the whole sheet, so the
    // sprite cycles only through the frames it was given.
    return ImageSheet->UseImage(ImageFrames[ShownFrame(static_cast<int32_t>(ImageFrames.size()))]);
}

// TSprite

SpriteRef TSprite::New() { return Register(std::make_shared<TSprite>()); }

// The picture is shared first, and then AttachCopy ties the copy to the source.
EntityRef TSprite::Copy()
{
    SpriteRef copy = New();
    SharePicture(*copy);
    AttachCopy(*copy);
    return copy;
}

TSprite* TSprite::AttachToLayer(int32_t n)
{
    tENTITY::AttachToLayer(n);
    return this;
}

int32_t TSprite::DrawMe()
{
    // When both a sheet and _Img are set, the sheet is used. A sheet image is always drawn at its
    // frame 0, because UseImage has already picked the frame.
    if (ImageSheet) {
        platform::TImage* image = SelectSheetFrame();
        if (!image) return 0;
        // Each sheet draw validates the frame first; the recording driver counts this as a bind.
        Stage2D::Validate(image->Frame(0));
        platform::DrawImage(*image, _Xend, _Yend, 0);
    } else if (_Img) {
        platform::DrawImage(*_Img, _Xend, _Yend, ShownFrame(_Img->FrameCount()));
    }
    return 0;
}

// StageSprite

StageSpriteRef StageSprite::New() { return Register(std::make_shared<StageSprite>()); }

EntityRef StageSprite::Copy()
{
    StageSpriteRef copy = New();
    SharePicture(*copy);
    // Only the grid's column and row counts go to the copy, set through SetDeform.
    copy->splitter.SetDeform(splitter.deformx, splitter.deformy);
    AttachCopy(*copy);
    return copy;
}

StageSprite* StageSprite::AttachToLayer(int32_t n)
{
    tENTITY::AttachToLayer(n);
    return this;
}

// columns and rows set the grid the sprite is drawn through; the method returns this so calls can
// be chained.
StageSprite* StageSprite::ToSplit(int32_t columns, int32_t rows)
{
    splitter.SetDeform(columns, rows);
    return this;
}

int32_t StageSprite::DrawMe()
{
    platform::TImage* image = nullptr;
    int32_t frame = 0;
    // The same choice as in TSprite: the sheet first, otherwise _Img with its shown frame.
    if (ImageSheet) {
        image = SelectSheetFrame();
    } else if (_Img) {
        image = _Img.get();
        frame = ShownFrame(_Img->FrameCount());
    }
    if (!image) return 0;
    // The image is passed to EnableCustomPoly, and DisableCustomPoly is called once the grid draw
    // is done.
    Stage2D::EnableCustomPoly(image);
    Stage2D::DrawPolyImageGrid(*image, _Xend, _Yend, splitter, frame);
    Stage2D::DisableCustomPoly();
    return 0;
}

// Custom effects on a StageSprite act on its grid, which the splitter runs.
int32_t StageSprite::Fx_UpdateCustom(tTHING_FX& fx)
{
    splitter.RunEffect(fx);
    return 0;
}

// Ripple and Disturb differ only in the kind they pass to AddCustomFx.
FxRef StageSprite::Fx_Ripple(float amplitude, float frequency, float speed, int32_t duration, int32_t delay)
{
    return AddCustomFx(*this, FXRIPPLE, amplitude, frequency, speed, duration, delay);
}

FxRef StageSprite::Fx_Disturb(float amplitude, float frequency, float speed, int32_t duration, int32_t delay)
{
    return AddCustomFx(*this, FXDISTURB, amplitude, frequency, speed, duration, delay);
}
