// RECORDING_DRIVER: a drawing driver that keeps what the engine asks of it instead of drawing:
// the quads with their texture rectangles and screen corners, and a count of slot calls. Tests
// check geometry with it and benchmarks measure the engine's own share of a frame.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/graphics/stage2d.h"

class RECORDING_DRIVER : public Stage2D {
public:
    struct TQuad {
        std::array<float, 4> uv;       // left u, top v, right u, bottom v
        std::array<float, 8> corners;  // on screen: top-left, top-right, bottom-right, bottom-left
    };
    static inline std::vector<TQuad> Quads;
    static inline int32_t Calls = 0;
    static inline int32_t Binds = 0;

    // Fills Stage2D's slots with the recorders.
    static void Install();
    // Forgets what was recorded (keeping the storage).
    static void Reset();
};
