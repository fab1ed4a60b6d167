// The settings store: the settings file's lines kept in memory with the declared keys, each
// key's line found, parsed and rewritten by fixed rules while every other line stays as it was;
// the free functions the game calls, and SaveINI, which writes the game's four settings, also
// when the program ends.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/files.h"

// One declared key: its line's name, separators and values.
class TIniField {
public:
    std::string Name;
    // Separators of the value list; the first one is the canonical separator.
    std::string Breaks = ",;*x-_/\\";
    // One entry per value: label, current value, default value.
    std::vector<std::array<std::string, 3>> Values;
    // 1: no line is added for the key when the file lacks one.
    int32_t Hidden = 1;
    // Index of the key's line in TIni::INI; -1 while not placed.
    int32_t LineNumber = -1;

    int32_t SetDefaultValues();
    // Finds the key's line (1): the first whose text, spaces removed, is the name, "=" and the
    // value. Else, unless hidden, appends an empty one for it (0).
    int32_t Scan(std::vector<std::string>& lines);
    int32_t Set(const std::string& value);
    std::string Get(const std::string& label) const;
};

class TIni {
public:
    static inline std::vector<std::shared_ptr<TIniField>> Fields;
    static inline std::vector<std::string> INI;

    // Reads the file's first 64 KiB (see ReadSettingsText); an empty folder (no home) reads nothing.
    static int32_t ReadINI(const std::string& folder, const std::string& fileName);
    // Writes nothing into an empty folder, over a file longer than ReadINI read or than 64 KiB
    // when the write ends, nor more than 64 KiB: a file the game did not read whole is not its own
    // to rewrite. A write that fails says why in one line on standard error.
    static int32_t WriteINI(const std::string& folder, const std::string& fileName);
    // The file's bytes taken as the lines, every declared key scanned in them.
    static void ReadText(const std::string& bytes);
    // The bytes WriteINI writes: the lines with each placed key's line rewritten, after the
    // byte-order mark the file read began with, if it did.
    static std::string Text();
    // values: label, default, label, default ...
    static int32_t NewField(const std::string& name, const std::vector<std::string>& values, int32_t hidden,
                            const std::string& breaks);
    static int32_t SetField(const std::string& name, const std::string& value);
    // key: a name, or a name, "." and an entry's label.
    static std::string GetValue(const std::string& key);
};

// The lines of a settings text: a line ends at LF, CR LF, a lone CR or a zero byte, and a line
// end right before the end of the text starts no further line. UTF-8 byte-order marks at the
// start belong to no line.
std::vector<std::string> SettingsLines(const std::string& bytes);

// A file of the settings folder as far as the game reads it: a file of up to 64 KiB whole; of a
// longer one, which cannot be the game's (its files hold a few hundred bytes), the first 64 KiB
// up to their last line end, and longer set. Junk costs neither memory nor time.
struct TSettingsText {
    platform::FileRead result = platform::FileRead::MISSING;
    std::string text;
    bool longer = false;
};
TSettingsText ReadSettingsText(const std::string& path);

int32_t NewINIField(const std::string& name, const std::vector<std::string>& values, int32_t hidden, const std::string& breaks);
int32_t ReadINI(const std::string& folder, const std::string& fileName);
int32_t WriteINI(const std::string& folder, const std::string& fileName);
int32_t SetINIField(const std::string& name, const std::string& value);
std::string GetINIValue(const std::string& key);

// Where the game keeps its settings: $XDG_CONFIG_HOME/corvane/glimo!/ (~/.config when the
// variable is unset or not absolute), with a trailing slash. The home folder is $HOME when it is
// absolute, else the user's entry in the password database; empty when neither has one.
std::string SettingsFolder();
// The folder the settings folder lies in: $XDG_CONFIG_HOME, or the home folder. The settings'
// files are read, made and written with its owner's rights, or, when root owns it, with those of
// the user who owns the folders below it (see platform::TOwnerAccess), so root run with a user's
// home does there only what that user could.
std::string SettingsHome();
inline constexpr const char* SETTINGS_FILE = "glimo!.ini";

// Declares the game's four keys (USERNAME, SOUNDLEVEL, MUSICLEVEL, SCREENMODE) with their defaults.
void DeclareSettings();
// "WINDOWED" or "FULLSCREEN", as WindowedMode says.
std::string ScreenModeSetting();
// Writes the player's name, the levels plus one and the screen mode to the settings file.
int32_t SaveINI();
// Keeps what the player set when the program ends on a quit or a close request, whatever the
// screen: SaveINI once the start-up has made its own; before it (on the launcher) only a screen
// mode that its options page changed is written; before the file was read, nothing.
void SaveSettingsAtEnd();

// The sound and music volumes set from SoundLevel and MusicLevel (level x 0.1), so what is heard
// always matches the levels shown and saved.
void ApplyLevelVolumes();
