// STAGE2D_DRIVER: the OpenGL drawing driver whose functions fill Stage2D's slots (blend modes,
// frame textures and rectangles, raw quads and coloured polygons), and the module functions
// beside it: BlendColor, SetDriver, SetScreenMode, WindowActive.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "engine/graphics/stage2d.h"

// 1 for a window, 0 for the full screen; read when the display opens.
extern int32_t WindowedMode;
// The renderer's name; OpenGL is the only one.
extern std::string CurrentDriver;

class STAGE2D_DRIVER : public Stage2D {
public:
    static inline int32_t _TexName_ = 0;
    static inline int32_t _TexEnable_ = 0;
    // 1 between UseCustomPolyGL and DisableCustomPolyGL, while the saved texture state is pending.
    static inline int32_t _InCustomPoly_ = 0;

    // Copies the functions below into Stage2D's slots.
    static void Install();

    static int32_t SetBlendGL(int32_t blend);
    static int32_t ValidateGL(platform::TImageFrame* frame);
    static int32_t SetUVGL(platform::TImageFrame* frame, const std::array<float, 4>& uv);
    static std::array<float, 4> GetUVGL(platform::TImageFrame* frame);
    static int32_t ResetUVGL(platform::TImageFrame* frame);
    static int32_t UseCustomPolyGL(platform::TImage* image);
    static int32_t DisableCustomPolyGL();
    static int32_t DrawQuadBeginGL();
    static int32_t DrawQuadGL(float uLeft, float vTop, float uRight, float vBottom, float x, float y);
    static int32_t DrawQuadEndGL();
    static int32_t DrawPolyColorGL(std::span<const float> xy, std::span<const int32_t> colours);
};

// The value all three channels of BlendColor take to restore the saved colour.
inline constexpr int32_t BLENDCOLOR_RESTORE = -987654321;

// A tint for textured drawing (channels -255 to 255), or the restore of the colour it saved.
int32_t BlendColor(int32_t red, int32_t green, int32_t blue);
int32_t SetDriver(const std::string& name);
int32_t SetScreenMode(const std::string& mode);
int32_t WindowActive();
