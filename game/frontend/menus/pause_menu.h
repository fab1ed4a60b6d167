// InGameEscape: the pause menu Esc brings up during a game, inside a game pause: "EXIT GAME?"
// with YES and NO, the speaker icon that mutes and unmutes, and one volume bar for sound effects
// and music together. YES ends the game once a blocky fade has covered the screen and every
// sound has faded out; NO or Esc go back to it. It also owns the sounds of the mute key and the
// pause screen, and the speaker icon they share.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/audio.h"
#include "engine/graphics/entity.h"
#include "engine/graphics/sprite.h"
#include "game/frontend/menus/audio_bar.h"
#include "game/frontend/menus/game_menu.h"

class InGameEscape : public TGameMenu {
public:
    // The speaker icon on screen, or none; the mute key shows it too.
    static inline SpriteRef Speaker;

    // What Open made (its cursor if it made one, the title, the backdrop bands).
    std::vector<EntityRef> TemporalSprites;
    AudioBarRef AudioBar;
    AudioRef SwitchSound;
    AudioRef PauseVoice;
    AudioRef PauseSound;
    AudioRef SoundON;
    AudioRef SoundOFF;

    int32_t Update(int32_t hit) override;
    int32_t Open(int32_t delay) override;
    int32_t Closed() override;

    // Loads the five sounds, defines the speaker's frames on the logo sheet and sets the fields'
    // layer and effects.
    int32_t Initialize();
    int32_t Remove();
    // Flips the mute flag, with the speaker's frame, its pop, the sounds and the master level.
    int32_t SetMute();
    // Moves the sound and music levels by as many steps as the bar moved.
    int32_t ChangeVolume(int32_t level);

    static int32_t CloseInGameEscape(TGameMenu& menu);
    static int32_t ContinueGame(TGameMenu& menu);
    static int32_t ExitGame(TGameMenu& menu);
};
