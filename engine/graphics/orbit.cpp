// The orbit paths: one polar radius formula with six parameters per path, no normalisation.
#include "engine/graphics/orbit.h"

#include <cmath>
#include <numbers>

#include "engine/graphics/numeric.h"

namespace {

// The six parameters of Radius: m scales the angle inside the cosine and sine, a and b divide
// them, Nc and Ns are their exponents, and N is the root taken of their sum.
struct PathShape {
    double m, N, Nc, Ns, a, b;
};

// Widens a float literal, so a path holds the float value of 0.3f and the like rather than the
// exact decimal.
constexpr double F(float v) { return static_cast<double>(v); }

// Path 0 has m of 0, so cos gives 1 and sin gives 0, making A = 1, B = 0 and the radius 1
// everywhere: a unit circle.
const PathShape kPaths[ORBIT_FX::PATHS] = {
    {0, 1, 1, 1, 1, 1},
    {2, 2, 2, 2, 0.5, 1.5},
    {2, 1, 1, 1, 1, 1},
    {3, F(0.3f), F(0.3f), F(0.3f), 1, 1},
    {3, 60, 55, 30, 1, 1},
    {3, 1, 1, 1, 1, 1},
    {5, F(0.2f), F(1.7f), F(1.7f), 1, 1},
    {6, 1, 1, 1, 1, 1},
    {6, 300, 100, 100, 1, 1},
    {6, 40, 10, 10, 1, 1},
};

double Radius(const PathShape& p, double phi)
{
    const double k = std::numbers::pi / 180.0;
    // The angle is multiplied by m / 4 before the cosine and the sine, so m sets how often the
    // radius pattern repeats around one turn.
    const double A = std::pow(std::fabs(std::pow(p.a, -1.0) * std::cos(phi * p.m / 4 * k)), p.Nc);
    const double B = std::pow(std::fabs(std::pow(p.b, -1.0) * std::sin(phi * p.m / 4 * k)), p.Ns);
    return 1.0 / std::pow(A + B, 1.0 / p.N);
}

}  // namespace

ORBIT_FX::ORBIT_FX()
{
    // The tables are static, so later constructions find them filled and return at once.
    if (!_OSIN.empty()) return;
    _OSIN.resize(PATHS);
    _OCOS.resize(PATHS);
    const double k = std::numbers::pi / 180.0;
    for (int32_t p = 0; p < PATHS; ++p) {
        _OSIN[p].assign(LAST + 1, 0.0f);
        _OCOS[p].assign(LAST + 1, 0.0f);
        // Entry i stands for i / 10 degrees: entry 900 is phi 90, so Sin there gives the radius
        // and Cos gives about 0.
        for (float i = 0; i <= LAST; i += 1.0f) {
            const double phi = static_cast<double>(i) * 360.0 / 3600.0;
            const double r = Radius(kPaths[p], phi);
            _OSIN[p][static_cast<size_t>(i)] = static_cast<float>(r * std::sin(phi * k));
            _OCOS[p][static_cast<size_t>(i)] = static_cast<float>(r * std::cos(phi * k));
        }
    }
}

// TableIndex clamps both indices, so path 12 reads path 9 and entry -5 reads entry 0.
float ORBIT_FX::Cos(int32_t path, int32_t entry) { return _OCOS[TableIndex(path, PATHS - 1)][TableIndex(entry, LAST)]; }

float ORBIT_FX::Sin(int32_t path, int32_t entry) { return _OSIN[TableIndex(path, PATHS - 1)][TableIndex(entry, LAST)]; }
