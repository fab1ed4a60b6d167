// Cheat codes: the ring of the last 20 labels and sequences matched against its tail.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/frontend/menus/cheat_codes.h"

namespace {

int g_first = 0, g_second = 0;
int32_t First() { return ++g_first; }
int32_t Second() { return ++g_second; }

CheatSequence Seq(std::vector<std::string> labels) { return std::make_shared<std::vector<std::string>>(std::move(labels)); }

TEST(CheatCodes, KeepsTheLastTwentyOldestFirst)
{
    TCheatCodes cheats;
    for (int i = 1; i <= 25; ++i) cheats.AddCode("C" + std::to_string(i));
    ASSERT_EQ(cheats.Codes.size(), 20u);
    EXPECT_EQ(cheats.Codes.front(), "C6");
    EXPECT_EQ(cheats.Codes.back(), "C25");
}

TEST(CheatCodes, SequencesMatchTheTailOfTheHistory)
{
    g_first = g_second = 0;
    TCheatCodes cheats;
    cheats.AddCheat(&First, Seq({"OPTIONS", "START"}));
    cheats.AddCheat(&Second, Seq({"START"}));
    cheats.AddCode("START");
    EXPECT_EQ(g_first, 0);
    EXPECT_EQ(g_second, 1);
    cheats.AddCode("OPTIONS");
    EXPECT_EQ(g_first, 0);
    cheats.AddCode("START");  // both match the same tail, in registration order
    EXPECT_EQ(g_first, 1);
    EXPECT_EQ(g_second, 2);
    cheats.AddCode("start");  // labels compare exactly
    EXPECT_EQ(g_second, 2);
    EXPECT_EQ(cheats.Codes.size(), 4u);  // firing clears nothing
}

TEST(CheatCodes, SequenceIsSharedAndTooLongNeverFires)
{
    g_first = 0;
    TCheatCodes cheats;
    CheatSequence seq = Seq(std::vector<std::string>(21, "YES"));
    cheats.AddCheat(&First, seq);
    for (int i = 0; i < 40; ++i) cheats.AddCode("YES");
    EXPECT_EQ(g_first, 0);
    seq->pop_back();  // the cheat holds the caller's array itself
    cheats.AddCode("YES");
    EXPECT_EQ(g_first, 1);
}

TEST(CheatCodes, EmptySequenceMatchesEveryCode)
{
    g_first = 0;
    TCheatCodes cheats;
    cheats.AddCheat(&First, Seq({}));
    cheats.AddCode("A");
    cheats.AddCode("B");
    EXPECT_EQ(g_first, 2);
}

}  // namespace
