// The score server's configuration, which the start-up hands to the score client. The server's
// host and the application secret come from configuration, never from the source:
// GLIMO_SCORE_HOST and GLIMO_SCORE_SECRET in the environment, else "HOST = ..." and
// "SECRET = ..." in score-server.ini beside the settings file. Neither is ever logged or printed.
// Without a host the game plays offline.
#pragma once

#include <string>

inline constexpr const char* SCORE_SERVER_FILE = "score-server.ini";

struct TScoreServerConfig {
    std::string host;
    std::string secret;
};

// HOST and SECRET of a score-server.ini text: "NAME = value" lines, ended as in the settings
// file, spaces around both trimmed.
TScoreServerConfig ParseScoreServerConfig(const std::string& text);
// The environment's values, each falling back to the file in the settings folder (its first
// 64 KiB, as ReadSettingsText reads it; no file without a settings folder).
TScoreServerConfig ReadScoreServerConfig();
