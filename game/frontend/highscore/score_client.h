// The score server's client: the module globals the start-up fills, and the calls the game makes
// (handshake, list, score, name). Every call goes through the current TScoreServer: by default
// the HTTPS client, which the game's harness can replace by a fake.
#pragma once

#include <cstdint>
#include <string>

#include "game/frontend/highscore/score_reply.h"

// Set by the start-up (host and secret from configuration, never from the source; neither is
// ever logged). Without a host the client is offline and makes no request.
extern std::string LOGGER_HOST;
extern std::string LOGGER_PATH;
extern std::string LOGGER_APPNAME;
extern std::string LOGGER_APPVERSION;
extern std::string LOGGER_APPPASS;
// The resources folder, ending in "/": the CA file "cert.pem" lies there.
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

// Installs the server the calls below use; nullptr restores the HTTPS client. Not owned.
void SetScoreServer(TScoreServer* server);
// The HTTPS client itself, for a server installed in front of it that passes calls on.
TScoreServer& HttpsScoreServer();

// The client module's start: initialises the HTTPS library once; later calls return at once.
void InitScoreClient();

// A request that begins with its whole connect time and gets no answer in its time (5 s to look
// the host up and connect, the operation's 10 s in all) marks the server unreachable: every later
// call fails at once, without a request or a wait. Each game's start calls this to try the server
// once more.
void AskScoreServerAgain();

// 1 when a session was opened (up to three tries); a failure keeps the previous session.
int32_t HandShake();
// The server's list (up to three tries); empty when it gave none.
THighScoreList GetHighScore();
// One submission each; 1 when the server confirmed. The retries are the callers', below.
int32_t SaveScore(int32_t score, int32_t level);
// With validate non-zero a name ValidateName refuses is not sent.
int32_t SaveName(const std::string& name, int32_t validate);

// The score step's and the name entry's submissions: up to three tries until confirmed, waiting
// 10 ms times the try number after each failure, all within one time budget.
int32_t SaveScoreTries(int32_t score, int32_t level);
int32_t SaveNameTries(const std::string& name);
// The score, then the name, each with its tries, in one budget; 1 when both were confirmed. A
// refused name sends nothing.
int32_t SaveEntry(int32_t score, int32_t level, const std::string& name);

// 1 when the name has 1 to 20 characters, each of a-z, 0-9, "." and "-"; a refusal says why in
// the debug log.
int32_t ValidateName(const std::string& name);
// The SHA-1 digest of the text's bytes as 40 lower-case hexadecimal digits.
std::string SHA1(const std::string& text);
