// The English and the Spanish text tables. Lines of several-line texts are joined by "|" (the
// intro pages and motivation lines) or by a carriage return (end-of-game and score texts), and
// centred lines keep the spaces that fill them out.
#include "game/base/texts.h"

#include <span>

#include "engine/platform/text.h"
#include "game/base/globals.h"

namespace {

// One row of a language table: a lookup key and the text shown for it. GetText matches the key by
// exact, case-sensitive equality.
struct TTextRow {
    const char* key;
    const char* text;
};

// Each non-blank line of this text is padded to 40 characters, e.g. the last line puts 9 spaces on
// each side of its 22 characters. Both tables use this same constant.
constexpr const char* kGameFinished =
    " AWESOME! GLIMO'S STRENGTH OF CHARACTER \r"
    "  HAS OVERCOME THE UNSPEAKABLE TERRORS  \r"
    "      OF THE CASTLE OF NIGHTMARES.      \r"
    "\r"
    "HIS RETURN IS CELEBRATED BY HIS FRIENDS,\r"
    "         TRIMO, BRIMO AND DIMO!         ";
// Like the other constants here, it is shared by both tables, so the Spanish table gives this
// English text.
constexpr const char* kGameOver =
    "    GLIMO HAS SUCCUMBED      \r"
    " TO THE SINISTER SENTIMENTS \r"
    "OF THE CASTLE OF NIGHTMARES.";
constexpr const char* kScoreSaved =
    " YOUR PERFORMANCE HAS BEEN RECORDED\r"
    "IN THE REGISTER OF NOBLE MINDS.     ";
// Used as they stand in both tables; the "|" marks split them into two and three lines.
constexpr const char* kMotivation3 = "YOUR BRAINPOWER PREVIALS|AGAIN OVER THE DRAG OF DEPRESSION.";
constexpr const char* kMotivation4 = "ANOTHER TRIUMPH|OF CHARACTER OVER GLOOM.|YOU'RE ALMOST THERE!";
constexpr const char* kScoreNotSaved = "SORRY, THE SCORE COULD NOT BE RECORDED.";

// A key with no row here, such as "START GAME" or "QUIT", is shown as spelt, because GetText then
// returns the key itself.
constexpr TTextRow kEnglish[] = {
    {"SERVER OFFLINE", "SERVER OFFLINE OR CONNECTION BLOCKED BY FIREWALL"},
    {"INTRO1", "The Castle of Nightmares.                             |"
               "Here the Evil Krall of Vendal tortures    |"
               "innocent, little Glimo."},
    {"INTRO2", "Poor Glimo is languishing in the lowest dungeon,|"
               "while depressive thoughts are hovering|"
               "around him and sapping his vital mojo."},
    {"INTRO3", "Can Glimo escape from the Castle and return|"
               "to the cheerful world of his friends?"},
    {"MOTIVATION1", "WELL DONE!|MOVE ONE FLOOR UP."},
    {"MOTIVATION2", "KEEP YOUR SPIRITS UP!|YOU'RE DOING VERY WELL.|MOVE UP."},
    {"MOTIVATION3", kMotivation3},
    {"MOTIVATION4", kMotivation4},
    {"MOTIVATION5", "WATCH OUT, THE EVIL KRALL IS COMMING!"},
    {"GAME FINISHED", kGameFinished},
    {"GAME OVER", kGameOver},
    {"SAVING SCORE...", "SAVING SCORE..."},
    {"SCORE SAVED", kScoreSaved},
    {"SCORE NOT SAVED", kScoreNotSaved},
};

// The accented capitals are the single code units 0x80 (A acute), 0x82 (I acute), 0x83 (O acute)
// and 0x84 (U acute); inverted marks and n tilde are Latin-1.
constexpr TTextRow kSpanish[] = {
    {"LOADING...", "CARGANDO..."},
    {"ABOUT", "ACERCA"},
    {"ONLINE HIGHSCORE", "M\x80" "XIMA PUNTUACI\x83" "N EN L\x82" "NEA"},
    {"SERVER OFFLINE", "SERVIDOR DESCONECTADO"},
    {"OPTIONS", "OPCIONES"},
    {"START GAME", "INICIAR JUEGO"},
    {"VISIT WEBSITE", "VISITAR PAGINA WEB"},
    {"BACK TO MAIN MENU", "VOLVER AL MEN\x84" " PRINCIPAL"},
    {"Graphics Driver", "Controlador Grafico"},
    {"Language", "Lenguaje"},
    {"START", "JUGAR"},
    {"HIGHSCORE", "PUNTUACIONES"},
    {"QUIT", "SALIR"},
    {"HALL OF FAME", "SAL\x83" "N DE LA FAMA"},
    {"SOUND", "SONIDO"},
    {"MUSIC", "MUSICA"},
    {"LANGUAGE", "LENGUAJE"},
    {"DONE", "LISTO"},
    {"EXIT GAME?", "\xBF" "SALIR DEL JUEGO?"},
    {"YES", "SI"},
    {"NO", "NO"},
    {"PAUSE", "PAUSA"},
    {"WORLD", "MUNDO"},
    {"LEVEL", "NIVEL"},
    {"BONUS ROUND", "BONUS ROUND"},
    {"DANGER!", "\xA1" "PELIGRO!"},
    {"INTRO1", "El Castillo de las Pesadillas.                              |"
               "Aqui Evil Krall de Vendal tortura al inocente|"
               "y peque\xF1" "o Glimo."},
    {"INTRO2", "El pobre Glimo languidece en el mas profundo|"
               "de los calabozos, mientras pensamientos tristes|"
               "lo rodean y debilitan su energia vital."},
    {"INTRO3", "\xBF" "Podra Glimo escapar del castillo y volver|"
               "al mundo feliz donde se encuentran sus amigos?"},
    {"MOTIVATION1", "\xA1" "MUY BIEN!|MUEVETE UN NIVEL ARRIBA."},
    {"MOTIVATION2", "\xA1" "MANTEN TU ESPIRITU EN ALTO!|LO ESTAS HACIENDO MUY BIEN.|ADELANTE."},
    {"MOTIVATION3", kMotivation3},
    {"MOTIVATION4", kMotivation4},
    {"MOTIVATION5", "\xA1" "WATCH OUT, THE EVIL KRALL IS COMMING!"},
    {"GAME FINISHED", kGameFinished},
    {"GAME OVER", kGameOver},
    {"SAVING SCORE...", "SAVING SCORE..."},
    {"SCORE SAVED", kScoreSaved},
    {"SCORE NOT SAVED", kScoreNotSaved},
};

// Only index 1 selects the Spanish table; 0 and every other value, negative or too large, select
// the English one.
std::span<const TTextRow> CurrentTable()
{
    if (CurrentLanguage == 1) return kSpanish;
    return kEnglish;
}

}  // namespace

// A linear scan from the first row, so the first equal key wins. An unknown key comes back
// unchanged: GetText("START") gives "START" in English and "JUGAR" in Spanish.
std::string GetText(const std::string& key)
{
    for (const TTextRow& row : CurrentTable())
        if (key == row.key) return row.text;
    return key;
}

// The name is upper-cased first, so "abc" and "ABC" both match an entry "ABC", and only upper-case
// entries of Languages can match. An unknown name changes nothing.
int32_t SetLanguage(const std::string& name)
{
    const std::string wanted = platform::Upper(name);
    for (size_t i = 0; i < Languages.size(); ++i) {
        // Breaking at the first match means a name repeated later in Languages never gets its
        // later index.
        if (Languages[i] == wanted) {
            CurrentLanguage = static_cast<int32_t>(i);
            break;
        }
    }
    return 0;
}

// Steps to the next index and wraps after the last: with two languages, 0 goes to 1 and 1 back to
// 0. The emptiness check keeps the modulo from dividing by zero; an empty list changes nothing.
int32_t SetNextLanguage()
{
    if (!Languages.empty()) CurrentLanguage = static_cast<int32_t>((CurrentLanguage + 1) % static_cast<int32_t>(Languages.size()));
    return 0;
}
