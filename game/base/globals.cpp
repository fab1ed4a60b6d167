// The program-wide values and their values before the start-up runs.
#include "game/base/globals.h"

// Empty until the start-up sets it, so a path built before then has no prefix.
std::string PATH;
std::vector<std::string> Languages;
int32_t CurrentLanguage = 0;
FontRef GameFont;
SheetRef LogoSheet;
AudioRef ClickSound;
std::shared_ptr<TScoreTable> ScoreTable;
std::shared_ptr<TPlayer> Player1;
std::string FavoriteUsername;
// Zero until the start-up writes them.
int32_t SoundLevel = 0;
int32_t MusicLevel = 0;
int32_t ONLINE2 = 0;
// The only value here that starts non-zero; every other starts at 0, empty or null.
int32_t FirstTime = 1;
std::string GAMEMODEX;
std::shared_ptr<MainMenu> GlimoMenu;
std::shared_ptr<InGameEscape> InGame;
std::shared_ptr<InGameScoreEntry> InGameScore;
int32_t MenuIdleDeadline = 0;
int32_t AverageLevel = 0;
AudioRef CorvaneSound;
SheetRef WeaponSheet;
std::shared_ptr<TPlayerSkin> GlimoSkin;
std::shared_ptr<TPlayerSkin> BerserkSkin;
