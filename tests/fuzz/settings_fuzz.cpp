// Fuzz target for the settings file reader: any bytes read as the settings file, with the game's
// four keys declared as at start-up, give a name the server accepts and levels of 0 to 9; what
// is then written reads back to the same values and writes the same bytes again. The same bytes
// read as the score server's file give single-line, trimmed values. With
// GLIMO_LIBFUZZER it is a libFuzzer program (clang); otherwise it replays the files and folders
// on its command line.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/base/globals.h"
#include "game/base/score_config.h"
#include "game/base/settings.h"
#include "game/shell/startup.h"
#include "require.h"

namespace {

std::vector<std::string> StoredValues()
{
    std::vector<std::string> values;
    for (const auto& field : TIni::Fields)
        for (const auto& entry : field->Values) values.push_back(entry[1]);
    return values;
}

bool OneTrimmedLine(const std::string& value)
{
    constexpr std::string_view blanks = " \t\r";
    if (value.find('\n') != std::string::npos) return false;
    return value.empty() || (blanks.find(value.front()) == std::string_view::npos && blanks.find(value.back()) == std::string_view::npos);
}

// Empties the settings store and the name taken from it, memory included: an input leaves
// nothing behind (libFuzzer reruns any input whose allocations outlive it, to look for a leak).
void ReleaseStore()
{
    decltype(TIni::Fields)().swap(TIni::Fields);
    decltype(TIni::INI)().swap(TIni::INI);
    std::string().swap(FavoriteUsername);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DeclareSettings();
    TIni::ReadText(std::string(reinterpret_cast<const char*>(data), size));

    ApplyUserName();
    Require(UserNameAccepted(FavoriteUsername));
    for (const char* level : {"SOUNDLEVEL", "MUSICLEVEL"}) {
        const int32_t value = LevelOfSetting(GetINIValue(level));
        Require(value >= 0 && value <= 9);
    }

    const std::string written = TIni::Text();
    const std::vector<std::string> values = StoredValues();
    TIni::ReadText(written);
    Require(StoredValues() == values);
    Require(TIni::Text() == written);

    const TScoreServerConfig config = ParseScoreServerConfig(std::string(reinterpret_cast<const char*>(data), size));
    Require(OneTrimmedLine(config.host) && OneTrimmedLine(config.secret));
    ReleaseStore();
    return 0;
}

#include "replay_main.h"
