// Application functions of the program: the in-game mute key with its speaker icon, and the wait
// screen drawn once when the game screen opens.
#pragma once

#include <cstdint>
#include <vector>

class TFontImage;

// The mute key: flips the mute flag, silences or restores the master level and pops the speaker
// icon for 1250 ms; a press while the icon is still up does nothing. Returns 0.
int32_t SetMute();

// One glyph of the wait screen's text: the font frame and where it goes (unscaled pen).
struct TGlyphPlace {
    int32_t frame = 0;
    int32_t x = 0, y = 0;
};
// "PLEASE WAIT..." laid out in the font: the pen starts at (423, 394 - half the font's height)
// and moves on by half the fixed width of each glyph, or by 9 where the font has none (the space).
std::vector<TGlyphPlace> PleaseWaitLayout(const TFontImage& font);

// Draws the clock of LogoSheet and "PLEASE WAIT..." in GameFont straight to the screen and flips.
int32_t DrawPleaseWait();
