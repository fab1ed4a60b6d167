// The archive's two byte scramblers: the position keystream over a fixed 67-byte key table, and
// the block scramble of each compressed entry, drawn from the runtime's random generator.
// The table and the seed addend are fixed forever: every archive ever built depends on them.
#pragma once

#include <array>
#include <cstdint>

#include "engine/platform/stream.h"

inline constexpr int32_t KEY_TABLE_SIZE = 67;

inline constexpr std::array<uint8_t, KEY_TABLE_SIZE> KEY_TABLE = {
    129, 220, 110, 202, 149, 137, 62,  233, 34,  197, 177, 7,   1,   34,  84,  171, 14,
    83,  11,  1,   80,  70,  8,   27,  244, 164, 220, 51,  212, 175, 190, 134, 112, 185,
    147, 7,   247, 70,  186, 188, 235, 131, 182, 232, 224, 77,  118, 14,  44,  228, 143,
    243, 95,  251, 111, 235, 205, 91,  104, 181, 13,  55,  249, 46,  25,  241, 51};

// Added to an entry's length to seed its block scramble.
inline constexpr int32_t ARCHIVE_SEED_ADDEND = 0x2F1D6B39;

// Keystream: reset (n = 0: position 0; else position n), skip n keys, or hand out the next key.
int32_t FixedRand(int32_t reset, int32_t n);
int32_t FixedRandByte(int32_t value, int32_t encode);
// A 16-bit value, high byte first, each byte with the next key.
int32_t FixedRandShort(int32_t value, int32_t encode);

// The same with generator draws from 0 to 255 in place of keys.
int32_t RandByte(int32_t value, int32_t encode);
int32_t RandShort(int32_t value, int32_t encode);

// Undoes (encode false) or applies the position keystream over a run starting at file position
// `pos`, in place.
void KeyRun(uint8_t* bytes, size_t n, int32_t pos, bool encode);

// The block scramble in either direction; the generator's state is put back afterwards.
TBank BlockScramble(const TBank& bank, bool encode);
