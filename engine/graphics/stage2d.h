// Stage2D: the renderer's type-wide state: the display, the tenth-degree angle tables, the
// transform cache, the corner arrays and the drawing driver's slots.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace platform {
struct TGraphicsContext;
struct TImageFrame;
class TImage;
}  // namespace platform

class DEFORM_FX;

class Stage2D {
public:
    static constexpr int32_t ANGLEMAX = 3600;
    static constexpr float ANGLE = 10.0f;

    static inline int32_t _Initialized_ = 0;
    static inline std::vector<float> _SIN_, _COS_;  // 3601 entries once created
    static inline platform::TGraphicsContext* _GC_ = nullptr;
    static inline int32_t _Blend_ = 0;
    static inline float _OX_ = 0, _OY_ = 0, _IX_ = 0, _IY_ = 0, _JX_ = 0, _JY_ = 0;
    static inline std::vector<float> _VT_, _VD_;  // 8 entries once created
    static inline float _SU_ = 0, _SV_ = 0;

    // Driver slots, filled by InitDriver whenever the display opens. Until then they do no work
    // (SetBlend only keeps the id), so scenes can be updated and walked without a display.
    static int32_t (*SetBlend)(int32_t blend);
    static int32_t (*Validate)(platform::TImageFrame* frame);
    static int32_t (*UseCustomPoly)(platform::TImage* image);
    static int32_t (*DisableCustomPoly)();
    static int32_t (*DrawQuadBegin)();
    static int32_t (*DrawQuad)(float uLeft, float vTop, float uRight, float vBottom, float x, float y);
    static int32_t (*DrawQuadEnd)();
    static int32_t (*DrawPolyColor)(std::span<const float> xy, std::span<const int32_t> colours);
    static int32_t (*SetUV)(platform::TImageFrame* frame, const std::array<float, 4>& uv);
    static std::array<float, 4> (*GetUV)(platform::TImageFrame* frame);
    static int32_t (*ResetUV)(platform::TImageFrame* frame);

    // Creates the (empty) tables and corner arrays; the engine's start-up calls it.
    static void CreateTables();
    // Fills the angle tables; done once per run.
    static void FillAngleTables();

    // Installs the drawing driver and, the first time, the image defaults and angle tables.
    static int32_t InitDriver();
    // (Re)opens the display: a window when WindowedMode is set, else the full screen.
    static int32_t Graphics(int32_t width, int32_t height, int32_t depth, int32_t hertz, int32_t flags);
    static int32_t EnableCustomPoly(platform::TImage* image);

    // Textured areas, between EnableCustomPoly and DisableCustomPoly; x, y is the drawing point.
    // A w x h rectangle centred on it, filled with the repeated texture shifted by _SU_, _SV_.
    static int32_t DrawImageTile(platform::TImage& image, float x, float y, float w, float h, int32_t frame);
    // The same area as one quad per copy, corners displaced by the grid; tiling flags the copies
    // cut at the right (1) and bottom (2), lastWidth and lastHeight are what the cuts keep.
    static int32_t DrawPolyImageTile(platform::TImage& image, float x, float y, float w, float h, const DEFORM_FX& grid,
                                     const std::vector<std::vector<int32_t>>& tiling, float lastWidth, float lastHeight,
                                     int32_t frame);
    // The image's selected frame cut into the grid's cells, corners displaced by the grid.
    static int32_t DrawPolyImageGrid(platform::TImage& image, float x, float y, const DEFORM_FX& grid, int32_t frame);

    static int32_t SetTransform(float angle, float scaleX, float scaleY);
    static int32_t UseTransform();
    static std::array<float, 8> VertexCoords(float x, float y, float w, float h);
    static int32_t SetTexturePos(float u, float v);
    static int32_t Pow2Size(int32_t n);
    static int32_t EnableCheckFreeze() { return 0; }
    static int32_t DisableCheckFreeze() { return 0; }

    // Table index of an angle already wrapped into 0..360, truncated toward zero and kept in range.
    static int32_t AngleIndex(double degrees);
};
