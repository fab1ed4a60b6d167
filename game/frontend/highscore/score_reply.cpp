// Reading the score server's replies.
#include "game/frontend/highscore/score_reply.h"

namespace {

constexpr size_t kKeyLength = 40;
constexpr size_t kKeySkip = 4;
constexpr size_t kIdMax = 64;

bool IsAlnum(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Many servers end a reply with a line break; it ends the reply, it is no part of the id.
std::string_view WithoutLineBreaks(std::string_view text)
{
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.remove_suffix(1);
    return text;
}

// The next place of one tag at or after a position. What is left of a reply only shrinks from its
// front, so a tag once found missing stays missing and every byte is searched about once.
class TNextTag {
public:
    TNextTag(std::string_view text, std::string_view tag) : text_(text), tag_(tag), at_(text.find(tag)) {}
    size_t From(size_t pos)
    {
        if (at_ != std::string_view::npos && at_ < pos) at_ = text_.find(tag_, pos);
        return at_;
    }

private:
    std::string_view text_, tag_;
    size_t at_;
};

// The text from pos up to the closing tag; empty when there is none.
std::string_view TextUpTo(std::string_view reply, size_t pos, TNextTag& close)
{
    const size_t end = close.From(pos);
    return end == std::string_view::npos ? std::string_view() : reply.substr(pos, end - pos);
}

}  // namespace

bool ReplyHolds(std::string_view reply, std::string_view mark) { return reply.find(mark) != std::string_view::npos; }

std::optional<THandShakeReply> ParseHandShake(std::string_view reply)
{
    const size_t at = reply.find(HANDSHAKE_MARK);
    if (at == std::string_view::npos) return std::nullopt;
    const std::string_view rest = reply.substr(at + HANDSHAKE_MARK.size());
    THandShakeReply session;
    session.Key = std::string(rest.substr(0, kKeyLength));
    session.Key.resize(kKeyLength, ' ');
    const std::string_view id =
        WithoutLineBreaks(rest.size() > kKeyLength + kKeySkip ? rest.substr(kKeyLength + kKeySkip) : "");
    if (id.empty() || id.size() > kIdMax) return std::nullopt;
    for (char c : id)
        if (!IsAlnum(c)) return std::nullopt;
    session.Id = std::string(id);
    return session;
}

THighScoreList ParseHighScoreList(std::string_view reply)
{
    constexpr std::string_view kName = "<name>", kNameEnd = "</name>", kScore = "<score>", kScoreEnd = "</score>";
    TNextTag name(reply, kName), nameEnd(reply, kNameEnd), score(reply, kScore), scoreEnd(reply, kScoreEnd);
    THighScoreList rows;
    size_t pos = 0;
    for (size_t at = name.From(pos); at != std::string_view::npos; at = name.From(pos)) {
        pos = at + kName.size();
        const std::string_view rowName = TextUpTo(reply, pos, nameEnd);
        const size_t scoreAt = score.From(pos);
        if (scoreAt == std::string_view::npos) break;  // no later name finds a score either
        pos = scoreAt + kScore.size();
        rows.push_back({std::string(rowName), std::string(TextUpTo(reply, pos, scoreEnd))});
    }
    return rows;
}

int32_t TextToInt(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    constexpr int64_t kLimit = int64_t{1} << 31;  // the magnitude of Int's lowest value
    int64_t magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        magnitude = magnitude * 10 + (text[i] - '0');
        if (magnitude > kLimit) magnitude = kLimit;
    }
    if (negative) return static_cast<int32_t>(-magnitude);
    return static_cast<int32_t>(magnitude == kLimit ? kLimit - 1 : magnitude);
}
