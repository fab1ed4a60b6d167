// The start-up: everything the main cycle needs, made once, in a fixed order.
#pragma once

#include <string>

// The game font's character set, one glyph cell each, in picture order.
extern const std::string GAME_FONT_CHARSET;

// Runs the start-up's steps in order.
void StartUp();

// LogoSheet from the logo picture: its right half replaced by the logo blurred sideways, and the
// seven frames of the logo, its blur, the corner, the cursor, the heart, the clock and the title.
void BuildLogoSheet();
