// The runtime's text helpers: ASCII case mapping (other bytes stay, as Latin-1 text must), and
// outside text made fit to show.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

std::string Upper(std::string_view text);
std::string Lower(std::string_view text);

// Outside bytes made safe for a terminal or a message box: printable ASCII stays, a backslash
// becomes "\\" and every other byte "\xNN"; past limit bytes the text is cut and ends in "...".
std::string Printable(std::string_view text, size_t limit);

}  // namespace platform
