// The score client's calls, their seam, and the HTTPS client that is the default server: the
// request bodies, the SHA-1 request keys and the tries of the score server's protocol, and the
// mark that keeps a server gone silent from holding the window again.
#include "game/frontend/highscore/score_client.h"

#include <curl/curl.h>
#include <openssl/evp.h>

#include <algorithm>
#include <functional>

#include "engine/platform/clock.h"
#include "engine/platform/log.h"
#include "game/frontend/highscore/score_transport.h"

std::string LOGGER_HOST;
std::string LOGGER_PATH;
std::string LOGGER_APPNAME;
std::string LOGGER_APPVERSION;
std::string LOGGER_APPPASS;
std::string CERT_PATH;
std::string LOGGER_KEY;
std::string LOGGER_ID;

namespace {

constexpr int32_t kTries = 3;

// Set when a request that had its whole connect time got no answer in its time; until the next
// game's start asks again, every call fails at once, so a silent server holds the window once and
// not at every later call.
bool g_unreachable = false;

// Up to three tries until one succeeds, waiting 10 ms times the try number after each failure.
// They share one budget: no try starts and no wait outlasts it once it is spent, nor once the
// server went unreachable.
bool UpToThreeTries(const std::function<bool()>& attempt)
{
    TScoreOperation operation;
    for (int32_t i = 1; i <= kTries; ++i) {
        if (TScoreOperation::MsLeft() <= 0 || g_unreachable) return false;
        if (attempt()) return true;
        const int32_t left = TScoreOperation::MsLeft();
        if (left > 0) platform::Delay(std::min(10 * i, left));
    }
    return false;
}

// A form value as it goes into a body: unreserved characters as they are, every other byte
// percent-encoded (none of the values the game sends today needs it).
std::string FormValue(const std::string& value)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : value) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~';
        if (plain) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
    return out;
}

std::string Post(const std::string& body)
{
    bool unanswered = false;
    std::string reply = doPost(LOGGER_HOST, LOGGER_PATH, body, unanswered);
    g_unreachable = g_unreachable || unanswered;
    return reply;
}

// No host, no CA file or a server gone silent: offline at once, without a request or a wait.
bool Offline() { return LOGGER_HOST.empty() || !ScoreCertificateReadable() || g_unreachable; }

class THttpsScoreServer final : public TScoreServer {
public:
    int32_t HandShake() override
    {
        if (Offline()) return 0;
        std::string reply;
        UpToThreeTries([&] {
            reply = Post("function=handshake&game=" + FormValue(LOGGER_APPNAME));
            return ReplyHolds(reply, HANDSHAKE_MARK);
        });
        const std::optional<THandShakeReply> session = ParseHandShake(reply);
        if (!session) return 0;
        LOGGER_KEY = session->Key;
        LOGGER_ID = session->Id;
        if (platform::DebugLogOn()) platform::DebugLog("HandShake: ID = " + LOGGER_ID);
        return 1;
    }

    THighScoreList GetHighScore() override
    {
        if (Offline()) return {};
        std::string reply;
        UpToThreeTries([&] {
            reply = Post("function=getHighscore&game=" + FormValue(LOGGER_APPNAME));
            return ReplyHolds(reply, LIST_MARK);
        });
        return ParseHighScoreList(reply);
    }

    int32_t SaveScore(int32_t score, int32_t level) override
    {
        if (Offline()) return 0;
        const std::string scoreText = std::to_string(score);
        const std::string key = SHA1(scoreText + LOGGER_KEY + LOGGER_APPPASS);
        return Confirmed("function=endGame&id=" + FormValue(LOGGER_ID) + "&score=" + scoreText +
                         "&level=" + std::to_string(level) + "&key=" + key);
    }

    int32_t SaveName(const std::string& name, int32_t validate) override
    {
        if (validate != 0 && ValidateName(name) == 0) return 0;
        if (Offline()) return 0;
        const std::string key = SHA1(LOGGER_ID + LOGGER_KEY + LOGGER_APPPASS);
        return Confirmed("function=saveHighscore&id=" + FormValue(LOGGER_ID) + "&name=" + FormValue(name) +
                         "&key=" + key);
    }

private:
    static int32_t Confirmed(const std::string& body) { return ReplyHolds(Post(body), CONFIRM_MARK) ? 1 : 0; }
};

THttpsScoreServer https;
TScoreServer* current = &https;

// Why a name may not be sent, or null when it may.
const char* NameRefusal(const std::string& name)
{
    if (name.empty()) return "name not given";
    if (name.size() > 20) return "name is too long";
    const bool allowed = std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
    });
    return allowed ? nullptr : "characters allowed a-z, 0-9, .-";
}

}  // namespace

void SetScoreServer(TScoreServer* server) { current = server ? server : &https; }

void AskScoreServerAgain() { g_unreachable = false; }

TScoreServer& HttpsScoreServer() { return https; }

void InitScoreClient()
{
    static const bool started = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)started;
}

int32_t HandShake() { return current->HandShake(); }
THighScoreList GetHighScore() { return current->GetHighScore(); }
int32_t SaveScore(int32_t score, int32_t level) { return current->SaveScore(score, level); }
int32_t SaveName(const std::string& name, int32_t validate) { return current->SaveName(name, validate); }

int32_t SaveScoreTries(int32_t score, int32_t level)
{
    return UpToThreeTries([&] { return SaveScore(score, level) == 1; }) ? 1 : 0;
}

int32_t SaveNameTries(const std::string& name)
{
    return UpToThreeTries([&] { return SaveName(name, 1) == 1; }) ? 1 : 0;
}

int32_t SaveEntry(int32_t score, int32_t level, const std::string& name)
{
    if (ValidateName(name) == 0) return 0;
    TScoreOperation operation;
    if (SaveScoreTries(score, level) == 0) return 0;
    return UpToThreeTries([&] { return SaveName(name, 0) == 1; }) ? 1 : 0;
}

int32_t ValidateName(const std::string& name)
{
    const char* why = NameRefusal(name);
    if (!why) return 1;
    platform::DebugLog(std::string("[ValidateName.Invalid]: ") + why);
    return 0;
}

std::string SHA1(const std::string& text)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha1(), nullptr) != 1) return "";
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        out.push_back(kHex[digest[i] >> 4]);
        out.push_back(kHex[digest[i] & 15]);
    }
    return out;
}
