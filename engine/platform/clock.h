// The platform millisecond clock: 32 bits, wraps, and never reads 0 in a running program
// (the game uses 0 as "no time set"). Tests may replace its source.
#pragma once

#include <cstdint>

namespace platform {

int32_t Millisecs();

// Replaces the clock's source (nullptr restores the real one); for tests.
using MillisecsSource = uint32_t (*)();
void SetMillisecsSource(MillisecsSource source);

// Sleeps the calling thread, or hands the wait to the installed sink.
void Delay(int32_t ms);

// Replaces what Delay does (nullptr restores the real sleep); for tests and the harness, whose
// virtual clock a wait must advance.
using DelaySink = void (*)(int32_t ms);
void SetDelaySink(DelaySink sink);

}  // namespace platform
