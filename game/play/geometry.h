// The play field's geometry as the game reckons it: angles in degrees, 0 along +x, growing
// clockwise on the screen (y grows downwards), and distances in pixels; every record's heading,
// push, dash and GetDistance goes through these.
#pragma once

#include <cmath>
#include <cstdint>

inline constexpr double DEGREES_PER_RADIAN = 57.29577951308232;

inline double SinDeg(double degrees)
{
    return std::sin(degrees / DEGREES_PER_RADIAN);
}

inline double CosDeg(double degrees)
{
    return std::cos(degrees / DEGREES_PER_RADIAN);
}

// The heading of (x, y) in degrees, -180 to 180.
inline double ATan2Deg(double y, double x)
{
    return std::atan2(y, x) * DEGREES_PER_RADIAN;
}

// The length of (dx, dy), computed wide so no square overflows.
inline float Distance(int32_t dx, int32_t dy)
{
    const double x = dx, y = dy;
    return static_cast<float>(std::sqrt(x * x + y * y));
}
