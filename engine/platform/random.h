// The runtime's random generator: Park and Miller's minimal standard generator (multiplier 48271,
// modulus 2^31 - 1). The archive scramble depends on it exactly; effects and the game draw from it.
#pragma once

#include <cstdint>

namespace platform {

// The fixed state before any seeding; never change it (archives depend on it).
inline constexpr int32_t RND_START_STATE = 0x1234567;

void SeedRnd(int32_t seed);
int32_t RndSeed();
// One step of the generator; returns the new state.
int32_t RndStep();
// A double in [0, 1) from two steps.
double RndDouble();
// An integer from lo to hi, both included, in either order.
int32_t RndRange(int32_t lo, int32_t hi);
// A double from lo up to hi.
double Rnd(double lo, double hi);

// The platform's standard generator, a stream apart from the one above: the game's own draws
// come from it, so effects never shift them. A permuted congruential generator (PCG32).
inline constexpr int32_t STD_RAND_MAX = 0x7FFFFFFF;
void SeedStdRand(int32_t seed);
// The next value, 0 to STD_RAND_MAX.
int32_t StdRand();
// A test seam: StdRand hands out what the source gives instead (nullptr: the generator again).
using StdRandSource = int32_t (*)();
void SetStdRandSource(StdRandSource source);

}  // namespace platform
