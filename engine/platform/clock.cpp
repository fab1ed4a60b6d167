// Real-time millisecond clock over the monotonic system clock.
#include "engine/platform/clock.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/platform/signals.h"

namespace platform {
namespace {

// Start well above 0 so that early readings are never mistaken for "no time set".
constexpr uint32_t kClockBase = 1000000;
constexpr std::chrono::milliseconds kDelaySlice{10};

uint32_t RealMillisecs()
{
    static const auto start = std::chrono::steady_clock::now();
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    return kClockBase + static_cast<uint32_t>(ms);
}

MillisecsSource g_source = nullptr;
DelayHandler g_delay = nullptr;

}  // namespace

int32_t Millisecs()
{
    uint32_t now = g_source ? g_source() : RealMillisecs();
    if (now == 0) now = 1;  // a wrap may land on 0 for one millisecond
    return static_cast<int32_t>(now);
}

void SetMillisecsSource(MillisecsSource source) { g_source = source; }

void Delay(int32_t ms)
{
    if (ms <= 0) return;
    if (g_delay) {
        g_delay(ms);
        return;
    }
    // In short slices: a termination signal ends the wait.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (auto now = std::chrono::steady_clock::now(); now < end && !TerminationSignalled(); now = std::chrono::steady_clock::now())
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(end - now, kDelaySlice));
}

void SetDelayHandler(DelayHandler handler) { g_delay = handler; }

}  // namespace platform
