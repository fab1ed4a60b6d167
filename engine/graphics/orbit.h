// ORBIT_FX: ten closed paths of unit-scale offsets, one entry per tenth of a degree, along which
// the orbit effect moves an object's effect offset. Built once by the first construction.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/platform/object.h"

class ORBIT_FX : public TObject {
public:
    static constexpr int32_t PATHS = 10;
    static constexpr int32_t LAST = 3600;  // entries 0..LAST per path

    static inline std::vector<std::vector<float>> _OSIN, _OCOS;  // [path][entry]

    ORBIT_FX();

    // Path and entry kept inside the tables.
    static float Cos(int32_t path, int32_t entry);
    static float Sin(int32_t path, int32_t entry);
};
