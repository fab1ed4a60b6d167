// Tiles: entities that fill a rectangle with copies of one picture, the last column and row cut
// where the rectangle ends, with a texture that can scroll or wave. The picture is copied into an
// image of the tile's own at a power-of-two size so its texture can repeat. Tile draws the plain
// repetition; StageTile draws it through a grid of one cell per copy that ripples and disturbs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/entity.h"
#include "engine/graphics/image_sheet.h"
#include "engine/graphics/texture_fx.h"
#include "engine/graphics/tile_layout.h"
#include "engine/platform/image.h"

class tTileClass : public tENTITY {
public:
    static constexpr int32_t FXSCROLL = TEXTURE_FX::FXSCROLL;
    static constexpr int32_t FXWAVE = TEXTURE_FX::FXWAVE;

    platform::ImageRef _Img;  // one power-of-two frame per tile frame
    SheetRef ImageSheet;
    TFrameArray ImageFrames;
    float _TW = 0, _TH = 0;  // the tiled area in pixels
    float _TX = 0, _TY = 0;  // width of the cut last column, height of the cut last row
    TTiling _Tiling;
    TEXTURE_FX texcoords;

    int32_t Draw() override;
    int32_t Fx_UpdateCustom(tTHING_FX& fx) override;
    // The sheet's first frame becomes the picture; the area is one copy.
    virtual int32_t SetImageSheet(const SheetRef& sheet);
    // The named frames of the sheet become the animation frames, all at the first one's size.
    virtual int32_t SetFrames(const std::vector<std::string>& names);
    // Takes over the other tile's picture (shared), area and cuts; not its texture offset.
    virtual int32_t SetTile(const tTileClass& other);
    virtual int32_t DrawMe() = 0;
    // The area in pixels, or in copies of the picture when inCopies is not 0.
    virtual tTileClass* ToTile(float width, float height, int32_t inCopies);
    virtual FxRef Fx_ScrollTexture(float speedU, float speedV, int32_t duration, int32_t delay);
    virtual FxRef Fx_WaveTexture(float amplitude, float frequency, int32_t duration, int32_t delay);

protected:
    // Rows and columns of the tiling.
    int32_t TileRows() const { return static_cast<int32_t>(_Tiling.size()); }
    int32_t TileColumns() const { return _Tiling.empty() ? 0 : static_cast<int32_t>(_Tiling[0].size()); }
    // The frame to draw: the integer part of _Frame, or 0 outside the image's frames.
    int32_t ShownFrame() const;

private:
    // _Img made of the frames' pixels, each scaled to the first one's power-of-two size.
    void TakeFrames(const TFrameArray& frames);
};

class Tile;
using TileRef = std::shared_ptr<Tile>;

class Tile : public tTileClass {
public:
    static TileRef New();
    Tile* AttachToLayer(int32_t n) override;
    int32_t DrawMe() override;
    EntityRef Copy() override;
    Tile* ToTile(float width, float height, int32_t inCopies) override;
};

class StageTile;
using StageTileRef = std::shared_ptr<StageTile>;

class StageTile : public tTileClass {
public:
    static constexpr int32_t FXRIPPLE = DEFORM_FX::FXRIPPLE;
    static constexpr int32_t FXDISTURB = DEFORM_FX::FXDISTURB;

    DEFORM_FX grid;  // one cell per copy, [row][column] as _Tiling

    static StageTileRef New();
    StageTile* AttachToLayer(int32_t n) override;
    int32_t DrawMe() override;
    EntityRef Copy() override;
    StageTile* ToTile(float width, float height, int32_t inCopies) override;
    int32_t Fx_UpdateCustom(tTHING_FX& fx) override;
    virtual FxRef Fx_Ripple(float amplitude, float frequency, float speed, int32_t duration, int32_t delay);
    virtual FxRef Fx_Disturb(float amplitude, float frequency, float speed, int32_t duration, int32_t delay);
};
