// MainMenu: the title screen the main cycle runs after the intro and after every game: the
// magenta backdrop with its turning glow and wobbling title, ten rising bubbles that burst when
// clicked, START, HIGHSCORE, OPTIONS and QUIT, the top-ten table, the options screen run inside
// it, and the idle time-out that hands control back so the intro plays again. Run returns 2 for
// START and 1 after the time-out; QUIT ends the program.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/assets/audio.h"
#include "engine/graphics/entity.h"
#include "engine/graphics/text.h"
#include "game/frontend/menus/game_menu.h"
#include "game/play/play_types.h"

class OptionMenu;

class MainMenu : public TGameMenu {
public:
    // The options screen, made by Open and dropped by Closed.
    std::shared_ptr<OptionMenu> SubMenu;
    // The bubble kinds released as the menu opens.
    std::vector<EnemyRef> MenuBubbles;
    // The top-ten texts: the title "HALL OF FAME", then each row's name and score, best first.
    std::vector<TextRef> ScoreSprites;
    // Every entity the menu makes; Closed removes them.
    std::vector<EntityRef> TemporalSprites;

    static inline AudioRef StartVoice;
    static inline AudioRef ExitVoice;
    static inline AudioRef ByeBye;
    static inline AudioRef HiScoreVoice;

    int32_t Update(int32_t hit) override;
    // Builds the whole screen hidden behind the black squares, shown and uncovered after delay.
    int32_t Open(int32_t delay) override;
    // Covers the screen with black squares; "CLOSING" falls due when it is covered.
    int32_t Close(int32_t delay) override;
    int32_t Closed() override;

    // Loads the music and the voices, and the bubble kinds.
    int32_t Initialize();
    int32_t Remove();
    int32_t CreateBorder();
    // The labels again, through the texts of the current language.
    int32_t UpdateTexts();
    // Slides the table in from below and takes the fields away; the next click hides it.
    int32_t ShowScore();
    int32_t HideScore();

    static int32_t EnableFields(TGameMenu& menu);
    static int32_t StartGame(TGameMenu& menu);
    static int32_t StartingGame(TGameMenu& menu);
    static int32_t HighscoreMenu(TGameMenu& menu);
    static int32_t OptionsMenu(TGameMenu& menu);
    static int32_t ExitGame(TGameMenu& menu);

private:
    // Keeps an entity the menu made, for Closed to remove.
    template <class Entity>
    std::shared_ptr<Entity> Keep(std::shared_ptr<Entity> entity)
    {
        TemporalSprites.push_back(entity);
        return entity;
    }
    void CreateScoreTexts();
};
