// Park-Miller generator in Schrage's form, bit-exact with the archive's scrambling, and the
// standard generator of the game's draws.
#include "engine/platform/random.h"

namespace platform {
namespace {

int32_t g_state = RND_START_STATE;

constexpr uint64_t kPcgMultiplier = 6364136223846793005ull;
constexpr uint64_t kPcgIncrement = 1442695040888963407ull;

uint64_t PcgSeeded(int32_t seed)
{
    uint64_t state = kPcgIncrement;
    state += static_cast<uint32_t>(seed);
    return state * kPcgMultiplier + kPcgIncrement;
}

// Before any seeding the stream runs as if seeded with 1, like the C library's.
uint64_t g_std = PcgSeeded(1);
StdRandSource g_stdSource = nullptr;

}  // namespace

void SeedRnd(int32_t seed)
{
    g_state = seed & 0x7FFFFFFF;
    if (g_state == 0 || g_state == 0x7FFFFFFF) g_state = RND_START_STATE;
}

int32_t RndSeed() { return g_state; }

int32_t RndStep()
{
    // Schrage: no intermediate leaves 32-bit signed range.
    int32_t s = 48271 * (g_state % 44488) - 3399 * (g_state / 44488);
    if (s < 0) s += 2147483647;
    g_state = s;
    return s;
}

double RndDouble()
{
    int32_t s1 = RndStep();
    int32_t s2 = RndStep();
    return (static_cast<double>(s1 & 0x1FFFFFFC) + static_cast<double>(s2 & 0x1FFFFFF8) / 134217728.0) /
           536870912.0;
}

int32_t RndRange(int32_t lo, int32_t hi)
{
    int64_t r = static_cast<int64_t>(hi) - lo;
    double d = RndDouble();
    if (r > 0) return static_cast<int32_t>(lo + static_cast<int64_t>(d * static_cast<double>(r + 1)));
    return static_cast<int32_t>(hi + static_cast<int64_t>(d * static_cast<double>(1 - r)));
}

double Rnd(double lo, double hi) { return RndDouble() * (hi - lo) + lo; }

void SeedStdRand(int32_t seed) { g_std = PcgSeeded(seed); }

void SetStdRandSource(StdRandSource source) { g_stdSource = source; }

int32_t StdRand()
{
    if (g_stdSource) return g_stdSource();
    const uint64_t old = g_std;
    g_std = old * kPcgMultiplier + kPcgIncrement;
    const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<uint32_t>(old >> 59u);
    const uint32_t out = (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    return static_cast<int32_t>(out >> 1);
}

}  // namespace platform
