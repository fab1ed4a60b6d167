// Stage2D: the renderer's type-wide state: the tenth-degree angle tables, the transform cache,
// the corner arrays and the drawing driver's slots.
#pragma once

#include <cstdint>
#include <vector>

class Stage2D {
public:
    static constexpr int32_t ANGLEMAX = 3600;
    static constexpr float ANGLE = 10.0f;

    static inline int32_t _Initialized_ = 0;
    static inline std::vector<float> _SIN_, _COS_;  // 3601 entries once created
    static inline int32_t _Blend_ = 0;
    static inline float _OX_ = 0, _OY_ = 0, _IX_ = 0, _IY_ = 0, _JX_ = 0, _JY_ = 0;
    static inline std::vector<float> _VT_, _VD_;  // 8 entries once created
    static inline float _SU_ = 0, _SV_ = 0;

    // Driver slots, filled when the display opens; until then they do no work, so scenes can be
    // updated and walked without a display.
    static inline int32_t (*SetBlend)(int32_t id) = nullptr;

    // Creates the (empty) tables and corner arrays; the engine's start-up calls it.
    static void CreateTables();
    // Fills the angle tables; done once per run.
    static void FillAngleTables();

    static int32_t SetTransform(float angle, float scaleX, float scaleY);
    static int32_t UseTransform();
    static std::vector<float> VertexCoords(float x, float y, float w, float h);
    static int32_t SetTexturePos(float u, float v);
    static int32_t Pow2Size(int32_t n);
    static int32_t EnableCheckFreeze() { return 0; }
    static int32_t DisableCheckFreeze() { return 0; }

    // Table index of an angle already wrapped into 0..360, truncated toward zero and kept in range.
    static int32_t AngleIndex(double degrees);
};
