// The game's random draws: Rand takes every draw of the game from the platform's standard
// generator; SeedRnd seeds it and the runtime's generator (effects, sparks) together.
#pragma once

#include <cstdint>

// A value from the smaller to the larger bound, both included, in either order; one draw a call.
int32_t Rand(int32_t a, int32_t b);
// Seeds the runtime's generator, then the standard one; returns 0.
int32_t SeedRnd(int32_t seed);
