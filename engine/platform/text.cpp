// ASCII case mapping.
#include "engine/platform/text.h"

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

}  // namespace platform
