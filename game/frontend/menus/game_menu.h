// TGameMenu: the base of the menus on the game screen: a modal frame loop that returns the first
// non-zero result of its logic, the menu's field group, one pending named command with its due
// time through which every opening, closing, click and quit is delayed, and the background music
// that fades in on opening and out on closing.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/assets/audio.h"
#include "engine/graphics/entity.h"
#include "engine/graphics/font_image.h"
#include "game/frontend/menus/cheat_codes.h"
#include "game/frontend/menus/field_group.h"

class TGameMenu {
public:
    // Delay from a click to its handler, and to its sound.
    static constexpr int32_t CLICKDELAY = 300;
    static constexpr int32_t CLICKSOUNDDELAY = 100;

    // Created by the first AddCheat.
    CheatCodesRef Cheats;
    FieldGroupRef Fields = TFieldGroup::New();
    // The field the last hit test clicked, or null.
    TextFieldRef FieldClicked;
    // Run when a pending "CLICKING" falls due.
    TMenuHandler ClickIt = nullptr;
    AudioRef BackgroundMusic;
    // The pending command, upper case; empty when none is pending.
    std::string CommandName;
    // Engine time at which the pending command falls due.
    int32_t CommandTimer = 0;

    // The cursor position last seen by the idle rule of the main menu and its options.
    static inline std::array<float, 2> OldXY{0.0f, 0.0f};
    // The font of every field AddField makes.
    static inline FontRef Font;
    // The menu cursor; made by each menu's Open, reused by a menu opened over another.
    static inline EntityRef Cursor;
    // 1 while the sound is muted: the program's one mute flag.
    static inline int32_t Mute = 0;

    TGameMenu() = default;
    TGameMenu(const TGameMenu&) = delete;
    TGameMenu& operator=(const TGameMenu&) = delete;
    virtual ~TGameMenu() = default;

    int32_t AddCheat(TCheatCall call, const CheatSequence& sequence);
    TextFieldRef AddField(const std::string& label, TMenuHandler handler);
    // Opens the menu and runs frames until its logic gives a non-zero result, which it returns.
    int32_t Run(int32_t delay);
    // One frame of menu logic: the pending command when due, else the fields' hit test, else Update.
    int32_t UpdateAll();
    // The menu's own per-frame logic, with the left button's hits (0 while a command is pending).
    virtual int32_t Update(int32_t hit);
    // Replaces any pending command.
    int32_t SetCommand(const std::string& name, int32_t delay);
    // The base opening: the font uploaded, "OPENING" due after delay, the fields shown then and
    // the music faded in from then.
    virtual int32_t Open(int32_t delay);
    // "CLOSING" due after delay, the music fading out at once; returns delay.
    virtual int32_t Close(int32_t delay);
    // The pending command becomes "QUITING", keeping its due time: the program ends then.
    int32_t Quit();
    virtual int32_t Opened();
    virtual int32_t Closed();

private:
    // Runs the due command; its result ends the run when not 0.
    int32_t FireCommand();
    // A clicked field: its handler after the click delay, its sound sooner.
    void TakeClick(const TTextField& field);
};
