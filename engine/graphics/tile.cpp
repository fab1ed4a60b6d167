// Tile pictures, areas, copies, texture and grid effects, and drawing.
#include "engine/graphics/tile.h"

#include <cmath>

#include "engine/graphics/effect.h"
#include "engine/graphics/stage2d.h"

// _Img is cleared first, so every early return leaves the tile with no picture, and Draw then
// draws nothing.
void tTileClass::TakeFrames(const TFrameArray& frames)
{
    _Img = nullptr;
    if (!ImageSheet || frames.empty() || !frames[0]) return;
    const int32_t count = static_cast<int32_t>(frames.size());
    PixmapRef first = ImageSheet->GetFramePixels(frames[0]);
    const int32_t w = Stage2D::Pow2Size(first->width), h = Stage2D::Pow2Size(first->height);
    // The new image takes the sheet image's flags, or -1 when the sheet has no image.
    const int32_t flags = ImageSheet->Image ? ImageSheet->Image->flags : -1;
    if (count == 1) {
        _Img = platform::TImage::Create(first->Resize(w, h), flags);
        return;
    }
    // Frames go down a strip, cut again into one image of count frames.
    PixmapRef strip = TPixmap::Create(w, h * count, PixelFormat::RGBA8888);
    for (int32_t i = 0; i < count; ++i) {
        PixmapRef pixels = i == 0 ? first : ImageSheet->GetFramePixels(frames[i]);
        // A frame without pixels leaves its band of the strip as TPixmap::Create made it.
        if (pixels) strip->Paste(*pixels->Resize(w, h), 0, i * h);
    }
    _Img = platform::TImage::CreateAnim(strip, w, h, 0, count, flags);
}

// The area is reset to one copy of the picture at its pixel size. _FrameCount is not changed here,
// unlike in SetFrames.
int32_t tTileClass::SetImageSheet(const SheetRef& sheet)
{
    ImageSheet = sheet;
    ImageFrames = FirstFrameOf(sheet);
    TakeFrames(ImageFrames);
    if (_Img) ToTile(static_cast<float>(_Img->width), static_cast<float>(_Img->height), 0);
    return 0;
}

int32_t tTileClass::SetFrames(const std::vector<std::string>& names)
{
    if (!ImageSheet) return 0;
    ImageFrames = ImageSheet->GetFrames(names);
    TakeFrames(ImageFrames);
    if (_Img) ToTile(static_cast<float>(_Img->width), static_cast<float>(_Img->height), 0);
    // The count follows the named frames even when TakeFrames made no image. The current frame is
    // then wrapped into that count.
    _FrameCount = static_cast<int32_t>(ImageFrames.size());
    _Frame = WrapFrame(_Frame, _FrameCount);
    return 0;
}

tTileClass* tTileClass::ToTile(float width, float height, int32_t inCopies)
{
    // With no image the picture counts as 1 x 1, so an area given in copies equals the same number
    // in pixels.
    TTileLayout layout = LayTiles(width, height, inCopies, _Img ? _Img->width : 1, _Img ? _Img->height : 1);
    _TW = layout.TW;
    _TH = layout.TH;
    _TX = layout.TX;
    _TY = layout.TY;
    _Tiling = std::move(layout.tiling);
    return this;
}

int32_t tTileClass::SetTile(const tTileClass& other)
{
    // The image is shared, not copied. StageTile's grid is not taken over; Copy rebuilds it
    // afterwards.
    _Img = other._Img;
    ImageSheet = other.ImageSheet;
    ImageFrames = other.ImageFrames;
    _TW = other._TW;
    _TH = other._TH;
    _TX = other._TX;
    _TY = other._TY;
    _Tiling = other._Tiling;
    return 0;
}

int32_t tTileClass::ShownFrame() const { return _Img ? ShownFrameIndex(_Frame, _Img->FrameCount()) : 0; }

int32_t tTileClass::Draw()
{
    if (!_Img || _Tiling.empty()) return 0;
    // The texture offset kept by texcoords is set after BeginDraw succeeds and before DrawMe
    // draws.
    if (!BeginDraw(_Angle, true, true)) return 0;
    Stage2D::SetTexturePos(texcoords.u, texcoords.v);
    return DrawMe();
}

int32_t tTileClass::Fx_UpdateCustom(tTHING_FX& fx)
{
    // On a plain tile every custom record goes to the texture effects.
    texcoords.RunEffect(fx);
    return 0;
}

FxRef tTileClass::Fx_ScrollTexture(float speedU, float speedV, int32_t duration, int32_t delay)
{
    // Scrolling needs only two values, so the third is 0.
    return AddCustomFx(*this, FXSCROLL, speedU, speedV, 0, duration, delay);
}

FxRef tTileClass::Fx_WaveTexture(float amplitude, float frequency, int32_t duration, int32_t delay)
{
    return AddCustomFx(*this, FXWAVE, amplitude, frequency, 0, duration, delay);
}

// Tile

TileRef Tile::New() { return Register(std::make_shared<Tile>()); }

Tile* Tile::AttachToLayer(int32_t n)
{
    tENTITY::AttachToLayer(n);
    return this;
}

Tile* Tile::ToTile(float width, float height, int32_t inCopies)
{
    tTileClass::ToTile(width, height, inCopies);
    return this;
}

EntityRef Tile::Copy()
{
    // New has already put the copy in THINGS before it takes this tile's picture and area.
    TileRef copy = New();
    copy->SetTile(*this);
    AttachCopy(*copy);
    return copy;
}

int32_t Tile::DrawMe()
{
    // Enable and DisableCustomPoly must stay paired around the draw.
    Stage2D::EnableCustomPoly(_Img.get());
    Stage2D::DrawImageTile(*_Img, _Xend, _Yend, _TW, _TH, ShownFrame());
    Stage2D::DisableCustomPoly();
    return 0;
}

// StageTile

StageTileRef StageTile::New() { return Register(std::make_shared<StageTile>()); }

StageTile* StageTile::AttachToLayer(int32_t n)
{
    tENTITY::AttachToLayer(n);
    return this;
}

StageTile* StageTile::ToTile(float width, float height, int32_t inCopies)
{
    tTileClass::ToTile(width, height, inCopies);
    // The grid is resized to the new tiling's columns and rows, so it keeps one cell per copy.
    grid.SetDeform(TileColumns(), TileRows());
    return this;
}

EntityRef StageTile::Copy()
{
    StageTileRef copy = New();
    copy->SetTile(*this);
    copy->grid.SetDeform(copy->TileColumns(), copy->TileRows());
    AttachCopy(*copy);
    return copy;
}

int32_t StageTile::DrawMe()
{
    Stage2D::EnableCustomPoly(_Img.get());
    Stage2D::DrawPolyImageTile(*_Img, _Xend, _Yend, _TW, _TH, grid, _Tiling, _TX, _TY, ShownFrame());
    Stage2D::DisableCustomPoly();
    return 0;
}

int32_t StageTile::Fx_UpdateCustom(tTHING_FX& fx)
{
    // The grid gets the record first. Only a record it does not take goes on to the texture
    // effects.
    if (!grid.RunEffect(fx)) tTileClass::Fx_UpdateCustom(fx);
    return 0;
}

FxRef StageTile::Fx_Ripple(float amplitude, float frequency, float speed, int32_t duration, int32_t delay)
{
    return AddCustomFx(*this, FXRIPPLE, amplitude, frequency, speed, duration, delay);
}

FxRef StageTile::Fx_Disturb(float amplitude, float frequency, float speed, int32_t duration, int32_t delay)
{
    return AddCustomFx(*this, FXDISTURB, amplitude, frequency, speed, duration, delay);
}
