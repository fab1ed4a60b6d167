// Rand's bounds arithmetic runs in 64 bits, so any two Int bounds work.
#include "game/base/rand.h"

#include "engine/platform/random.h"

int32_t Rand(int32_t a, int32_t b)
{
    const int64_t d = int64_t{b} - a;
    const int64_t r = platform::StdRand();
    if (d > 0) return static_cast<int32_t>(r % (d + 1) + a);
    return static_cast<int32_t>(r % (1 - d) + b);
}

int32_t SeedRnd(int32_t seed)
{
    platform::SeedRnd(seed);
    platform::SeedStdRand(seed);
    return 0;
}
