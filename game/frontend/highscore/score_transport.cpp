// HTTPS POSTs over libcurl's easy interface, each on a handle of its own, inside a time budget.
#include "game/frontend/highscore/score_transport.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>

#include "engine/platform/files.h"
#include "engine/platform/signals.h"
#include "game/frontend/highscore/score_client.h"

namespace {

using Clock = std::chrono::steady_clock;

// Real time, not the game's clock: a blocked request is real waiting whatever the game's clock does.
std::optional<Clock::time_point> g_deadline;

size_t CollectReply(char* data, size_t size, size_t count, void* owner)
{
    auto& reply = *static_cast<std::string*>(owner);
    const size_t n = size * count;
    if (reply.size() + n > SCORE_REPLY_MAX) return 0;  // ends the transfer with a write error
    reply.append(data, n);
    return n;
}

// Called while a transfer runs and waits: a termination signal abandons it.
int AbandonOnTermination(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t) { return platform::TerminationSignalled() ? 1 : 0; }

struct CurlCleanup {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};

// Peer and host checked against our CA file only, https only, also for redirects, at most three.
void SetSafeOptions(CURL* curl, const std::string& caFile, int32_t msLeft)
{
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.c_str());
    curl_easy_setopt(curl, CURLOPT_CAPATH, nullptr);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(std::min(SCORE_CONNECT_MS, msLeft)));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(msLeft));
}

std::string CaFile() { return CERT_PATH + "cert.pem"; }

}  // namespace

TScoreOperation::TScoreOperation() : opened_(!g_deadline)
{
    if (opened_) g_deadline = Clock::now() + std::chrono::milliseconds(SCORE_BUDGET_MS);
}

TScoreOperation::~TScoreOperation()
{
    if (opened_) g_deadline.reset();
}

int32_t TScoreOperation::MsLeft()
{
    if (!g_deadline) return 0;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*g_deadline - Clock::now()).count();
    return static_cast<int32_t>(std::clamp<int64_t>(left, 0, SCORE_BUDGET_MS));
}

bool ScoreCertificateReadable()
{
    if (CERT_PATH.empty()) return false;  // no resources folder set: never a file of the working folder
    return platform::FileHasBytes(CaFile());
}

std::string doPost(const std::string& host, const std::string& path, const std::string& body, bool& timedOut)
{
    timedOut = false;
    TScoreOperation operation;
    const int32_t msLeft = TScoreOperation::MsLeft();
    if (host.empty() || msLeft <= 0 || platform::TerminationSignalled() || !ScoreCertificateReadable()) return "";
    std::unique_ptr<CURL, CurlCleanup> curl(curl_easy_init());
    if (!curl) return "";
    const std::string url = "https://" + host + path;
    const std::string caFile = CaFile();
    std::string reply;
    SetSafeOptions(curl.get(), caFile, msLeft);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, &CollectReply);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &reply);
    curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_XFERINFOFUNCTION, &AbandonOnTermination);
    curl_easy_setopt(curl.get(), CURLOPT_NOPROGRESS, 0L);
    const CURLcode result = curl_easy_perform(curl.get());
    timedOut = result == CURLE_OPERATION_TIMEDOUT;
    if (result != CURLE_OK) return "";
    long status = 0;
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
    if (status < 200 || status > 299) return "";
    return reply;
}
