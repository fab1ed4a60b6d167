// What the score server writes back: the list's rows, and the reading of its decimal score text.
// Replies are outside input: every reading here tolerates any bytes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One row of the server's list: the name and the score as decimal text, as the server wrote them.
using THighScoreRow = std::array<std::string, 2>;
using THighScoreList = std::vector<THighScoreRow>;

// Decimal text to Int: leading blanks, an optional sign, then digits up to the first other
// character; no digits read as 0, and values beyond Int's range saturate.
int32_t TextToInt(std::string_view text);
