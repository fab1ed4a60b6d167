// ASCII case mapping and printable text.
#include "engine/platform/text.h"

namespace platform {
namespace {

// Shifts the 26 bytes from `from` to from+25 onto the run starting at `to`: Upper turns 'c' into
// 'c' - 'a' + 'A' = 'C'. Every other byte, including bytes at or above 0x80, is kept.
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

std::string Printable(std::string_view text, size_t limit)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    // limit counts input bytes, not output bytes, so escapes can make the result longer. Byte 0x1B
    // becomes "\x1b", four characters.
    for (const char c : text.substr(0, limit)) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\') {
            out += "\\\\";
        } else if (byte >= 0x20 && byte < 0x7F) {
            out.push_back(c);
        } else {
            out += "\\x";
            out.push_back(kHex[byte >> 4]);
            out.push_back(kHex[byte & 15]);
        }
    }
    // The "..." is added only when bytes were actually dropped.
    if (text.size() > limit) out += "...";
    return out;
}

}  // namespace platform
