// The start-up: everything the main cycle needs, made once, in a fixed order, with what its steps
// read from outside: the score server's configuration, the stored name and the levels.
#pragma once

#include <cstdint>
#include <string>

// The game font's character set, one glyph cell each, in picture order.
extern const std::string GAME_FONT_CHARSET;

// Runs the start-up's steps in order; a termination signal ends the program after the step it
// came in, through the close that saves the settings.
void StartUp();

// Stores LOGGER_HOST, LOGGER_PATH, LOGGER_APPNAME, LOGGER_APPVERSION and LOGGER_APPPASS, in this
// order, from the score server's configuration.
void ConfigureScoreClient();

// The start-up's reading of the stored values.
// A stored name the game keeps: the score server accepts its lower-case form (1 to 20 of a-z,
// 0-9, "." and "-") and it has at least three characters.
bool UserNameAccepted(const std::string& name);
// FavoriteUsername from USERNAME, upper case; a refused name resets the field to its default.
void ApplyUserName();
// A stored level 1 to 10 as the game's 0 to 9, clamped; a text that is not a number gives 0.
int32_t LevelOfSetting(const std::string& value);

// LogoSheet from the logo picture: its right half replaced by the logo blurred sideways, and the
// seven frames of the logo, its blur, the corner, the cursor, the heart, the clock and the title.
void BuildLogoSheet();
