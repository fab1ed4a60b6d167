// The local top-ten table: ranks, ties, the full-table boundary, Check leaving the table alone,
// refilling from the server's rows, the scrambled in-memory form, and names as they are drawn.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/assets/keystream.h"
#include "engine/graphics/font_image.h"
#include "game/frontend/highscore/score_table.h"
#include "support/engine_fixture.h"

namespace {

// Turns the table into "name:score" strings in list order, so a whole table can be compared in one
// EXPECT_EQ; Name() and Score() read each entry back from its scrambled form.
std::vector<std::string> Names(const TScoreTable& t)
{
    std::vector<std::string> out;
    for (const TScoreDataRef& e : t.List) out.push_back(e->Name() + ":" + std::to_string(e->Score()));
    return out;
}

// Ten entries scoring 1000, 900, ... 100, named a to j.
TScoreTable FullTable()
{
    // The table never fills before the tenth Add, so a (1000) through j (100) all stay, in that
    // order.
    TScoreTable t;
    for (int i = 0; i < 10; ++i) t.Add(std::string(1, static_cast<char>('a' + i)), 1000 - 100 * i);
    return t;
}

TEST(ScoreTable, EmptyTableTakesAnyScore)
{
    TScoreTable t;
    // With no tenth score to beat, even INT_MIN is accepted.
    EXPECT_EQ(t.Check("", 0), 1);
    EXPECT_EQ(t.Check("", INT_MIN), 1);
    TScoreDataRef e = t.Add("ann", 0);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(t.Count, 1);
    EXPECT_EQ(t.List.front(), e);
}

TEST(ScoreTable, ElevenAddsLeaveTheTenBest)
{
    TScoreTable t;
    // Eleven distinct scores where 10 is the lowest: it is the one pushed out, which leaves 20 at
    // the back.
    const int scores[] = {50, 70, 10, 90, 30, 110, 20, 80, 60, 40, 100};
    for (int s : scores) t.Add("p" + std::to_string(s), s);
    EXPECT_EQ(t.Count, 10);
    ASSERT_EQ(t.List.size(), 10u);
    EXPECT_EQ(t.List.front()->Score(), 110);
    EXPECT_EQ(t.List.back()->Score(), 20);
    for (size_t i = 1; i < t.List.size(); ++i) EXPECT_GE(t.List[i - 1]->Score(), t.List[i]->Score());
}

TEST(ScoreTable, FullTableBoundaryAtTheTenthScore)
{
    TScoreTable t = FullTable();
    const std::vector<TScoreDataRef> before = t.List;
    // A full table needs strictly more than its tenth score, here 100: 100 gives 0 and 101 gives
    // 1.
    EXPECT_EQ(t.Check("x", 100), 0);
    EXPECT_EQ(t.Check("x", 101), 1);
    // Compares entry pointers, so Check must neither insert, replace nor reorder entries.
    EXPECT_EQ(t.List, before);  // the same entry objects in the same order
    EXPECT_EQ(t.Count, 10);

    // A refused Add returns nullptr and changes nothing.
    EXPECT_EQ(t.Add("x", 100), nullptr);
    EXPECT_EQ(t.List, before);
    EXPECT_EQ(t.Count, 10);

    TScoreDataRef e = t.Add("y", 450);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(t.Count, 10);
    // Indices 0 to 5 hold 1000 to 500, so 450 goes to 6 and pushes j off the end, leaving i (200)
    // last.
    EXPECT_EQ(t.List[6], e);  // behind 500, ahead of 400
    EXPECT_EQ(t.List.back()->Name(), "i");  // j (100) dropped out
}

TEST(ScoreTable, EqualScoresKeepTheOrderTheyWereAdded)
{
    struct Case {
        std::vector<std::pair<std::string, int>> adds;
        std::vector<std::string> expected;
    } cases[] = {
        {{{"a", 5}, {"b", 5}}, {"a:5", "b:5"}},
        {{{"a", 5}, {"b", 7}, {"c", 5}, {"d", 5}}, {"b:7", "a:5", "c:5", "d:5"}},
        {{{"a", 9}, {"b", 5}, {"c", 1}, {"d", 5}}, {"a:9", "b:5", "d:5", "c:1"}},
        {{{"a", -3}, {"b", 0}, {"c", -3}}, {"b:0", "a:-3", "c:-3"}},
    };
    // Each case starts from a fresh table; a failing case is labelled by its first expected entry.
    for (const Case& c : cases) {
        TScoreTable t;
        for (const auto& [name, score] : c.adds) t.Add(name, score);
        EXPECT_EQ(Names(t), c.expected) << c.expected.front();
    }
}

TEST(ScoreTable, RefillKeepsTheFirstTenRowsAndReadsBadNumbersSafely)
{
    TScoreTable t;
    // "old" is missing from the result checked below, so Refill replaces the table rather than
    // merging into it.
    t.Add("old", 999999);
    THighScoreList rows;
    // Twelve rows scoring 5000 down to 4989; only r0 to r9 fit.
    for (int i = 0; i < 12; ++i) rows.push_back({"r" + std::to_string(i), std::to_string(5000 - i)});
    rows[2][1] = "5000";  // ties with r0: stays behind it, as the server listed it
    t.Refill(rows);
    ASSERT_EQ(t.Count, 10);
    EXPECT_EQ(t.List[0]->Name(), "r0");
    EXPECT_EQ(t.List[1]->Name(), "r2");
    // Sorted by score, with the tie on 5000 keeping row order: r0, r2, then r1 at 4999.
    EXPECT_EQ(t.List[2]->Name(), "r1");
    EXPECT_EQ(t.List[9]->Name(), "r9");

    t.Refill({{"big", "99999999999"}, {"neg", "-99999999999"}, {"junk", "12abc"}, {"none", ""}, {"word", "abc"}});
    // The overflowing value saturates to INT_MAX and the underflowing one to INT_MIN, "12abc"
    // reads its leading 12, and "" and "abc" read 0. The two zeros stay in row order.
    EXPECT_EQ(Names(t), (std::vector<std::string>{"big:2147483647", "junk:12", "none:0", "word:0", "neg:-2147483648"}));
}

TEST(ScoreText, DecimalTextToIntSaturates)
{
    struct Case {
        const char* text;
        int32_t value;
    } cases[] = {{"0", 0},         {"120", 120},       {"-45", -45},        {"+7", 7},
                 {"  12 ", 12},    {"007", 7},         {"12x3", 12},        {"", 0},
                 {"-", 0},         {"x1", 0},          {"2147483647", INT_MAX}, {"2147483648", INT_MAX},
                 {"-2147483648", INT_MIN}, {"-2147483649", INT_MIN}, {"99999999999999999999999", INT_MAX}};
    // Leading spaces and a sign are read, and reading stops at the first non-digit. The result is
    // clamped to the int32 range, so "2147483648" gives INT_MAX.
    for (const Case& c : cases) EXPECT_EQ(TextToInt(c.text), c.value) << '"' << c.text << '"';
}

TEST(ScoreData, EveryCodeRoundTripsAndScoresKeepTheirSign)
{
    std::string all;
    // Each byte value from 0 to 255 must read back unchanged on its own, and also inside one
    // 256-byte name.
    for (int c = 0; c < 256; ++c) {
        const std::string one(1, static_cast<char>(c));
        TScoreData e;
        e.Set(one, 0);
        EXPECT_EQ(e.Name(), one) << c;
        all.push_back(static_cast<char>(c));
    }
    TScoreData e;
    e.Set(all, INT_MIN);
    EXPECT_EQ(e.Name(), all);
    EXPECT_EQ(e.Score(), INT_MIN);
    EXPECT_NE(e.EncryptedName, all);
    for (int32_t score : {0, 7, -1, 12345, INT_MAX}) {
        e.Set("", score);
        EXPECT_EQ(e.Name(), "");
        EXPECT_EQ(e.EncryptedName, "");
        EXPECT_EQ(e.Score(), score);
        // The scrambled score is as long as its decimal text, so -1 takes 2 bytes and INT_MAX
        // takes 10.
        EXPECT_EQ(e.EncryptedScore.size(), std::to_string(score).size());
    }
}

TEST(ScoreData, KeystreamPositionFollowsTheLength)
{
    // Zero bytes scramble to the keys themselves.
    const std::string forty = TScoreData::Encrypt(std::string(40, '\0'));
    // The keystream starts at the input's length modulo 67: for 40 bytes, byte 0 uses key 40 and
    // byte 27 wraps to key 0.
    for (size_t i = 0; i < 40; ++i) EXPECT_EQ(static_cast<uint8_t>(forty[i]), KEY_TABLE[(40 + i) % 67]) << i;
    const std::string sixtySeven = TScoreData::Encrypt(std::string(67, '\0'));
    // For 67 bytes the start is 67 % 67 = 0, so byte i uses key i.
    for (size_t i = 0; i < 67; ++i) EXPECT_EQ(static_cast<uint8_t>(sixtySeven[i]), KEY_TABLE[i]) << i;
    // Byte arithmetic wraps: code 255 plus key k reads k - 1.
    const std::string high = TScoreData::Encrypt("\xff\xff");
    // For 2 bytes, byte 1 uses key (2 + 1) % 67 = 3.
    EXPECT_EQ(static_cast<uint8_t>(high[1]), static_cast<uint8_t>(KEY_TABLE[3] - 1));
    // The same text scrambles the same way whatever drew from the keystream before.
    const std::string first = TScoreData::Encrypt("glimo");
    FixedRand(1, 17);
    FixedRand(0, 0);
    // The calls in between do not change the result, so Encrypt does not depend on what drew from
    // the keystream before.
    EXPECT_EQ(TScoreData::Encrypt("glimo"), first);
}

class DrawnNames : public testing_support::EngineTest {};

TEST_F(DrawnNames, OnlyGlyphsTheFontHasAndAtMostTwenty)
{
    // Glyphs for "a", "b" and "\r" only: one 4 x 4 block per cell.
    const std::string charset = "ab\r";
    // Three 4 x 4 white cells side by side, one for each character of the charset.
    PixmapRef picture = TPixmap::Create(12, 4, PixelFormat::RGBA8888);
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 12; ++x) picture->WritePixel(x, y, 0xFFFFFFFF);
    FontRef font = TFontImage::New()->Load(picture, 0, charset, 4, 4);
    // The font does have a glyph for '\r', yet the second case drops it. The space in the first
    // case is kept even though the font has no glyph for it.
    ASSERT_NE(font->GlyphOf('\r'), nullptr);
    struct Case {
        std::string name, drawn;
    } cases[] = {
        {"ab ba", "ab ba"},
        {"a\rb\x01\xe9z", "ab"},
        {std::string(25, 'a'), std::string(20, 'a')},
        {"zzzz" + std::string(22, 'b'), std::string(20, 'b')},
        {"", ""},
    };
    // The cut to 20 comes after unknown characters are removed: "zzzz" plus 22 b's draws exactly
    // 20 b's.
    for (const Case& c : cases) EXPECT_EQ(ScoreNameToDraw(c.name, *font), c.drawn) << c.name;
}

}  // namespace
