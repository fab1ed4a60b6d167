// Keystream index, byte transforms and the block scramble.
#include "engine/assets/keystream.h"

#include "engine/platform/random.h"

namespace {

// Position in the table of the key handed out last; -1 makes the first key entry 0.
int32_t g_keyIndex = -1;

int32_t Mod67(int64_t v) { return static_cast<int32_t>(v % KEY_TABLE_SIZE); }

int32_t ApplyKey(int32_t value, int32_t k, int32_t encode)
{
    if (encode != 0) return (value + k) & 255;
    int32_t r = value - k;
    while (r < 0) r += 256;
    return r;
}

int32_t SplitShort(int32_t value, int32_t encode, int32_t (*byteFn)(int32_t, int32_t))
{
    int32_t high = byteFn((value >> 8) & 255, encode);
    int32_t low = byteFn(value & 255, encode);
    return high * 256 + low;
}

}  // namespace

int32_t FixedRand(int32_t reset, int32_t n)
{
    if (reset != 0) {
        g_keyIndex = n == 0 ? -1 : Mod67(static_cast<int64_t>(n) - 1);
        return 0;
    }
    if (n != 0) {
        g_keyIndex = Mod67(static_cast<int64_t>(g_keyIndex) + n);
        return 0;
    }
    g_keyIndex = Mod67(static_cast<int64_t>(g_keyIndex) + 1);
    return KEY_TABLE[static_cast<size_t>(g_keyIndex)];
}

int32_t FixedRandByte(int32_t value, int32_t encode) { return ApplyKey(value, FixedRand(0, 0), encode); }

int32_t FixedRandShort(int32_t value, int32_t encode) { return SplitShort(value, encode, &FixedRandByte); }

int32_t RandByte(int32_t value, int32_t encode) { return ApplyKey(value, platform::RndRange(0, 255), encode); }

int32_t RandShort(int32_t value, int32_t encode) { return SplitShort(value, encode, &RandByte); }

void KeyRun(uint8_t* bytes, size_t n, int32_t pos, bool encode)
{
    // The same keys FixedRandByte would hand out one by one, walked without the call per byte.
    FixedRand(1, pos);
    int32_t index = g_keyIndex;
    for (size_t i = 0; i < n; ++i) {
        if (++index == KEY_TABLE_SIZE) index = 0;
        const uint8_t k = KEY_TABLE[static_cast<size_t>(index)];
        bytes[i] = static_cast<uint8_t>(encode ? bytes[i] + k : bytes[i] - k);
    }
    g_keyIndex = index;
}

TBank BlockScramble(const TBank& bank, bool encode)
{
    const size_t n = bank.size();
    const int32_t saved = platform::RndSeed();
    platform::SeedRnd(static_cast<int32_t>(static_cast<uint32_t>(n) + static_cast<uint32_t>(ARCHIVE_SEED_ADDEND)));
    // RandByte's draw RndRange(0, 255) is bits 21 to 28 of the first of its two steps. Stepping a
    // local copy of the state gives the same numbers without a call, a division or floating point.
    uint64_t state = static_cast<uint64_t>(platform::RndSeed());
    auto step = [&state] {
        uint64_t x = state * 48271u;
        x = (x & 0x7FFFFFFFu) + (x >> 31);
        state = x >= 0x7FFFFFFFu ? x - 0x7FFFFFFFu : x;
    };
    auto f = [&](size_t at) {
        step();
        const uint8_t k = static_cast<uint8_t>(state >> 21);
        step();
        return static_cast<uint8_t>(encode ? bank[at] + k : bank[at] - k);
    };

    TBank out(n);
    size_t i = 0;
    // A block ending exactly at n is tail, not a full block.
    for (; i + 4096 < n; i += 4096) {
        for (size_t j = 0; j < 2048; ++j) out[i + j] = f(i + j);
        for (size_t j = 0; j < 2048; ++j) {
            if (encode) out[i + 2048 + j] = f(i + 4095 - j);
            else out[i + 4095 - j] = f(i + 2048 + j);
        }
    }
    for (; i < n; ++i) out[i] = f(i);

    platform::SeedRnd(saved);
    return out;
}
