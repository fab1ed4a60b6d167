// The score server's client: the module globals the start-up fills, and the calls the game makes
// (handshake, list, score, name). Every call goes through the current TScoreServer, so tests can
// stand a fake server in for the real HTTPS one.
#pragma once

#include <cstdint>
#include <string>

#include "game/frontend/highscore/score_reply.h"

// Set by the start-up (host and secret from configuration, never from the source).
extern std::string LOGGER_HOST;
extern std::string LOGGER_PATH;
extern std::string LOGGER_APPNAME;
extern std::string LOGGER_APPVERSION;
extern std::string LOGGER_APPPASS;
extern std::string CERT_PATH;
// The session of the last successful handshake.
extern std::string LOGGER_KEY;
extern std::string LOGGER_ID;

// What a score server answers; the real one speaks HTTPS, tests install a fake.
class TScoreServer {
public:
    virtual ~TScoreServer() = default;
    virtual int32_t HandShake() = 0;
    virtual THighScoreList GetHighScore() = 0;
    virtual int32_t SaveScore(int32_t score, int32_t level) = 0;
    virtual int32_t SaveName(const std::string& name, int32_t validate) = 0;
};

// Installs the server the calls below use; nullptr restores the real client. Not owned.
void SetScoreServer(TScoreServer* server);

// The client module's start: initialises the HTTPS library once.
void InitScoreClient();

int32_t HandShake();
THighScoreList GetHighScore();
int32_t SaveScore(int32_t score, int32_t level);
int32_t SaveName(const std::string& name, int32_t validate);
// 1 when the name has 1 to 20 characters, each of a-z, 0-9, "." and "-".
int32_t ValidateName(const std::string& name);
