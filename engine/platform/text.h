// The runtime's text helpers: ASCII case mapping (other bytes stay, as Latin-1 text must) and the
// number a text starts with.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

std::string Upper(std::string_view text);
std::string Lower(std::string_view text);

// An optional sign and the decimal digits that follow it, up to the first other character;
// no digit gives 0, and values beyond the Int range saturate at its ends.
int32_t IntOfText(std::string_view text);

}  // namespace platform
