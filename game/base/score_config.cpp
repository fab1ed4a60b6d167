// Reading the score server's configuration.
#include "game/base/score_config.h"

#include <cstdlib>

#include "game/base/settings.h"

namespace {

// Strips spaces and tabs at both ends, e.g. "  ab \t" gives "ab"; a text of only those gives an
// empty string.
std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// An unset or empty variable falls back, so an empty GLIMO_SCORE_HOST in the environment still
// yields the file's host.
std::string FromEnvironment(const char* name, const std::string& fallback)
{
    const char* value = std::getenv(name);
    return value && *value ? std::string(value) : fallback;
}

}  // namespace

TScoreServerConfig ParseScoreServerConfig(const std::string& text)
{
    TScoreServerConfig config;
    bool hostSeen = false, secretSeen = false;
    for (const std::string& line : SettingsLines(text)) {
        const size_t equals = line.find('=');
        // Lines without "=" are skipped; only the first "=" splits, so the value keeps any later
        // ones.
        if (equals == std::string::npos) continue;
        const std::string name = Trimmed(line.substr(0, equals));
        const std::string value = Trimmed(line.substr(equals + 1));
        // Only the first HOST and the first SECRET line count; later duplicates are ignored, and a
        // key that never appears stays empty.
        if (name == "HOST" && !hostSeen) {
            config.host = value;
            hostSeen = true;
        } else if (name == "SECRET" && !secretSeen) {
            config.secret = value;
            secretSeen = true;
        }
    }
    return config;
}

TScoreServerConfig ReadScoreServerConfig()
{
    const std::string folder = SettingsFolder();
    // Without a settings folder the text is empty, so only the environment can supply the values.
    const std::string text = folder.empty() ? std::string() : ReadSettingsText(folder + SCORE_SERVER_FILE).text;
    const TScoreServerConfig file = ParseScoreServerConfig(text);
    return {FromEnvironment("GLIMO_SCORE_HOST", file.host), FromEnvironment("GLIMO_SCORE_SECRET", file.secret)};
}
