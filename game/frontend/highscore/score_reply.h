// What the score server writes back: the handshake's session, the list's rows, the confirmation
// of a submission, and the reading of decimal score text. Replies are outside input: every
// reading here takes any bytes without failing.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One row of the server's list: the name and the score as decimal text, as the server wrote them.
using THighScoreRow = std::array<std::string, 2>;
using THighScoreList = std::vector<THighScoreRow>;

// The session a handshake opens.
struct THandShakeReply {
    std::string Key;  // 40 characters
    std::string Id;
};

// The tags a try's reply must hold to count.
inline constexpr std::string_view HANDSHAKE_MARK = "key=";
inline constexpr std::string_view LIST_MARK = "<name>";
inline constexpr std::string_view CONFIRM_MARK = "ok";

bool ReplyHolds(std::string_view reply, std::string_view mark);

// Read from the first "key=": the 40-character key (padded with blanks when the reply is short),
// 4 characters skipped, then the id to the end less any trailing CR and LF. Nothing when there is
// no "key=" or the id is not 1 to 64 letters or digits.
std::optional<THandShakeReply> ParseHandShake(std::string_view reply);

// Rows in the reply's order: each "<name>" takes the text up to the next "</name>" and the first
// "<score>" after that "<name>" the text up to the next "</score>" (each empty when its closing
// tag is missing), whatever lies between; a name with no "<score>" after it makes no row and the
// next search starts behind the "<score>" taken. Text outside the tags is ignored.
THighScoreList ParseHighScoreList(std::string_view reply);

// Decimal text to Int: leading blanks, an optional sign, then digits up to the first other
// character; no digits read as 0, and values beyond Int's range saturate.
int32_t TextToInt(std::string_view text);
