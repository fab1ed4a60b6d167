// Stand-ins for the screens not built yet, each the least the main program relies on: the pause
// menu leaves or resumes the game and the name entry keeps the stored name. Each goes when its
// real screen lands.
#pragma once

#include <cstdint>

#include "engine/assets/audio.h"
#include "engine/graphics/sprite.h"

// The pause menu: Y leaves the game (its escape step falls due), N or Esc returns to it. It owns
// the sounds of the mute key and the pause screen and the speaker icon they share.
class InGameEscape {
public:
    // The speaker icon on screen, or none.
    static inline SpriteRef Speaker;

    AudioRef SwitchSound;
    AudioRef PauseVoice;
    AudioRef PauseSound;
    AudioRef SoundON;
    AudioRef SoundOFF;

    // Loads the five sounds and defines the speaker's frames on LogoSheet.
    int32_t Initialize();
    int32_t Remove();
    int32_t Run(int32_t delay);
};

// The name entry: the stored name stands; returns 1.
class InGameScoreEntry {
public:
    int32_t Initialize();
    int32_t Remove();
    int32_t Run(int32_t delay);
};
