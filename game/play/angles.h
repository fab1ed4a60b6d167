// Angles as the game reckons them: degrees, 0 along +x, growing clockwise on the screen (y grows
// downwards); the trigonometry every record's heading, push and dash goes through.
#pragma once

#include <cmath>

inline constexpr double DEGREES_PER_RADIAN = 57.29577951308232;

inline double SinDeg(double degrees)
{
    return std::sin(degrees / DEGREES_PER_RADIAN);
}

inline double CosDeg(double degrees)
{
    return std::cos(degrees / DEGREES_PER_RADIAN);
}

// The same narrowed to float, as effect speeds and positions take them.
inline float CosDegF(double degrees)
{
    return static_cast<float>(CosDeg(degrees));
}

inline float SinDegF(double degrees)
{
    return static_cast<float>(SinDeg(degrees));
}

// The heading of (x, y) in degrees, -180 to 180.
inline double ATan2Deg(double y, double x)
{
    return std::atan2(y, x) * DEGREES_PER_RADIAN;
}
