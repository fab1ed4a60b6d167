// Sprites: entities that show a frame of an image sheet, or a plain image or strip of their own.
// TSprite draws the frame flat; StageSprite draws it through a deformation grid that ripple and
// disturb effects move.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/entity.h"
#include "engine/graphics/image_sheet.h"
#include "engine/graphics/texture_fx.h"
#include "engine/platform/image.h"

class tSpriteClass : public tENTITY {
public:
    platform::ImageRef _Img;
    SheetRef ImageSheet;
    TFrameArray ImageFrames;  // the frame shown is ImageFrames[integer part of _Frame]

    int32_t Draw() override;
    // The sheet's first frame becomes the only frame; _FrameCount stays.
    virtual int32_t SetImageSheet(const SheetRef& sheet);
    // Frames by name from the sprite's sheet (a missing name ends the program), or given frames.
    virtual int32_t SetFrames(const std::vector<std::string>& names);
    virtual int32_t SetFrames(const TFrameArray& frames);
    virtual int32_t DrawMe() = 0;
    // _Img from a pixmap or a PNG file: count cells of cellWidth x cellHeight from firstCell, or
    // the whole picture when count is 0.
    virtual int32_t LoadImg(const PixmapRef& source, int32_t cellWidth, int32_t cellHeight, int32_t firstCell, int32_t count);
    virtual int32_t LoadImg(const std::string& path, int32_t cellWidth, int32_t cellHeight, int32_t firstCell, int32_t count);

protected:
    // The frame index to draw: the integer part of _Frame, or 0 when it lies outside count frames.
    int32_t ShownFrame(int32_t count) const;
    // Gives a copy the same picture objects.
    void SharePicture(tSpriteClass& copy) const;
    // Selects the shown frame on the sheet; the sheet's image, or null without frames.
    platform::TImage* SelectSheetFrame();

private:
    int32_t TakeImage(const PixmapRef& pixmap, const std::string& sourceText, int32_t cellWidth, int32_t cellHeight,
                      int32_t firstCell, int32_t count);
};

class TSprite;
using SpriteRef = std::shared_ptr<TSprite>;

class TSprite : public tSpriteClass {
public:
    static SpriteRef New();
    EntityRef Copy() override;
    TSprite* AttachToLayer(int32_t n) override;
    int32_t DrawMe() override;
    template <class Source>
    static SpriteRef Load(const Source& source, int32_t cellWidth, int32_t cellHeight, int32_t firstCell, int32_t count)
    {
        SpriteRef sprite = New();
        sprite->LoadImg(source, cellWidth, cellHeight, firstCell, count);
        return sprite;
    }
};

class StageSprite;
using StageSpriteRef = std::shared_ptr<StageSprite>;

class StageSprite : public tSpriteClass {
public:
    static constexpr int32_t FXRIPPLE = DEFORM_FX::FXRIPPLE;
    static constexpr int32_t FXDISTURB = DEFORM_FX::FXDISTURB;

    DEFORM_FX splitter;

    static StageSpriteRef New();
    int32_t Fx_UpdateCustom(tTHING_FX& fx) override;
    EntityRef Copy() override;
    StageSprite* AttachToLayer(int32_t n) override;
    int32_t DrawMe() override;
    StageSprite* ToSplit(int32_t columns, int32_t rows);
    template <class Source>
    static StageSpriteRef Load(const Source& source, int32_t cellWidth, int32_t cellHeight, int32_t firstCell, int32_t count)
    {
        StageSpriteRef sprite = New();
        sprite->LoadImg(source, cellWidth, cellHeight, firstCell, count);
        return sprite;
    }
    virtual FxRef Fx_Ripple(float amplitude, float frequency, float speed, int32_t duration, int32_t delay);
    virtual FxRef Fx_Disturb(float amplitude, float frequency, float speed, int32_t duration, int32_t delay);
};
