// Case mapping leaves non-ASCII bytes alone; printable text escapes every byte a terminal or a
// message box would act on, and is cut at its limit.
#include <gtest/gtest.h>

#include "engine/platform/text.h"

namespace {

TEST(Text, CaseMappingTouchesOnlyAsciiLetters)
{
    EXPECT_EQ(platform::Upper("glimo!.ini \xE9z"), "GLIMO!.INI \xE9Z");
    EXPECT_EQ(platform::Lower("PLAYER-1 \xC9Z@[`{"), "player-1 \xC9z@[`{");
}

TEST(Text, PrintableEscapesWhatIsNotPrintableAsciiAndCutsAtTheLimit)
{
    const std::pair<std::string, std::string> cases[] = {
        {"media", "media"},
        {" ~'\"", " ~'\""},
        {std::string("a\0b", 3), "a\\x00b"},
        {"\x1b[2J\r\n\t\x7f", "\\x1b[2J\\x0d\\x0a\\x09\\x7f"},
        {"\xe9\xff", "\\xe9\\xff"},
        {"a\\x41", "a\\\\x41"},
    };
    for (const auto& [raw, shown] : cases) EXPECT_EQ(platform::Printable(raw, 64), shown);
    EXPECT_EQ(platform::Printable("abcdef", 6), "abcdef");
    EXPECT_EQ(platform::Printable("abcdefg", 6), "abcdef...");
    EXPECT_EQ(platform::Printable("\x01\x02\x03", 2), "\\x01\\x02...");
    EXPECT_EQ(platform::Printable(std::string(255, '\x07'), 64).size(), 64u * 4 + 3);
}

}  // namespace
