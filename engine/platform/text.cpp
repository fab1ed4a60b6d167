// ASCII case mapping and the leading-number conversion.
#include "engine/platform/text.h"

#include <limits>

namespace platform {
namespace {

std::string MapAscii(std::string_view text, char from, char to)
{
    std::string out(text);
    for (char& c : out)
        if (c >= from && c <= static_cast<char>(from + 25)) c = static_cast<char>(c - from + to);
    return out;
}

}  // namespace

std::string Upper(std::string_view text) { return MapAscii(text, 'a', 'A'); }
std::string Lower(std::string_view text) { return MapAscii(text, 'A', 'a'); }

int32_t IntOfText(std::string_view text)
{
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    // Accumulated towards the sign's end of the range, so INT32_MIN itself fits.
    constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > kLimit) value = kLimit;
    }
    if (negative) return static_cast<int32_t>(-value);
    return static_cast<int32_t>(value >= kLimit ? kLimit - 1 : value);
}

}  // namespace platform
