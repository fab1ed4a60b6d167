// Reading the score server's replies: the handshake's session, the list's rows with their tag
// rules and hostile forms, the name check and SHA-1, without a network.
#include <gtest/gtest.h>

#include <string>

#include "game/frontend/highscore/score_client.h"
#include "game/frontend/highscore/score_reply.h"

namespace {

const std::string kKey = "0123456789abcdef0123456789abcdef01234567";

TEST(HandShakeReply, SessionReadFromTheKeyMark)
{
    struct Case {
        std::string reply;
        bool accepted;
        std::string id;
    } cases[] = {
        {"key=" + kKey + "&id=12345", true, "12345"},
        {"key=" + kKey + "....4711", true, "4711"},             // the 4 skipped characters can be anything
        {"welcome\nkey=" + kKey + "&id=A7b", true, "A7b"},      // read from the mark, not from the start
        {"key=" + kKey + "&id=" + std::string(64, 'z'), true, std::string(64, 'z')},
        {"key=" + kKey + "&id=" + std::string(65, 'z'), false, ""},
        {"key=" + kKey + "&id=", false, ""},                    // 48 characters: no id
        {"key=0123", false, ""},                                // short: key padded, no id
        {"key=" + kKey + "&id=47 11", false, ""},
        // the reply's closing line break is no part of the id
        {"key=" + kKey + "&id=4711\n", true, "4711"},
        {"key=" + kKey + "&id=4711\r\n", true, "4711"},
        {"key=" + kKey + "&id=4711\r", true, "4711"},
        {"key=" + kKey + "&id=4711\r\n\r\n", true, "4711"},
        {"key=" + kKey + "&id=" + std::string(64, 'z') + "\r\n", true, std::string(64, 'z')},
        {"key=" + kKey + "&id=" + std::string(65, 'z') + "\r\n", false, ""},
        {"key=" + kKey + "&id=\r\n", false, ""},              // only a line break: no id
        {"key=" + kKey + "&id=47\n11", false, ""},             // inside the id it is refused
        {"key=" + kKey + "&id=\n4711", false, ""},
        {"key=" + kKey + "&id=4711 \r\n", false, ""},
        {"key=" + kKey + "&id=4711\r\n ", false, ""},
        {"key=" + kKey + "&id=4711\t", false, ""},
        {"key=" + kKey + "&id=4711&x=1", false, ""},
        {"id=4711 " + kKey, false, ""},                         // no mark
        {"", false, ""},
    };
    for (const Case& c : cases) {
        const auto session = ParseHandShake(c.reply);
        ASSERT_EQ(session.has_value(), c.accepted) << c.reply;
        if (!session) continue;
        EXPECT_EQ(session->Key, kKey);
        EXPECT_EQ(session->Id, c.id);
    }
}

TEST(HandShakeReply, AnIdMayHoldEveryDigitAndLetterOfBothCasesAndNothingNextToThem)
{
    const std::string all = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const auto session = ParseHandShake("key=" + kKey + "&id=" + all);
    ASSERT_TRUE(session.has_value());
    EXPECT_EQ(session->Id, all);
    // The neighbours of each range in ASCII, and bytes past it.
    for (const char c : std::string("/:@[`{\x7f\x80\xff")) EXPECT_FALSE(ParseHandShake("key=" + kKey + "&id=a" + c + "9")) << c;
}

TEST(HighScoreListReply, TagRules)
{
    struct Case {
        std::string reply;
        THighScoreList rows;
    } cases[] = {
        {"<name>ann</name><score>120</score>\n<name>bob</name><score>90</score>", {{"ann", "120"}, {"bob", "90"}}},
        // the first name takes the next score; the second name is passed over
        {"<name>ann</name><name>bob</name><score>90</score>", {{"ann", "90"}}},
        {"<name>ann</name><name>bob</name>", {}},
        {"<name>ann</name><score>7", {{"ann", ""}}},           // no </score>: empty score
        {"<name>ann<score>7</score>", {{"", "7"}}},            // no </name>: empty name
        {"junk<name>a b</name>x<score> 12 </score>tail", {{"a b", " 12 "}}},
        {"<name></name><score></score>", {{"", ""}}},
        {"<score>1</score><name>late</name>", {}},
        {"<NAME>ann</NAME><score>1</score>", {}},              // tags are case-sensitive
        {std::string("<name>\x01\xe9\0x</name><score>5</score>", 33), {{std::string("\x01\xe9\0x", 4), "5"}}},
        {"no list today", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseHighScoreList(c.reply), c.rows) << c.reply;
}

TEST(HighScoreListReply, OpenTagsOnAFullReplyStayLinear)
{
    // 64 KiB of "<name>" with one "<score>" at the end: every name but the first is passed over.
    std::string reply;
    while (reply.size() < 64 * 1024 - 7) reply += "<name>";
    reply += "<score>";
    EXPECT_EQ(ParseHighScoreList(reply), (THighScoreList{{"", ""}}));
    std::string names;
    while (names.size() < 64 * 1024) names += "<name>x</name>";
    EXPECT_TRUE(ParseHighScoreList(names).empty());
}

TEST(NameCheck, LengthAndCharacters)
{
    struct Case {
        std::string name;
        int32_t valid;
    } cases[] = {
        {"", 0},
        {"a", 1},
        {"glimo.fan-1", 1},
        {std::string(20, 'z'), 1},
        {std::string(21, 'z'), 0},
        {"Glimo", 0},
        {"two words", 0},
        {"semi;colon", 0},
        {"caf\xe9", 0},
        {std::string("nul\0", 4), 0},
        {"under_score", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(ValidateName(c.name), c.valid) << c.name;
}

TEST(RequestKey, Sha1OfTheBytes)
{
    EXPECT_EQ(SHA1(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(SHA1("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(SHA1("12345" + kKey + "Ab3dE5gH7jK"), "eab9f6ca64349b79ca3d0d04dcdc4bda6050d8c6");
    EXPECT_EQ(SHA1("\xff"), "85e53271e14006f0265921d02d4d736cdc580b0b");
}

}  // namespace
