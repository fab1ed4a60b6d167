// Safe number conversions for the effect code: table indices that never leave their table, and
// truncations and time sums that never overflow an Int32.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// value truncated toward zero and kept in 0..last; NaN gives 0.
inline int32_t TableIndex(double value, int32_t last)
{
    if (!(value > 0)) return 0;
    if (value >= static_cast<double>(last)) return last;
    return static_cast<int32_t>(value);
}

// value truncated toward zero into the Int32 range (saturating); NaN gives 0.
inline int32_t TruncInt(double value)
{
    if (std::isnan(value)) return 0;
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);
}

// time + delta on the millisecond time base, saturating instead of wrapping.
inline int32_t AddTime(int32_t time, int64_t delta)
{
    int64_t sum = static_cast<int64_t>(time) + delta;
    if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(sum);
}
