/*
 * Checks the 67-entry keystream drawn by FixedRand, with its reset and skip modes and its byte and
 * short transforms, then checks the block scramble of TFile::Encrypt against a closed form built
 * on the platform generator. The keystream position is shared state, so most checks reset it
 * first. Encrypt draws from the platform generator seeded with the length plus
 * ARCHIVE_SEED_ADDEND, and both directions must leave the generator's seed as they found it.
 */
#include <gtest/gtest.h>

#include "engine/assets/keystream.h"
#include "engine/assets/pack.h"
#include "engine/platform/random.h"
#include "support/asset_files.h"

namespace {

TEST(Keystream, FirstKeyBeforeAnyResetIsEntryZero) { EXPECT_EQ(FixedRand(0, 0), KEY_TABLE[0]); }

TEST(Keystream, PeriodIs67)
{
    FixedRand(1, 0);
    for (int i = 0; i < KEY_TABLE_SIZE; ++i) EXPECT_EQ(FixedRand(0, 0), KEY_TABLE[static_cast<size_t>(i)]);
    EXPECT_EQ(FixedRand(0, 0), KEY_TABLE[0]);
}

TEST(Keystream, ResetAndSkipModes)
{
    struct Case {
        int32_t reset, n;
        size_t next;  // the entry the following key comes from
    } cases[] = {{1, 0, 0}, {1, 67, 0}, {1, 68, 1}, {1, 5, 5}, {1, 200, 200 % 67}};
    for (const Case& c : cases) {
        // One draw first, so each reset starts from a moved position.
        FixedRand(0, 0);
        EXPECT_EQ(FixedRand(c.reset, c.n), 0);
        EXPECT_EQ(FixedRand(0, 0), KEY_TABLE[c.next]) << c.n;
    }
    FixedRand(1, 3);  // next is entry 3
    // Without a reset, n skips forward from the current position: 3 plus 10 is entry 13.
    EXPECT_EQ(FixedRand(0, 10), 0);
    EXPECT_EQ(FixedRand(0, 0), KEY_TABLE[13]);
}

TEST(Keystream, ByteAndShortTransforms)
{
    const int32_t k0 = KEY_TABLE[0], k1 = KEY_TABLE[1];
    FixedRand(1, 0);
    // Mode 0 subtracts the key modulo 256 and mode 1 adds it; the short form takes one key for its
    // high byte and the next key for its low byte.
    EXPECT_EQ(FixedRandByte(0, 0), 256 - k0);
    FixedRand(1, 0);
    EXPECT_EQ(FixedRandByte(255, 1), (255 + k0) % 256);
    FixedRand(1, 0);
    EXPECT_EQ(FixedRandShort(0xABCD, 1), ((0xAB + k0) % 256) * 256 + (0xCD + k1) % 256);
}

TEST(Keystream, ByteRoundTripEveryValueAndPosition)
{
    for (int32_t pos = 0; pos < KEY_TABLE_SIZE; ++pos) {
        for (int32_t v = 0; v < 256; ++v) {
            FixedRand(1, pos);
            int32_t enc = FixedRandByte(v, 1);
            FixedRand(1, pos);
            ASSERT_EQ(FixedRandByte(enc, 0), v);
        }
    }
}

// Closed form: scrambled[k] = plain[perm(k)] + R_k, with R_k the k-th byte draw after seeding.
size_t Perm(size_t k, size_t n)
{
    // Inside each 4096-byte block the second half is reversed, but only when more data follows the
    // block. For n = 4096 nothing moves, while for n = 8193 both full blocks flip and k = 2048
    // reads plain[4095].
    size_t block = k / 4096 * 4096;
    size_t j = k - block;
    bool fullBlock = block + 4096 < n;
    return fullBlock && j >= 2048 ? block + 4095 - (j - 2048) : k;
}

TEST(BlockScramble, MatchesTheClosedFormForBlockEdges)
{
    for (size_t n : {size_t{0}, size_t{1}, size_t{4096}, size_t{4097}, size_t{8192}, size_t{8193}}) {
        TBank plain = testing_support::Noise(n, static_cast<uint32_t>(n));
        platform::SeedRnd(777);
        const int32_t before = platform::RndSeed();
        TBank scrambled = TFile::Encrypt(plain);
        EXPECT_EQ(platform::RndSeed(), before);

        // Reseeds as Encrypt does, adding in unsigned so the sum wraps instead of overflowing.
        platform::SeedRnd(static_cast<int32_t>(static_cast<uint32_t>(n) + static_cast<uint32_t>(ARCHIVE_SEED_ADDEND)));
        ASSERT_EQ(scrambled.size(), n);
        for (size_t k = 0; k < n; ++k) {
            int32_t r = platform::RndRange(0, 255);
            ASSERT_EQ(scrambled[k], (plain[Perm(k, n)] + r) & 255) << "n=" << n << " k=" << k;
        }
    }
}

TEST(BlockScramble, RoundTripRestoresTheGeneratorState)
{
    for (size_t n : {size_t{0}, size_t{100}, size_t{4097}, size_t{12289}}) {
        TBank plain = testing_support::Noise(n, 3);
        platform::SeedRnd(12345);
        const int32_t before = platform::RndSeed();
        TBank back = TPack::Decrypt2(TFile::Encrypt(plain));
        EXPECT_EQ(back, plain);
        EXPECT_EQ(platform::RndSeed(), before);
    }
}

}  // namespace
