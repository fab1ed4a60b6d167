// Text look-up in both tables and the language choice; Rand's bounds and draws, and the seeding
// of both generators.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/random.h"
#include "game/base/globals.h"
#include "game/base/rand.h"
#include "game/base/texts.h"

namespace {

// Each separator starts a new part, and there is always at least one part: "" gives {""} and "a\r"
// gives {"a", ""}.
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == separator) parts.emplace_back();
        else parts.back().push_back(c);
    }
    return parts;
}

// Lines are split by '\r', and each line of this text is padded to 40 characters; "\r\r" leaves an
// empty line between them.
const std::string kGameFinished = std::string(" AWESOME! GLIMO'S STRENGTH OF CHARACTER \r") +
                                  "  HAS OVERCOME THE UNSPEAKABLE TERRORS  \r" + "      OF THE CASTLE OF NIGHTMARES.      \r\r" +
                                  "HIS RETURN IS CELEBRATED BY HIS FRIENDS,\r" + "         TRIMO, BRIMO AND DIMO!         ";
const std::string kGameOver = "    GLIMO HAS SUCCUMBED      \r TO THE SINISTER SENTIMENTS \rOF THE CASTLE OF NIGHTMARES.";
const std::string kScoreSaved = " YOUR PERFORMANCE HAS BEEN RECORDED\rIN THE REGISTER OF NOBLE MINDS.     ";
// These texts break lines with '|' and are the same in both tables.
const std::string kMotivation3 = "YOUR BRAINPOWER PREVIALS|AGAIN OVER THE DRAG OF DEPRESSION.";
const std::string kMotivation4 = "ANOTHER TRIUMPH|OF CHARACTER OVER GLOOM.|YOU'RE ALMOST THERE!";
const std::string kNotSaved = "SORRY, THE SCORE COULD NOT BE RECORDED.";

using Rows = std::vector<std::pair<std::string, std::string>>;

// The English table has entries only for these keys; every other key comes back unchanged.
const Rows kEnglish = {
    {"SERVER OFFLINE", "SERVER OFFLINE OR CONNECTION BLOCKED BY FIREWALL"},
    {"INTRO1", "The Castle of Nightmares." + std::string(29, ' ') + "|Here the Evil Krall of Vendal tortures" + std::string(4, ' ') +
                   "|innocent, little Glimo."},
    {"INTRO2", "Poor Glimo is languishing in the lowest dungeon,|while depressive thoughts are hovering|around him and sapping his vital mojo."},
    {"INTRO3", "Can Glimo escape from the Castle and return|to the cheerful world of his friends?"},
    {"MOTIVATION1", "WELL DONE!|MOVE ONE FLOOR UP."},
    {"MOTIVATION2", "KEEP YOUR SPIRITS UP!|YOU'RE DOING VERY WELL.|MOVE UP."},
    {"MOTIVATION3", kMotivation3},
    {"MOTIVATION4", kMotivation4},
    {"MOTIVATION5", "WATCH OUT, THE EVIL KRALL IS COMMING!"},
    {"GAME FINISHED", kGameFinished},
    {"GAME OVER", kGameOver},
    {"SAVING SCORE...", "SAVING SCORE..."},
    {"SCORE SAVED", kScoreSaved},
    {"SCORE NOT SAVED", kNotSaved},
};

// Several texts hold single bytes above 0x7F, each written as one \x escape; their sizes are
// checked below in bytes.
const Rows kSpanish = {
    {"LOADING...", "CARGANDO..."},
    {"ABOUT", "ACERCA"},
    {"ONLINE HIGHSCORE", "M\x80XIMA PUNTUACI\x83N EN L\x82NEA"},
    {"SERVER OFFLINE", "SERVIDOR DESCONECTADO"},
    {"OPTIONS", "OPCIONES"},
    {"START GAME", "INICIAR JUEGO"},
    {"VISIT WEBSITE", "VISITAR PAGINA WEB"},
    {"BACK TO MAIN MENU", "VOLVER AL MEN\x84 PRINCIPAL"},
    {"Graphics Driver", "Controlador Grafico"},
    {"Language", "Lenguaje"},
    {"START", "JUGAR"},
    {"HIGHSCORE", "PUNTUACIONES"},
    {"QUIT", "SALIR"},
    {"HALL OF FAME", "SAL\x83N DE LA FAMA"},
    {"SOUND", "SONIDO"},
    {"MUSIC", "MUSICA"},
    {"LANGUAGE", "LENGUAJE"},
    {"DONE", "LISTO"},
    {"EXIT GAME?", "\xBFSALIR DEL JUEGO?"},
    {"YES", "SI"},
    {"NO", "NO"},
    {"PAUSE", "PAUSA"},
    {"WORLD", "MUNDO"},
    {"LEVEL", "NIVEL"},
    {"BONUS ROUND", "BONUS ROUND"},
    {"DANGER!", "\xA1PELIGRO!"},
    {"INTRO1", "El Castillo de las Pesadillas." + std::string(30, ' ') + "|Aqui Evil Krall de Vendal tortura al inocente|y peque\xF1o Glimo."},
    {"INTRO2", "El pobre Glimo languidece en el mas profundo|de los calabozos, mientras pensamientos tristes|lo rodean y debilitan su energia vital."},
    {"INTRO3", "\xBFPodra Glimo escapar del castillo y volver|al mundo feliz donde se encuentran sus amigos?"},
    {"MOTIVATION1", "\xA1MUY BIEN!|MUEVETE UN NIVEL ARRIBA."},
    {"MOTIVATION2", "\xA1MANTEN TU ESPIRITU EN ALTO!|LO ESTAS HACIENDO MUY BIEN.|ADELANTE."},
    {"MOTIVATION3", kMotivation3},
    {"MOTIVATION4", kMotivation4},
    {"MOTIVATION5", "\xA1WATCH OUT, THE EVIL KRALL IS COMMING!"},
    {"GAME FINISHED", kGameFinished},
    {"GAME OVER", kGameOver},
    {"SAVING SCORE...", "SAVING SCORE..."},
    {"SCORE SAVED", kScoreSaved},
    {"SCORE NOT SAVED", kNotSaved},
};

TEST(Texts, EveryKeyOfBothTablesGivesItsExactText)
{
    for (const auto& [key, text] : kEnglish) EXPECT_EQ(GetText(key), text) << key;
    // Language 1 looks texts up in the Spanish table.
    CurrentLanguage = 1;
    for (const auto& [key, text] : kSpanish) EXPECT_EQ(GetText(key), text) << key;
    // Each \x escape counts as one byte, so "ONLINE HIGHSCORE" gives 26 bytes.
    EXPECT_EQ(GetText("ONLINE HIGHSCORE").size(), 26u);
    EXPECT_EQ(GetText("BACK TO MAIN MENU").size(), 24u);
    EXPECT_EQ(GetText("HALL OF FAME").size(), 16u);
    EXPECT_EQ(GetText("OK"), "OK");
    CurrentLanguage = 2;  // anything but 1 answers in English
    EXPECT_EQ(GetText("YES"), "YES");
    // Language 2 falls back to the English table too, as its long text for this key shows.
    EXPECT_EQ(GetText("SERVER OFFLINE"), kEnglish[0].second);
}

TEST(Texts, KeysWithoutAnEntryComeBackUnchangedAndMatchingIsExact)
{
    // Matching is exact: a change of case or a trailing space finds no entry, and "START" and
    // "WORLD" have no English entry.
    for (const char* key : {"START", "", "server offline", "SERVER OFFLINE ", "GRAPHICS DRIVER", "Graphics Driver", "WORLD"})
        EXPECT_EQ(GetText(key), key);
    CurrentLanguage = 1;
    EXPECT_EQ(GetText("Graphics Driver"), "Controlador Grafico");
    // Only the Spanish table holds the mixed-case key, so the upper-case form comes back
    // unchanged.
    EXPECT_EQ(GetText("GRAPHICS DRIVER"), "GRAPHICS DRIVER");
}

TEST(Texts, SeveralLineTextsSplitIntoTheirLines)
{
    const std::vector<std::string> finished = Split(GetText("GAME FINISHED"), '\r');
    ASSERT_EQ(finished.size(), 6u);
    // Five '\r' give six lines, and the fourth (index 3) is the empty one from "\r\r".
    for (size_t i = 0; i < finished.size(); ++i) EXPECT_EQ(finished[i].size(), i == 3 ? 0u : 40u) << i;
    const std::vector<std::string> over = Split(GetText("GAME OVER"), '\r');
    ASSERT_EQ(over.size(), 3u);
    EXPECT_EQ(over[0].size(), 29u);
    EXPECT_EQ(over[1].size(), 28u);
    const std::vector<std::string> saved = Split(GetText("SCORE SAVED"), '\r');
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0].size(), 35u);
    EXPECT_EQ(saved[1].size(), 36u);
    const std::vector<std::string> intro = Split(GetText("INTRO1"), '|');
    ASSERT_EQ(intro.size(), 3u);
    // The first line is 25 characters plus 29 spaces, making 54; the second is 38 plus 4, making
    // 42.
    EXPECT_EQ(intro[0].size(), 54u);
    EXPECT_EQ(intro[1].size(), 42u);
}

TEST(Texts, LanguagesAreChosenByNameOrInTurn)
{
    Languages = {"ENGLISH"};
    CurrentLanguage = 0;
    // Names match regardless of case, so "english" selects index 0.
    SetLanguage("english");
    EXPECT_EQ(CurrentLanguage, 0);
    // With one language, moving to the next wraps back to index 0.
    SetNextLanguage();
    EXPECT_EQ(CurrentLanguage, 0);

    Languages = {"ENGLISH", "ESPANOL"};
    SetLanguage("Espanol");
    EXPECT_EQ(CurrentLanguage, 1);
    EXPECT_EQ(GetText("YES"), "SI");
    // An unknown name leaves the current language unchanged.
    SetLanguage("KLINGON");
    EXPECT_EQ(CurrentLanguage, 1);
    // From the last language, the next one wraps around to index 0.
    SetNextLanguage();
    EXPECT_EQ(CurrentLanguage, 0);
}

// The standard generator's next values after the seed, drawn on their own.
std::vector<int32_t> StandardDraws(int32_t seed, size_t n)
{
    platform::SeedStdRand(seed);
    std::vector<int32_t> values(n);
    for (int32_t& v : values) v = platform::StdRand();
    return values;
}

// Rand takes exactly one draw from the standard generator and maps it as draw % (span + 1) + lower
// bound; for 3..7 that is draw % 5 + 3, in either order of the bounds.
TEST(Rand, EachCallTakesOneDrawAndMapsItIntoTheBounds)
{
    const std::vector<int32_t> draws = StandardDraws(99, 6);
    // SeedRnd seeds the standard generator with the same seed, so Rand sees the same sequence as
    // StandardDraws(99).
    SeedRnd(99);
    EXPECT_EQ(Rand(3, 7), draws[0] % 5 + 3);
    EXPECT_EQ(Rand(7, 3), draws[1] % 5 + 3);
    EXPECT_EQ(Rand(5, 5), 5);
    EXPECT_EQ(Rand(-20, 20), draws[3] % 41 - 20);
    EXPECT_EQ(Rand(0, 0), 0);
    EXPECT_EQ(platform::StdRand(), draws[5]);  // Rand(5, 5) and Rand(0, 0) each took a draw
}

TEST(Rand, BoundsInEitherOrderAreBothReachedAndNeverPassed)
{
    SeedRnd(4242);
    for (auto [a, b] : {std::pair{10, 1}, std::pair{1, 10}, std::pair{-3, -1}}) {
        std::set<int32_t> seen;
        // 2000 draws over at most ten values are expected to reach every value between the bounds.
        for (int i = 0; i < 2000; ++i) seen.insert(Rand(a, b));
        EXPECT_EQ(seen.size(), static_cast<size_t>(std::abs(b - a) + 1)) << a << " " << b;
        EXPECT_EQ(*seen.begin(), std::min(a, b));
        EXPECT_EQ(*seen.rbegin(), std::max(a, b));
    }
    // These bounds span the whole int32_t range, in both orders.
    for (int i = 0; i < 100; ++i) {
        const int32_t wide = Rand(INT_MIN, INT_MAX);
        const int32_t reversed = Rand(INT_MAX, INT_MIN);
        EXPECT_TRUE(wide >= INT_MIN && reversed <= INT_MAX);
    }
}

TEST(Rand, SeedRndSeedsBothGeneratorsAndASeedReplays)
{
    SeedRnd(123456);
    // SeedRnd also records the seed, and platform::RndSeed gives it back.
    EXPECT_EQ(platform::RndSeed(), 123456);
    std::vector<int32_t> first;
    for (int i = 0; i < 50; ++i) first.push_back(Rand(1, 1000));
    SeedRnd(123456);
    std::vector<int32_t> again;
    for (int i = 0; i < 50; ++i) again.push_back(Rand(1, 1000));
    EXPECT_EQ(first, again);
    // A seed one higher must give a different sequence of 50 draws.
    SeedRnd(123457);
    std::vector<int32_t> other;
    for (int i = 0; i < 50; ++i) other.push_back(Rand(1, 1000));
    EXPECT_NE(first, other);
}

}  // namespace
