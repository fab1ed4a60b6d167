// The settings store and the settings file. The file is 8-bit text; lines end at LF, CR LF, a lone
// CR or a zero byte when read, and are written with CR LF.
#include "game/base/settings.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "engine/assets/audio.h"
#include "engine/graphics/graphics_driver.h"
#include "engine/platform/files.h"
#include "engine/platform/text.h"
#include "engine/platform/users.h"
#include "game/base/globals.h"

namespace {

// The settings and the score server's file hold a few hundred bytes.
constexpr size_t kMostBytes = 64 * 1024;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string WithoutSpaces(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != ' ') out.push_back(c);
    return out;
}

// The file's text as ReadSettingsText gives it, read with the rights this thread has.
TSettingsText ReadBoundedText(const std::string& path)
{
    TSettingsText read;
    read.result = platform::ReadFileStart(path, read.text, kMostBytes + 1);
    read.longer = read.text.size() > kMostBytes;
    if (read.longer) read.text.erase(read.text.find_last_of(std::string_view("\n\r\0", 3), kMostBytes - 1) + 1);
    return read;
}

}  // namespace

std::vector<std::string> SettingsLines(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::string line;
    bool open = false;
    size_t start = 0;
    while (std::string_view(bytes).substr(start).starts_with(kByteOrderMark)) start += kByteOrderMark.size();
    for (size_t i = start; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;  // the LF ends the line
        if (c == '\n' || c == '\r' || c == '\0') {
            lines.push_back(std::move(line));
            line.clear();
            open = false;
        } else {
            line.push_back(c);
            open = true;
        }
    }
    if (open) lines.push_back(std::move(line));
    return lines;
}

TSettingsText ReadSettingsText(const std::string& path)
{
    const platform::TOwnerAccess access(SettingsHome(), SettingsFolder());
    return ReadBoundedText(path);
}

namespace {

// Set by the first SaveINI, the start-up's, made once it has taken the stored values into the
// program: from then on the program's values are the settings.
bool g_programValuesSaved = false;

// What the file read held besides its lines: a byte-order mark before them, written back with
// them; more than the game reads, which makes it not the game's to rewrite.
struct TFileShape {
    bool marked = false;
    bool longer = false;
};
TFileShape g_read;

std::shared_ptr<TIniField> FindField(const std::string& name)
{
    for (const auto& field : TIni::Fields)
        if (field->Name == name) return field;
    return nullptr;
}

// Replaces the file, making its folder with the missing parents when there is none. Empty when
// written, else why not.
std::string ReplaceInFolder(const std::string& folder, const std::string& path, const std::string& bytes)
{
    const std::string why = platform::ReplaceFile(path, bytes, kMostBytes);
    if (why.empty() || platform::FolderExists(folder)) return why;
    if (!platform::CreateFolders(folder)) return std::string("cannot make its folder: ") + std::strerror(errno);
    return platform::ReplaceFile(path, bytes, kMostBytes);
}

std::string KeyLine(const TIniField& field, size_t width)
{
    std::string line = field.Name.substr(0, width);
    line.resize(width, ' ');
    line += " = ";
    for (size_t i = 0; i < field.Values.size(); ++i) {
        if (i > 0) line += ", ";
        line += field.Values[i][1];
    }
    return line;
}

}  // namespace

int32_t TIniField::SetDefaultValues()
{
    LineNumber = -1;
    for (auto& entry : Values) entry[1] = entry[2];
    return 0;
}

int32_t TIniField::Scan(std::vector<std::string>& lines)
{
    SetDefaultValues();
    for (size_t i = 0; i < lines.size(); ++i) {
        // The name and "=": so a key whose name begins with this one has a line of its own.
        const std::string compact = WithoutSpaces(lines[i]);
        if (compact.starts_with(Name) && compact.size() > Name.size() && compact[Name.size()] == '=') {
            LineNumber = static_cast<int32_t>(i);
            Set(compact.substr(Name.size() + 1));
            return 1;
        }
    }
    if (Hidden == 0) {
        LineNumber = static_cast<int32_t>(lines.size());
        lines.emplace_back();
    }
    return 0;
}

int32_t TIniField::Set(const std::string& value)
{
    std::string text = value;
    const char separator = Breaks.empty() ? '\0' : Breaks.front();
    if (!Breaks.empty())
        for (char& c : text)
            if (Breaks.find(c, 1) != std::string::npos) c = separator;
    text = WithoutSpaces(text);

    auto give = [](std::array<std::string, 3>& entry, const std::string& part) { entry[1] = part.empty() ? entry[2] : part; };
    for (size_t entry = 0; entry < Values.size(); ++entry) {
        const size_t at = Breaks.empty() ? std::string::npos : text.find(separator);
        if (at == std::string::npos) {
            give(Values[entry], text);
            break;
        }
        give(Values[entry], text.substr(0, at));
        text.erase(0, at + 1);
    }
    return 0;
}

std::string TIniField::Get(const std::string& label) const
{
    if (label.empty()) return Values.empty() ? std::string() : Values.front()[1];
    for (const auto& entry : Values)
        if (entry[0] == label) return entry[1];
    return {};
}

int32_t TIni::ReadINI(const std::string& folder, const std::string& fileName)
{
    g_read = {};
    if (folder.empty()) return 0;
    const platform::TOwnerAccess access(SettingsHome(), folder);
    const std::string path = folder + fileName;
    const TSettingsText read = ReadBoundedText(path);
    g_read.longer = read.longer;
    switch (read.result) {
    case platform::FileRead::OK: ReadText(read.text); break;
    case platform::FileRead::MISSING:
        // Only a file that does not exist is created; one that cannot be read is left alone.
        if (!platform::FolderExists(folder)) platform::CreateFolders(folder);
        platform::CreateFileExclusive(path);
        break;
    case platform::FileRead::UNREADABLE: break;
    }
    return 0;
}

void TIni::ReadText(const std::string& bytes)
{
    g_read.marked = bytes.starts_with(kByteOrderMark);
    INI = SettingsLines(bytes);
    for (const auto& field : Fields) field->Scan(INI);
}

std::string TIni::Text()
{
    size_t width = 0;
    for (const auto& field : Fields)
        if (field->LineNumber > -1) width = std::max(width, field->Name.size());
    std::vector<std::string> lines = INI;
    for (const auto& field : Fields)
        if (field->LineNumber > -1 && static_cast<size_t>(field->LineNumber) < lines.size())
            lines[static_cast<size_t>(field->LineNumber)] = KeyLine(*field, width);

    std::string bytes(g_read.marked ? kByteOrderMark : "");
    for (const std::string& line : lines) bytes += line + "\r\n";
    return bytes;
}

int32_t TIni::WriteINI(const std::string& folder, const std::string& fileName)
{
    if (folder.empty()) return 0;
    const platform::TOwnerAccess access(SettingsHome(), folder);
    const std::string bytes = Text(), path = folder + fileName;
    const std::string most = std::to_string(kMostBytes) + " bytes";
    const std::string why = g_read.longer             ? "it was longer than " + most + " when read"
                            : bytes.size() > kMostBytes ? "the settings would be longer than " + most
                                                        : ReplaceInFolder(folder, path, bytes);
    // The screen says nothing of it: the values stay in effect for the run.
    if (!why.empty()) std::fprintf(stderr, "glimo!: the settings were not saved to '%s': %s\n", path.c_str(), why.c_str());
    return 0;
}

int32_t TIni::NewField(const std::string& name, const std::vector<std::string>& values, int32_t hidden, const std::string& breaks)
{
    auto field = std::make_shared<TIniField>();
    field->Name = name;
    field->Breaks = breaks;
    // A trailing label without its default is ignored.
    for (size_t i = 0; i + 1 < values.size(); i += 2) field->Values.push_back({values[i], values[i + 1], values[i + 1]});
    field->Hidden = hidden;
    field->Scan(INI);
    Fields.push_back(field);
    return 0;
}

int32_t TIni::SetField(const std::string& name, const std::string& value)
{
    if (auto field = FindField(name)) field->Set(value);
    return 0;
}

std::string TIni::GetValue(const std::string& key)
{
    const size_t dot = key.find('.');
    const auto field = FindField(key.substr(0, dot));
    if (!field) return {};
    return field->Get(dot == std::string::npos ? std::string() : key.substr(dot + 1));
}

int32_t NewINIField(const std::string& name, const std::vector<std::string>& values, int32_t hidden, const std::string& breaks)
{
    return TIni::NewField(name, values, hidden, breaks);
}
int32_t ReadINI(const std::string& folder, const std::string& fileName) { return TIni::ReadINI(folder, fileName); }
int32_t WriteINI(const std::string& folder, const std::string& fileName) { return TIni::WriteINI(folder, fileName); }
int32_t SetINIField(const std::string& name, const std::string& value) { return TIni::SetField(name, value); }
std::string GetINIValue(const std::string& key) { return TIni::GetValue(key); }

namespace {

std::string HomeFolder()
{
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return home;
    const platform::TUserEntry entry = platform::UserEntry(getuid());
    return entry.home.starts_with('/') ? entry.home : std::string();
}

bool XdgConfigHomeSet()
{
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    return xdg && xdg[0] == '/';
}

}  // namespace

std::string SettingsHome() { return XdgConfigHomeSet() ? std::getenv("XDG_CONFIG_HOME") : HomeFolder(); }

std::string SettingsFolder()
{
    std::string base = SettingsHome();
    if (base.empty()) return {};  // nowhere: the settings live in memory only
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + (XdgConfigHomeSet() ? "" : "/.config") + "/corvane/glimo!/";
}

void DeclareSettings()
{
    const std::string breaks = ",;*x-_/\\";
    NewINIField("USERNAME", {"", "GLIMO"}, 0, breaks);
    NewINIField("SOUNDLEVEL", {"", "10"}, 0, breaks);
    NewINIField("MUSICLEVEL", {"", "10"}, 0, breaks);
    NewINIField("SCREENMODE", {"", "FULLSCREEN"}, 0, breaks);
}

std::string ScreenModeSetting() { return WindowedMode != 0 ? "WINDOWED" : "FULLSCREEN"; }

int32_t SaveINI()
{
    SetINIField("USERNAME", platform::Upper(FavoriteUsername));
    SetINIField("SOUNDLEVEL", std::to_string(SoundLevel + 1));
    SetINIField("MUSICLEVEL", std::to_string(MusicLevel + 1));
    SetINIField("SCREENMODE", ScreenModeSetting());
    WriteINI(SettingsFolder(), SETTINGS_FILE);
    g_programValuesSaved = true;
    return 0;
}

void SaveSettingsAtEnd()
{
    if (g_programValuesSaved) {
        SaveINI();
        return;
    }
    // Still on the launcher: the name and the levels are not the program's yet, so only the
    // screen mode is taken, and only when its options page changed it.
    if (TIni::Fields.empty() || GetINIValue("SCREENMODE") == ScreenModeSetting()) return;
    SetINIField("SCREENMODE", ScreenModeSetting());
    WriteINI(SettingsFolder(), SETTINGS_FILE);
}

void ApplyLevelVolumes()
{
    TAudio::SetSoundVolume(static_cast<float>(SoundLevel) * 0.1f);
    TAudio::SetMusicVolume(static_cast<float>(MusicLevel) * 0.1f);
}
