// Game: the frame loop of one game (the screen border, the pointer clamp, the pause menu on Esc,
// mute on M, the pause screen on P and on suspension), with CheckMouse, the flip hook that keeps
// the pointer on the field, and MouseClick1, the guns' trigger.
#pragma once

#include <cstdint>

#include "engine/graphics/entity.h"
#include "engine/platform/list.h"
#include "engine/platform/object.h"
#include "game/play/play_types.h"

// The left button as sampled at the current frame by Game::Run (1 held).
inline int32_t Click1 = 0;

// Type functions only.
class Game {
public:
    // The border's entities, made by CreateBorder; emptied when Run returns.
    static inline TList<tENTITY> TemporalSprites;

    // Runs one game: 1 after a normal end, 2 when the player left it from the pause menu.
    static int32_t Run();
    // The pause screen; voice non-zero plays the pause sound and voice on entry.
    static int32_t Pause(int32_t voice);
    static int32_t CreateBorder();
};

// Installed on the flip hook while a game runs: moves the pointer back inside 0..1023 x 0..767.
TObjectRef CheckMouse(int32_t id, const TObjectRef& data, const TObjectRef& context);

// The guns' trigger hook: Click1.
int32_t MouseClick1(const PlayerRef& player, const WeaponDataRef& weapon);
