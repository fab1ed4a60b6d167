// The score client's calls and their seam. Until the HTTPS client lands the real server is
// always offline.
#include "game/frontend/highscore/score_client.h"

std::string LOGGER_HOST;
std::string LOGGER_PATH;
std::string LOGGER_APPNAME;
std::string LOGGER_APPVERSION;
std::string LOGGER_APPPASS;
std::string CERT_PATH;
std::string LOGGER_KEY;
std::string LOGGER_ID;

namespace {

class OfflineServer final : public TScoreServer {
public:
    int32_t HandShake() override { return 0; }
    THighScoreList GetHighScore() override { return {}; }
    int32_t SaveScore(int32_t, int32_t) override { return 0; }
    int32_t SaveName(const std::string&, int32_t) override { return 0; }
};

OfflineServer offline;
TScoreServer* current = &offline;

}  // namespace

void SetScoreServer(TScoreServer* server) { current = server ? server : &offline; }

void InitScoreClient() {}

int32_t HandShake() { return current->HandShake(); }
THighScoreList GetHighScore() { return current->GetHighScore(); }
int32_t SaveScore(int32_t score, int32_t level) { return current->SaveScore(score, level); }
int32_t SaveName(const std::string& name, int32_t validate) { return current->SaveName(name, validate); }

int32_t ValidateName(const std::string& name)
{
    if (name.empty() || name.size() > 20) return 0;
    for (unsigned char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
        if (!ok) return 0;
    }
    return 1;
}
