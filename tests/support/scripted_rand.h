// A standard generator for tests that hands out the values a test scripts, then zeros, so that
// Rand(a, b) gives the smaller bound plus the value. Install it with
// platform::SetStdRandSource(&Scripted) and take it away with nullptr.
#pragma once

#include <cstdint>
#include <deque>

namespace testing_support {

inline std::deque<int32_t> g_script;

inline int32_t Scripted()
{
    if (g_script.empty()) return 0;
    const int32_t v = g_script.front();
    g_script.pop_front();
    return v;
}

}  // namespace testing_support
