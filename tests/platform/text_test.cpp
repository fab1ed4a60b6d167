// Case mapping leaves non-ASCII bytes alone; the leading number of a text, with saturation.
#include <gtest/gtest.h>

#include <climits>
#include <utility>

#include "engine/platform/text.h"

namespace {

TEST(Text, CaseMappingTouchesOnlyAsciiLetters)
{
    EXPECT_EQ(platform::Upper("glimo!.ini \xE9z"), "GLIMO!.INI \xE9Z");
    EXPECT_EQ(platform::Lower("PLAYER-1 \xC9Z@[`{"), "player-1 \xC9z@[`{");
}

TEST(Text, IntOfTextReadsTheLeadingNumber)
{
    const std::pair<const char*, int32_t> cases[] = {
        {"", 0},           {"+", 0},
        {"-", 0},          {"abc", 0},
        {" 5", 0},         {"12", 12},
        {"-12", -12},      {"+7", 7},
        {"0012", 12},      {"3.9", 3},
        {"42abc", 42},     {"--1", 0},
        {"2147483647", INT_MAX},           {"2147483648", INT_MAX},
        {"-2147483648", INT_MIN},          {"-2147483649", INT_MIN},
        {"99999999999999999999999", INT_MAX}, {"-99999999999999999999999", INT_MIN},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(platform::IntOfText(text), value) << text;
}

}  // namespace
