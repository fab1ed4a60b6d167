// OptionMenu: the options screen the main menu runs inside itself: two volume bars (sound
// effects and music) set by pressing or dragging on them, the screen-mode toggle and DONE, over
// the main menu's running scene and sharing its idle time-out. Also the idle rule both screens
// follow.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/graphics/text.h"
#include "game/frontend/menus/audio_bar.h"
#include "game/frontend/menus/game_menu.h"

class OptionMenu : public TGameMenu {
public:
    AudioBarRef SoundBar;
    AudioBarRef MusicBar;
    TextFieldRef ModeButton;
    // The screen mode chosen here (1 windowed, 0 full screen), applied by DONE.
    int32_t ModeValue = 0;
    // The captions SOUND, MUSIC and SCREEN MODE.
    std::vector<TextRef> TemporalSprites;

    // Builds the screen hidden on layer 6 (left the current layer), the bars at the levels.
    OptionMenu();

    int32_t Update(int32_t hit) override;
    // Shows the captions, bars and fields after delay; no opening command.
    int32_t Open(int32_t delay) override;
    int32_t Closed() override;
    int32_t UpdateTexts();
    int32_t Remove();

    static int32_t ChangeMode(TGameMenu& menu);
    static int32_t ExitOptionMenu(TGameMenu& menu);
    static int32_t TimeOutExit(TGameMenu& menu);

private:
    // Follows the held button on one bar: the level pointed at, with the click sound when it
    // changes. True when the cursor is on the bar.
    bool FollowBar(TAudioBar& bar) const;
};

// The idle rule of the main menu and its options: a frame with the cursor moved, a hit or a
// command pending pushes MenuIdleDeadline 30 s on. True once the deadline has passed.
bool MenuIdleTimedOut(const TGameMenu& menu, int32_t hit);
