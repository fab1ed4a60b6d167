/*
 * Checks the Park-Miller generator: seeds are masked to 31 bits with a fallback start state, each
 * step multiplies by 48271 modulo 2147483647, a read seed replays the sequence, and doubles and
 * ranges come from step bits.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/platform/random.h"

namespace {

TEST(Random, SeedsThatFallBackToTheStartState)
{
    // Masked to 31 bits, these are 0 or the modulus; seeding 12345 first shows the fallback is no
    // leftover.
    for (int32_t seed : {0, 0x7FFFFFFF, static_cast<int32_t>(0x80000000u), -1}) {
        platform::SeedRnd(12345);
        platform::SeedRnd(seed);
        EXPECT_EQ(platform::RndSeed(), platform::RND_START_STATE) << seed;
    }
    platform::SeedRnd(-2);  // masked, not rejected
    EXPECT_EQ(platform::RndSeed(), 0x7FFFFFFE);
}

TEST(Random, StepIsParkMillerModulus)
{
    platform::SeedRnd(1000);
    EXPECT_EQ(platform::RndStep(), 48271 * 1000);  // below the modulus: exact product
    for (int32_t s : {1, 44488, 123456789, 2147483646}) {
        platform::SeedRnd(s);
        // Computed in 64 bits, since 48271 times 2147483646 overflows int32.
        int64_t expect = (int64_t{48271} * s) % 2147483647;
        EXPECT_EQ(platform::RndStep(), expect) << s;
    }
}

TEST(Random, ReadSeedRestoresExactly)
{
    platform::SeedRnd(777);
    platform::RndDouble();
    int32_t saved = platform::RndSeed();
    double a = platform::RndDouble();
    platform::SeedRnd(saved);
    EXPECT_EQ(platform::RndDouble(), a);
}

TEST(Random, DoubleAndByteDrawsFromTheTwoSteps)
{
    platform::SeedRnd(4242);
    platform::SeedRnd(4242);
    int32_t s1 = platform::RndStep();
    int32_t s2 = platform::RndStep();
    // Bits 2..28 of the first step over 2^29, plus bits 3..28 of the second over 2^56, which stays
    // below 1.
    double expect = ((s1 & 0x1FFFFFFC) + (s2 & 0x1FFFFFF8) / 134217728.0) / 536870912.0;
    platform::SeedRnd(4242);
    double d = platform::RndDouble();
    EXPECT_EQ(d, expect);
    EXPECT_GE(d, 0.0);
    EXPECT_LT(d, 1.0);
    platform::SeedRnd(4242);
    // A 0..255 draw takes bits 21..28 of the first step.
    EXPECT_EQ(platform::RndRange(0, 255), (s1 >> 21) & 255);
}

TEST(Random, IntegerDrawInEitherOrderStaysInBounds)
{
    platform::SeedRnd(99);
    for (int i = 0; i < 2000; ++i) {
        int32_t a = platform::RndRange(-3, 5);
        int32_t b = platform::RndRange(5, -3);
        EXPECT_GE(a, -3);
        EXPECT_LE(a, 5);
        EXPECT_GE(b, -3);
        EXPECT_LE(b, 5);
    }
    EXPECT_EQ(platform::RndRange(7, 7), 7);
}

}  // namespace
