// InGameScoreEntry: the name entry after a game whose score would enter the top ten: the score
// and the name being typed, a grid of the 26 letters and "<" plus OK, the same input from the
// keyboard, then the name sent to the score server and the outcome shown. The name edited is
// FavoriteUsername itself. Esc opens the pause menu over it. Run returns 1, or -1 when the game
// was left from that pause menu.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/audio.h"
#include "engine/graphics/entity.h"
#include "engine/graphics/text.h"
#include "game/frontend/menus/game_menu.h"

class InGameScoreEntry : public TGameMenu {
public:
    // A name needs this many characters to be saved, and takes at most the other.
    static constexpr size_t MINNAME = 3;
    static constexpr size_t MAXNAME = 15;

    // What Open and SaveScore made; the last one is the saving text once saving began.
    std::vector<EntityRef> TemporalSprites;
    AudioRef VoiceSound;
    TextRef PlayerName;
    TextFieldRef Button;
    // The grid's fields, "A" to "Z" and "<".
    std::vector<TextFieldRef> Chars;

    int32_t Update(int32_t hit) override;
    int32_t Open(int32_t delay) override;
    int32_t Closed() override;

    // Loads the voice and builds the grid and OK.
    int32_t Initialize();
    int32_t Remove();

    static int32_t CloseInGameEscape(TGameMenu& menu);
    static int32_t SelectChar(TGameMenu& menu);
    static int32_t SaveScore(TGameMenu& menu);
    static int32_t Saving(TGameMenu& menu);
    // Pads with blanks to 20 characters, centred (the odd blank to the right).
    static std::string CenterText(const std::string& s);

private:
    // Runs the pause menu over this one inside a game pause; keeps a pending command's wait.
    void RunPauseMenu();
    // Presses a field as a click would, with the shorter delay of a key.
    void PressField(const TextFieldRef& field);
};
