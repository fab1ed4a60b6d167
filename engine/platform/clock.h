// The platform millisecond clock: 32 bits, wraps, and never reads 0 in a running program
// (the game uses 0 as "no time set"). Tests may replace its source.
#pragma once

#include <cstdint>

namespace platform {

int32_t Millisecs();

// Replaces the clock's source (nullptr restores the real one); for tests.
using MillisecsSource = uint32_t (*)();
void SetMillisecsSource(MillisecsSource source);

// Sleeps the calling thread (ending early at a termination signal), or hands the wait to the
// installed handler.
void Delay(int32_t ms);

// Replaces the blocking wait (nullptr restores the real sleep): a virtual clock moves itself on.
using DelayHandler = void (*)(int32_t ms);
void SetDelayHandler(DelayHandler handler);

}  // namespace platform
