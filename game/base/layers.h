// The draw layers of a game, named once. Menus and the intro place their own entities as their
// screens say; these are the roles every game screen shares.
#pragma once

#include <cstdint>

inline constexpr int32_t LAYER_BACKGROUND = 1;    // the world's background
inline constexpr int32_t LAYER_HERO = 2;          // the hero
inline constexpr int32_t LAYER_PLAYFIELD = 3;     // the ring, the enemies and the pick-ups
inline constexpr int32_t LAYER_TOP_DISPLAY = 4;   // clock, score and life hearts, faded as one
inline constexpr int32_t LAYER_END_BACKDROP = 5;  // the backdrop of game over and game finished
inline constexpr int32_t LAYER_INTERLUDE = 5;     // the texts between worlds and levels
inline constexpr int32_t LAYER_PAUSE = 6;         // the pause screen
inline constexpr int32_t LAYER_END_TEXT = 6;      // the texts of game over and game finished
inline constexpr int32_t LAYER_SPEAKER = 9;       // the mute key's speaker icon
inline constexpr int32_t LAYER_OVERLAY = 10;      // the screen border, the fader and the pointer
