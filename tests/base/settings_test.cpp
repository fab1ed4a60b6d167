// The settings file: its exact bytes, the line rules for keys, values and other lines, and a file
// or folder that is missing, corrupt, unreadable, unwritable or a symbolic link.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/graphics/graphics_driver.h"
#include "game/base/globals.h"
#include "game/shell/startup.h"
#include "settings_fixture.h"

namespace {

using testing_support::ReadText;
using testing_support::SettingsTest;

// The exact bytes SaveINI writes for SetProgramValues("GLIMO", 9, 9, 0): each name is padded to
// the longest, ten characters, so USERNAME gets three spaces, and each line ends in CR LF.
constexpr const char* kDefaults = "USERNAME   = GLIMO\r\nSOUNDLEVEL = 10\r\nMUSICLEVEL = 10\r\nSCREENMODE = FULLSCREEN\r\n";

// Sets the four globals that SaveINI reads; as the tests show, a level is saved one higher (4
// saves as 5) and windowed 1 saves as WINDOWED, 0 as FULLSCREEN.
void SetProgramValues(const std::string& name, int32_t sound, int32_t music, int32_t windowed)
{
    FavoriteUsername = name;
    SoundLevel = sound;
    MusicLevel = music;
    WindowedMode = windowed;
}

// Masking with 07777 drops the file-type bits and keeps the permission and special bits, so a
// folder compares equal to 0700; st is zeroed first, so a failed stat gives 0.
mode_t ModeOf(const std::string& path)
{
    struct stat st {};
    stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

// A first read with no file creates the game's folder, its parent and an empty settings file, both
// folders private (0700); values then come only from the declared defaults.
TEST_F(SettingsTest, FreshInstallCreatesThePrivateFolderAndAnEmptyFileThenWritesTheFourKeys)
{
    DeclareSettings();
    ReadINI(folder, SETTINGS_FILE);
    ASSERT_TRUE(std::filesystem::is_regular_file(file));
    EXPECT_EQ(ReadText(file), "");
    EXPECT_EQ(ModeOf(folder), 0700u);
    EXPECT_EQ(ModeOf(home / "corvane"), 0700u);
    EXPECT_EQ(GetINIValue("USERNAME"), "GLIMO");
    EXPECT_EQ(GetINIValue("SCREENMODE"), "FULLSCREEN");

    // Levels 9 save as 10 and windowed 0 as FULLSCREEN, which are the declared defaults, so the
    // saved file must equal kDefaults.
    SetProgramValues("GLIMO", 9, 9, 0);
    SaveINI();
    EXPECT_EQ(ReadText(file), kDefaults);

    // Write, read, write gives the same bytes; no blank line creeps in from the final CR LF.
    ReadINI(folder, SETTINGS_FILE);
    // Four lines in memory: the CR LF that ends the last line does not open a fifth, empty one.
    EXPECT_EQ(TIni::INI.size(), 4u);
    SaveINI();
    EXPECT_EQ(ReadText(file), kDefaults);
}

TEST_F(SettingsTest, SaveWritesTheProgramValues)
{
    DeclareSettings();
    ReadINI(folder, SETTINGS_FILE);
    // "player" is upper-cased on save and the levels 0 and 4 are saved as 1 and 5.
    SetProgramValues("player", 0, 4, 1);
    SaveINI();
    EXPECT_EQ(ReadText(file), "USERNAME   = PLAYER\r\nSOUNDLEVEL = 1\r\nMUSICLEVEL = 5\r\nSCREENMODE = WINDOWED\r\n");

    // An empty name takes the field's default.
    SetProgramValues("", 9, 9, 0);
    SaveINI();
    EXPECT_EQ(ReadText(file), kDefaults);
}

// SIZE holds two named values, W and H, and splits its text at any of ",;*x-_/\", so "800 x 600"
// gives W = 800 and H = 600 once spaces are dropped.
TEST_F(SettingsTest, KeysOfSeveralValuesAndLabelsPadToTheLongestPlacedName)
{
    home.Write("corvane/glimo!/glimo!.ini", "SIZE = 800 x 600\r\n");
    NewINIField("SIZE", {"W", "640", "H", "480"}, 0, ",;*x-_/\\");
    NewINIField("DEPTH", {"", "32"}, 0, ",");
    // SECRETKEY is not in the file, so no line is placed for it and its name does not count
    // towards the padding.
    NewINIField("SECRETKEY", {"", "none"}, 1, ",");  // hidden and absent: never placed
    ReadINI(folder, SETTINGS_FILE);

    // A bare key or a key followed by a dot gives its first value; "KEY.NAME" gives the value of
    // that name; an unknown name or key gives "".
    EXPECT_EQ(GetINIValue("SIZE"), "800");
    EXPECT_EQ(GetINIValue("SIZE."), "800");
    EXPECT_EQ(GetINIValue("SIZE.H"), "600");
    EXPECT_EQ(GetINIValue("SIZE.Z"), "");
    EXPECT_EQ(GetINIValue("NOPE"), "");
    EXPECT_EQ(GetINIValue("SECRETKEY"), "none");
    SetINIField("NOPE", "1");  // no such key: no work

    // The second value keeps its 600, so SIZE is written as "1024, 600", with the values joined by
    // ", ".
    SetINIField("SIZE", "1024");  // only the first value given: the second keeps its value
    WriteINI(folder, SETTINGS_FILE);
    // SIZE gets two spaces so that it lines up with DEPTH, the longest placed name; DEPTH is not
    // in the file, so it is added after the file's lines.
    EXPECT_EQ(ReadText(file), "SIZE  = 1024, 600\r\nDEPTH = 32\r\n");
}

TEST_F(SettingsTest, OtherLinesStayInPlaceAndOnlyEachKeysFirstLineIsRewritten)
{
    // A key's line is its name and "=", spaces anywhere: a key whose name begins with the name,
    // a name in lower case or followed by another sign is another line.
    home.Write("corvane/glimo!/glimo!.ini",
               "# my settings\r\n"
               "soundlevel = 3\r\n"
               "SOUNDLEVEL_BACKUP = 9\r\n"
               "SOUNDLEVEL : 5\r\n"
               "SOUNDLEVEL\r\n"
               "  SOUND LEVEL = 4 \r\n"
               "SOUNDLEVEL = 7\r\n"
               "\r\n"
               "USERNAMES_SEEN = ANN,BOB\n"
               "USERNAME = AB-CD\n"
               "SCREENMODE=windowed,FULLSCREEN");
    // Of the lines in the file, only "  SOUND LEVEL = 4 " matches SOUNDLEVEL before the later
    // "SOUNDLEVEL = 7"; the earlier lines fail on case, on a longer name, on ":" or on a missing
    // "=".
    DeclareSettings();
    ReadINI(folder, SETTINGS_FILE);

    // The first matching line gives the value; the later "SOUNDLEVEL = 7" stays as an ordinary
    // line.
    EXPECT_EQ(GetINIValue("SOUNDLEVEL"), "4");
    // "-" is one of USERNAME's separators, so "AB-CD" gives "AB".
    EXPECT_EQ(GetINIValue("USERNAME"), "AB");
    // The value's case is kept, and only the part before the comma is taken.
    EXPECT_EQ(GetINIValue("SCREENMODE"), "windowed");
    // With no line for MUSICLEVEL, the default is used, and on write its line goes after all the
    // file's lines.
    EXPECT_EQ(GetINIValue("MUSICLEVEL"), "10");

    WriteINI(folder, SETTINGS_FILE);
    // Only the matched lines are rewritten in normal form: names padded, values re-joined. Every
    // other line keeps its text, LF and missing line ends become CR LF, and the blank line stays.
    EXPECT_EQ(ReadText(file),
              "# my settings\r\n"
              "soundlevel = 3\r\n"
              "SOUNDLEVEL_BACKUP = 9\r\n"
              "SOUNDLEVEL : 5\r\n"
              "SOUNDLEVEL\r\n"
              "SOUNDLEVEL = 4\r\n"
              "SOUNDLEVEL = 7\r\n"
              "\r\n"
              "USERNAMES_SEEN = ANN,BOB\r\n"
              "USERNAME   = AB\r\n"
              "SCREENMODE = windowed\r\n"
              "MUSICLEVEL = 10\r\n");
}

// Each case is checked against fresh defaults: the separators cut the value, spaces are removed
// anywhere, and an empty part takes its default. For example, TWO <- ",2" gives a0 and 2, and
// "1;2;3" drops the third part.
TEST_F(SettingsTest, ValuesFollowTheSeparatorSpaceAndDefaultRules)
{
    NewINIField("ONE", {"", "DEF"}, 0, ",;*x-_/\\");
    NewINIField("TWO", {"A", "a0", "B", "b0"}, 0, ",;*x-_/\\");
    // PLAIN has no separators, so only the spaces go: "a,b x" becomes "a,bx".
    NewINIField("PLAIN", {"", "p0"}, 0, "");
    struct Case {
        const char* key;
        const char* value;
        const char* first;
        const char* second;  // TWO only
    };
    const Case cases[] = {
        {"ONE", "AB-CD", "AB", ""},       {"ONE", "AB_CD", "AB", ""},     {"ONE", "AB/CD", "AB", ""},
        {"ONE", "AB\\CD", "AB", ""},      {"ONE", "ABxCD", "AB", ""},     {"ONE", "ABXCD", "ABXCD", ""},
        {"ONE", "A B  C", "ABC", ""},     {"ONE", "", "DEF", ""},         {"ONE", "  ", "DEF", ""},
        {"ONE", ";X", "DEF", ""},         {"TWO", "1;2;3", "1", "2"},     {"TWO", "1", "1", "b0"},
        {"TWO", ",2", "a0", "2"},         {"TWO", "1,", "1", "b0"},       {"PLAIN", "a,b x", "a,bx", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " <- " + c.value);
        // Resetting every field stops one case's values from leaking into the next, as happens for
        // TWO.B after "1;2;3".
        for (const auto& field : TIni::Fields) field->SetDefaultValues();
        SetINIField(c.key, c.value);
        EXPECT_EQ(GetINIValue(c.key), c.first);
        if (std::string(c.key) == "TWO") {
            EXPECT_EQ(GetINIValue("TWO.B"), c.second);
        }
    }
}

// No byte can end a line, so the 60000 bytes read as one line that matches no key; all four values
// keep their defaults.
TEST_F(SettingsTest, CorruptFileReadsAsDefaultsAndKeepsItsBytes)
{
    // Junk without a line end, short enough to be read whole.
    testing_support::Bytes junk = testing_support::Noise(60000, 7);
    // LF, CR and zero bytes each end a line, so each one is replaced by '#'.
    for (uint8_t& b : junk)
        if (b == '\n' || b == '\r' || b == 0) b = '#';
    std::string text(junk.begin(), junk.end());
    home.Write("corvane/glimo!/glimo!.ini", text);
    DeclareSettings();
    ReadINI(folder, SETTINGS_FILE);
    EXPECT_EQ(GetINIValue("USERNAME"), "GLIMO");
    EXPECT_EQ(GetINIValue("SOUNDLEVEL"), "10");
    SetProgramValues("GLIMO", 9, 9, 0);
    SaveINI();
    // The junk line is kept byte for byte; CR LF is added to close it, and the four missing keys
    // follow.
    EXPECT_EQ(ReadText(file), text + "\r\n" + kDefaults);
}

// SettingsLines cuts at LF, CR LF, a lone CR or a zero byte, and a final line end opens no extra
// line. For example, "A\r\r\nB" gives A, an empty line and B. Byte-order marks are skipped only at
// the very start.
TEST_F(SettingsTest, LinesEndAtLfCrLfALoneCrOrAZeroByte)
{
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {std::string("A\0SOUNDLEVEL=3\rX\n\0\0", 19), {"A", "SOUNDLEVEL=3", "X", "", ""}},
        {"A\r\nB\nC\rD", {"A", "B", "C", "D"}},
        {"A\r\r\nB\n\rC\r", {"A", "", "B", "", "C"}},
        {"\r", {""}},
        {"", {}},
        {"\xEF\xBB\xBF" "A\r\nB", {"A", "B"}},  // a byte-order mark opens no line
        {"\xEF\xBB\xBF\xEF\xBB\xBF" "USERNAME=BOBBY", {"USERNAME=BOBBY"}},
        {"A\n\xEF\xBB\xBF" "B", {"A", "\xEF\xBB\xBF" "B"}},
    };
    for (const Case& c : cases) EXPECT_EQ(SettingsLines(c.bytes), c.lines) << testing::PrintToString(c.bytes);
}

// Lone CRs split the lines, so every key is found; the rewrite pads the names and ends each line
// with CR LF.
TEST_F(SettingsTest, AFileWithCrOnlyLineEndsKeepsTheUsersValues)
{
    home.Write("corvane/glimo!/glimo!.ini", "# mine\rUSERNAME = ANNA\rSOUNDLEVEL = 4\rMUSICLEVEL = 2\rSCREENMODE = WINDOWED\r");
    DeclareSettings();
    ReadINI(folder, SETTINGS_FILE);
    EXPECT_EQ(GetINIValue("USERNAME"), "ANNA");
    EXPECT_EQ(GetINIValue("SOUNDLEVEL"), "4");
    EXPECT_EQ(GetINIValue("MUSICLEVEL"), "2");
    EXPECT_EQ(GetINIValue("SCREENMODE"), "WINDOWED");
    WriteINI(folder, SETTINGS_FILE);
    EXPECT_EQ(ReadText(file), "# mine\r\nUSERNAME   = ANNA\r\nSOUNDLEVEL = 4\r\nMUSICLEVEL = 2\r\nSCREENMODE = WINDOWED\r\n");
}

// The byte-order mark is skipped when matching the first line, and the save writes it again at the
// start.
TEST_F(SettingsTest, AByteOrderMarkAtTheStartHidesNoKeyAndIsKept)
{
    home.Write("corvane/glimo!/glimo!.ini", "\xEF\xBB\xBF" "USERNAME = ANNA\r\nSOUNDLEVEL = 4\r\n");
    DeclareSettings();
    ReadINI(folder, SETTINGS_FILE);
    EXPECT_EQ(GetINIValue("USERNAME"), "ANNA");
    WriteINI(folder, SETTINGS_FILE);
    EXPECT_EQ(ReadText(file), "\xEF\xBB\xBF" "USERNAME   = ANNA\r\nSOUNDLEVEL = 4\r\nMUSICLEVEL = 10\r\nSCREENMODE = FULLSCREEN\r\n");
}

TEST_F(SettingsTest, OnlyTheFirst64KiBAreReadAndNoFileLongerIsWritten)
{
    const std::string keys = kDefaults;
    // The comment line is 65536 minus the length of keys, so keys plus comment fill exactly 64
    // KiB.
    const std::string comment = "#" + std::string(65536 - keys.size() - 3, '-') + "\r\n";  // the keys and it fill 64 KiB
    struct Case {
        const char* name;
        std::string bytes;
        const char* sound;  // SOUNDLEVEL as read
        const char* music;  // MUSICLEVEL as read
        size_t lines;       // held in memory: read, and one for each key missing
        bool rewritten;
    };
    // Case 4: the 16-byte SOUNDLEVEL line plus 65520 zero bytes fill the bound, giving 65521
    // lines, and MUSICLEVEL lies beyond it. Case 5: 40015 bytes are read whole, but rewritten with
    // CR LF they would grow past 64 KiB.
    const Case cases[] = {
        {"64 KiB", keys + comment, "10", "10", 5, true},
        {"a byte more, the LF after the last CR read: the file is kept", keys + "#" + comment, "10", "10", 5, false},
        {"two bytes more: the line across the bound is dropped", keys + "##" + comment, "10", "10", 4, false},
        {"4 MiB of zero bytes between two keys", "SOUNDLEVEL = 7\r\n" + std::string(4 << 20, '\0') + "MUSICLEVEL = 2\r\n", "7", "10",
         65521 + 3, false},
        {"40000 LF line ends, longer than 64 KiB once written with CR LF", "SOUNDLEVEL = 7\n" + std::string(40000, '\n'), "7", "10",
         40001 + 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        home.Write("corvane/glimo!/glimo!.ini", c.bytes);
        // Both tables are emptied so that each case's line count holds only its own read and its
        // own missing keys.
        TIni::Fields.clear();
        TIni::INI.clear();
        DeclareSettings();
        ReadINI(folder, SETTINGS_FILE);
        EXPECT_EQ(GetINIValue("SOUNDLEVEL"), c.sound);
        EXPECT_EQ(GetINIValue("MUSICLEVEL"), c.music);
        EXPECT_EQ(TIni::INI.size(), c.lines);
        SetProgramValues("GLIMO", 3, 9, 0);
        SaveINI();
        std::string expected = c.bytes;
        // Sound 3 saves as 4, and every other value equals the one already there, so only that
        // line changes; it gets one byte shorter and stays within 64 KiB.
        if (c.rewritten) expected.replace(expected.find("SOUNDLEVEL = 10"), 15, "SOUNDLEVEL = 4");
        // EXPECT_TRUE is used rather than EXPECT_EQ, so a failure does not print the strings of
        // several megabytes.
        EXPECT_TRUE(ReadText(file) == expected);
    }
}

TEST_F(SettingsTest, AFolderInPlaceOfTheFileIsLeftUntouched)
{
    const std::string inside = home.Write("corvane/glimo!/glimo!.ini/keep.txt", "mine");
    DeclareSettings();
    ReadINI(folder, SETTINGS_FILE);
    EXPECT_EQ(GetINIValue("USERNAME"), "GLIMO");
    SetProgramValues("PLAYER", 3, 3, 1);
    SaveINI();
    // Neither the read nor the save replaces the folder, and nothing in it is changed.
    EXPECT_TRUE(std::filesystem::is_directory(file));
    EXPECT_EQ(ReadText(inside), "mine");
    // The folder's only entry is the glimo!.ini folder, so no temporary file was left by the
    // failed save.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);  // no temporary left
}

// Saves the program values with the file read first, the settings file as changeWhilePlaying
// leaves it; what the save said on standard error.
std::string SaveAfter(const std::string& folder, void (*changeWhilePlaying)(const std::string& file))
{
    DeclareSettings();
    ReadINI(folder, SETTINGS_FILE);
    // The change comes after the read, so the save finds a file other than the one it read.
    if (changeWhilePlaying) changeWhilePlaying(folder + SETTINGS_FILE);
    SetProgramValues("PLAYER", 3, 3, 1);
    // Only the save's standard error is captured and returned.
    testing::internal::CaptureStderr();
    SaveINI();
    return testing::internal::GetCapturedStderr();
}

TEST_F(SettingsTest, AFailedSaveKeepsTheFileAndSaysWhyInOneLine)
{
    const std::string line = "glimo!: the settings were not saved to '" + file + "': ";
    home.Write("corvane/glimo!/glimo!.ini", "SOUNDLEVEL = 7\r\n");

    // Another program renames a file of its own onto the settings file while the game runs.
    EXPECT_EQ(SaveAfter(folder,
                        [](const std::string& file) {
                            // The file is built under another name and then renamed onto the
                            // settings path, so it is replaced in one step and its size exceeds
                            // the limit.
                            std::ofstream(file + ".theirs", std::ios::binary) << std::string(105000, 'z');
                            std::filesystem::rename(file + ".theirs", file);
                        }),
              line + "it is longer than 65536 bytes\n");
    // The refused save left the other program's file as it was.
    EXPECT_TRUE(ReadText(file) == std::string(105000, 'z'));

    home.Write("corvane/glimo!/glimo!.ini", "SOUNDLEVEL = 7\r\n");
    // The hook sets errno to EIO and fails only the FLUSHED step, so the message ends with the
    // system text for EIO.
    platform::SetReplaceStepHook([](platform::ReplaceStep step) {
        errno = EIO;
        return step != platform::ReplaceStep::FLUSHED;
    });
    EXPECT_EQ(SaveAfter(folder, nullptr), line + "cannot flush a temporary beside it to the disk: Input/output error\n");
    // Removing the hook lets later saves in the run complete normally.
    platform::SetReplaceStepHook(nullptr);
    EXPECT_EQ(ReadText(file), "SOUNDLEVEL = 7\r\n");
    // The in-memory value is set before the write fails, so it stays in effect.
    EXPECT_EQ(GetINIValue("USERNAME"), "PLAYER");  // in effect for the run
}

TEST_F(SettingsTest, AnUnwritablePlaceGivesNoWriteAndOneLineOnStandardError)
{
    // Nobody, not even root, can make folders under /proc.
    setenv("XDG_CONFIG_HOME", "/proc/self", 1);
    // SettingsFolder is computed again because it depends on XDG_CONFIG_HOME, which SetUp had
    // already set to the temporary folder.
    folder = SettingsFolder();
    EXPECT_EQ(SaveAfter(folder, nullptr), "glimo!: the settings were not saved to '/proc/self/corvane/glimo!/glimo!.ini': "
                                          "cannot make its folder: No such file or directory\n");
    // The failed save created nothing along the path.
    EXPECT_FALSE(std::filesystem::exists(folder));
    EXPECT_EQ(GetINIValue("USERNAME"), "PLAYER");
}

TEST_F(SettingsTest, ASymbolicLinkStaysALinkAndItsTargetIsReplaced)
{
    const std::string target = home.Write("dotfiles/glimo.ini", "# kept elsewhere\r\nMUSICLEVEL = 2\r\n");
    std::filesystem::create_directories(folder);
    // The relative target is resolved from the link's folder: two levels up is the temporary home.
    std::filesystem::create_symlink("../../dotfiles/glimo.ini", file);
    DeclareSettings();
    ReadINI(folder, SETTINGS_FILE);
    EXPECT_EQ(GetINIValue("MUSICLEVEL"), "2");
    SetProgramValues("GLIMO", 9, 1, 0);
    SaveINI();
    // The save writes through the link: the link stays in place and the target gets the new
    // content.
    EXPECT_TRUE(std::filesystem::is_symlink(file));
    // Lines already in the target stay first; the missing keys follow, and music 1 saves as 2, the
    // value the target already held.
    EXPECT_EQ(ReadText(target), "# kept elsewhere\r\nMUSICLEVEL = 2\r\nUSERNAME   = GLIMO\r\nSOUNDLEVEL = 10\r\nSCREENMODE = FULLSCREEN\r\n");
}

TEST_F(SettingsTest, AMissingFolderIsCreatedAtTheWrite)
{
    DeclareSettings();
    ReadINI(folder, SETTINGS_FILE);
    // The folder is removed after the read, so the save must make it again.
    std::filesystem::remove_all(home / "corvane");
    SetProgramValues("GLIMO", 9, 9, 0);
    SaveINI();
    EXPECT_EQ(ReadText(file), kDefaults);
}

// As the cases show, ApplyUserName accepts 3 to 20 characters of letters, digits, '.' and '-',
// compared in upper case. A refused name sets both the global and the stored value to GLIMO; an
// accepted one leaves the stored text as read, such as "player".
TEST_F(SettingsTest, StartUpKeepsAcceptedNamesAndResetsRefusedOnes)
{
    struct Case {
        const char* stored;
        const char* name;
    };
    const Case cases[] = {
        {"PLAYER", "PLAYER"}, {"player", "PLAYER"}, {"A.B-1", "A.B-1"},  {"ABC", "ABC"},       {"AB", "GLIMO"},
        {"", "GLIMO"},        {"A#B", "GLIMO"},     {"ABCDEFGHIJKLMNOPQRSTU", "GLIMO"},         {"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOPQRST"},
        {"J\xC9R\xD4ME", "GLIMO"},
    };
    DeclareSettings();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // The first declared field is USERNAME, and index 1 of its first entry is the value slot,
        // as in the name/value pairs given to NewINIField.
        TIni::Fields.front()->Values.front()[1] = c.stored;  // as read, before the rules apply
        ApplyUserName();
        EXPECT_EQ(FavoriteUsername, c.name);
        EXPECT_EQ(GetINIValue("USERNAME"), std::string(c.name) == "GLIMO" ? "GLIMO" : c.stored);
    }
}

// LevelOfSetting takes the leading integer, subtracts one and clamps the result to 0..9. For
// example, "7z" gives 6, "0" gives 0, text without digits gives 0 and out-of-range numbers clamp.
TEST_F(SettingsTest, StoredLevelsBecomeZeroToNine)
{
    const std::pair<const char*, int32_t> cases[] = {
        {"10", 9}, {"1", 0}, {"0", 0}, {"-3", 0}, {"abc", 0}, {"25", 9}, {"5", 4}, {"7z", 6}, {"99999999999", 9}, {"-99999999999", 0},
    };
    for (const auto& [text, level] : cases) EXPECT_EQ(LevelOfSetting(text), level) << text;

    // A minus sign is a separator in the file, so a negative level reads as the default.
    home.Write("corvane/glimo!/glimo!.ini", "SOUNDLEVEL = -5\r\nMUSICLEVEL = 3\r\n");
    DeclareSettings();
    ReadINI(folder, SETTINGS_FILE);
    // "-5" splits at "-" into an empty first part, which takes the default "10", giving level 9.
    EXPECT_EQ(LevelOfSetting(GetINIValue("SOUNDLEVEL")), 9);
    EXPECT_EQ(LevelOfSetting(GetINIValue("MUSICLEVEL")), 2);
}

}  // namespace
