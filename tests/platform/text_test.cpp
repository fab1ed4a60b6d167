// Case mapping leaves non-ASCII bytes alone.
#include <gtest/gtest.h>

#include "engine/platform/text.h"

namespace {

TEST(Text, CaseMappingTouchesOnlyAsciiLetters)
{
    EXPECT_EQ(platform::Upper("glimo!.ini \xE9z"), "GLIMO!.INI \xE9Z");
    EXPECT_EQ(platform::Lower("PLAYER-1 \xC9Z@[`{"), "player-1 \xC9z@[`{");
}

}  // namespace
