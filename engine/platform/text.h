// The runtime's text helpers: ASCII case mapping; other bytes stay, as Latin-1 text must.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

std::string Upper(std::string_view text);
std::string Lower(std::string_view text);

}  // namespace platform
