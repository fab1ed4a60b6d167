// The program-wide values of the game, declared once: what the start-up and the main cycle set
// and every screen reads. Values of the gameplay's and the front end's types are held by pointer
// to a class only named here, so a change of theirs does not rebuild every file of the game.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/audio.h"
#include "engine/graphics/font_image.h"
#include "engine/graphics/image_sheet.h"

// The prefix of every asset path: "Packed::" followed by a path under "media".
extern std::string PATH;

// The selectable languages (upper case) and the index of the one in use.
extern std::vector<std::string> Languages;
extern int32_t CurrentLanguage;

// The game's bitmap font and the logo sheet built at start-up.
extern FontRef GameFont;
extern SheetRef LogoSheet;

// The menu click sound, loaded with the game sounds of each pass of the main cycle.
extern AudioRef ClickSound;

// The top ten, filled from the score server by the launcher and the main cycle.
class TScoreTable;
extern std::shared_ptr<TScoreTable> ScoreTable;

// The one hero; its objects are built anew at every pass of the main cycle.
class TPlayer;
extern std::shared_ptr<TPlayer> Player1;

// The player's name for the score server, upper case.
extern std::string FavoriteUsername;
// Sound-effect and music levels 0 to 9 (the settings file holds 1 to 10).
extern int32_t SoundLevel;
extern int32_t MusicLevel;

// 1 when the score server answered the handshake before the current game.
extern int32_t ONLINE2;
// 1 until the story intro has played once.
extern int32_t FirstTime;
// The name of the pending or current state step of a game ("START WORLD" ... "QUIT GAME"; empty
// while a level is played). Written by the state machine, the hero's death and the pause menu.
extern std::string GAMEMODEX;

// The menus of the current turn of the main cycle's menu loop: the title screen, the pause menu
// and the name entry.
class MainMenu;
class InGameEscape;
class InGameScoreEntry;
extern std::shared_ptr<MainMenu> GlimoMenu;
extern std::shared_ptr<InGameEscape> InGame;
extern std::shared_ptr<InGameScoreEntry> InGameScore;

// The moment (engine time, ms) after which the main menu or its options give up waiting.
extern int32_t MenuIdleDeadline;
// The one volume level 0 to 9 of the pause menu's bar.
extern int32_t AverageLevel;

// The maker's jingle: loaded, played and released by the launcher.
extern AudioRef CorvaneSound;

// The hero's weapon sheet and its two skins ("GLIMO", "BERSERK"), made by the hero's table at
// start-up; the items table files its items on the skins, the roulette asks for the berserk one.
extern SheetRef WeaponSheet;
class TPlayerSkin;
extern std::shared_ptr<TPlayerSkin> GlimoSkin;
extern std::shared_ptr<TPlayerSkin> BerserkSkin;
