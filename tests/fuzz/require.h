// A fuzz target's check: a broken promise aborts, which libFuzzer reports with the input and the
// replay test fails on.
#pragma once

#include <cstdlib>

inline void Require(bool holds)
{
    if (!holds) std::abort();
}
