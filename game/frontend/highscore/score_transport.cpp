// HTTPS POSTs over libcurl, each on handles of its own, inside a time budget. The host name is
// looked up on a thread of our own and the request driven in short turns, so that neither a name
// server nor a peer that never answers keeps a termination signal or the budget waiting.
#include "game/frontend/highscore/score_transport.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

#include "engine/platform/files.h"
#include "engine/platform/signals.h"
#include "game/frontend/highscore/score_client.h"

namespace {

using Clock = std::chrono::steady_clock;

// Real time, not the game's clock: a blocked request is real waiting whatever the game's clock does.
std::optional<Clock::time_point> g_deadline;

THostLookup g_lookup = &LookUpHost;

// The longest a lookup or transfer waits before the termination flag is read again.
constexpr auto kTurn = std::chrono::milliseconds(50);

enum class TOutcome { DONE, FAILED, TIMED_OUT, ABANDONED };

size_t CollectReply(char* data, size_t size, size_t count, void* owner)
{
    auto& reply = *static_cast<std::string*>(owner);
    const size_t n = size * count;
    if (reply.size() + n > SCORE_REPLY_MAX) return 0;  // ends the transfer with a write error
    reply.append(data, n);
    return n;
}

struct CurlCleanup {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// Peer and host checked against our CA file only, https only, also for redirects, at most three.
// A lookup of curl's own (a redirect to another host) is not waited for when the transfer ends.
void SetSafeOptions(CURL* curl, const std::string& caFile)
{
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.c_str());
    curl_easy_setopt(curl, CURLOPT_CAPATH, nullptr);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
}

std::string CaFile() { return CERT_PATH + "cert.pem"; }

long MsUntil(Clock::time_point end)
{
    return static_cast<long>(std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now()).count());
}

// The host as name and port (443 unless it carries one); nullopt for an IP address, which needs
// no lookup.
std::optional<std::pair<std::string, std::string>> NameAndPort(const std::string& host)
{
    if (host.starts_with('[')) return std::nullopt;  // IPv6
    const size_t colon = host.find(':');
    std::string name = host.substr(0, colon);
    in_addr ip{};
    if (inet_pton(AF_INET, name.c_str(), &ip) == 1) return std::nullopt;
    return std::pair{std::move(name), colon == std::string::npos ? "443" : host.substr(colon + 1)};
}

// Shared with the lookup's thread, which outlives a request that stopped waiting for it.
struct TLookup {
    std::mutex lock;
    std::condition_variable answered;
    std::optional<std::string> addresses;
};

// Looks the name up on a thread of its own until `by`, reading the termination flag every turn.
TOutcome LookUp(const std::string& name, Clock::time_point by, std::string& addresses)
{
    auto lookup = std::make_shared<TLookup>();
    try {
        std::thread([lookup, name, how = g_lookup] {
            std::string found = how(name);
            const std::lock_guard hold(lookup->lock);
            lookup->addresses = std::move(found);
            lookup->answered.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        return TOutcome::FAILED;
    }
    std::unique_lock hold(lookup->lock);
    while (!lookup->addresses) {
        if (platform::TerminationSignalled()) return TOutcome::ABANDONED;
        const Clock::time_point now = Clock::now();
        if (now >= by) return TOutcome::TIMED_OUT;
        lookup->answered.wait_for(hold, std::min<Clock::duration>(kTurn, by - now));
    }
    addresses = *lookup->addresses;
    return addresses.empty() ? TOutcome::FAILED : TOutcome::DONE;
}

// Runs the transfer in turns of at most kTurn, reading the termination flag after each; curl's
// own time-outs end it otherwise.
TOutcome Drive(CURLM* multi)
{
    for (;;) {
        int running = 0;
        if (curl_multi_perform(multi, &running) != CURLM_OK) return TOutcome::FAILED;
        int queued = 0;
        if (const CURLMsg* done = curl_multi_info_read(multi, &queued); done && done->msg == CURLMSG_DONE) {
            if (done->data.result == CURLE_OK) return TOutcome::DONE;
            return done->data.result == CURLE_OPERATION_TIMEDOUT ? TOutcome::TIMED_OUT : TOutcome::FAILED;
        }
        if (running == 0) return TOutcome::FAILED;
        if (platform::TerminationSignalled()) return TOutcome::ABANDONED;
        const int turnMs = static_cast<int>(kTurn.count());
        if (curl_multi_poll(multi, nullptr, 0, turnMs, nullptr) != CURLM_OK) return TOutcome::FAILED;
    }
}

TOutcome Perform(CURL* curl)
{
    CURLM* multi = curl_multi_init();
    if (!multi) return TOutcome::FAILED;
    TOutcome outcome = TOutcome::FAILED;
    if (curl_multi_add_handle(multi, curl) == CURLM_OK) {
        outcome = Drive(multi);
        curl_multi_remove_handle(multi, curl);
    }
    curl_multi_cleanup(multi);
    return outcome;
}

using TResolved = std::unique_ptr<curl_slist, CurlCleanup>;

// The lookup (when the host needs one) and the transfer, connected by `connectBy`. The lookup's
// answer goes to curl in `resolved`, which must outlive the handle.
TOutcome Request(CURL* curl, const std::string& host, Clock::time_point connectBy, TResolved& resolved)
{
    if (const auto nameAndPort = NameAndPort(host)) {
        std::string addresses;
        const TOutcome lookup = LookUp(nameAndPort->first, connectBy, addresses);
        if (lookup != TOutcome::DONE) return lookup;
        const std::string entry = nameAndPort->first + ":" + nameAndPort->second + ":" + addresses;
        resolved.reset(curl_slist_append(nullptr, entry.c_str()));
        if (!resolved) return TOutcome::FAILED;
        curl_easy_setopt(curl, CURLOPT_RESOLVE, resolved.get());
    }
    const long connectMs = MsUntil(connectBy), totalMs = TScoreOperation::MsLeft();
    if (connectMs <= 0 || totalMs <= 0) return TOutcome::TIMED_OUT;
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, connectMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, totalMs);
    return Perform(curl);
}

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

std::string LookUpHost(const std::string& name)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(name.c_str(), nullptr, &hints, &found) != 0) return "";
    std::string addresses;
    for (const addrinfo* a = found; a; a = a->ai_next) {
        char text[INET6_ADDRSTRLEN];
        const bool v6 = a->ai_family == AF_INET6;
        const void* ip = v6 ? static_cast<const void*>(&reinterpret_cast<const sockaddr_in6*>(a->ai_addr)->sin6_addr)
                            : static_cast<const void*>(&reinterpret_cast<const sockaddr_in*>(a->ai_addr)->sin_addr);
        if ((!v6 && a->ai_family != AF_INET) || !inet_ntop(a->ai_family, ip, text, sizeof text)) continue;
        if (!addresses.empty()) addresses += ',';
        addresses += v6 ? "[" + std::string(text) + "]" : std::string(text);
    }
    freeaddrinfo(found);
    return addresses;
}

void SetHostLookup(THostLookup lookup) { g_lookup = lookup ? lookup : &LookUpHost; }

std::string doPost(const std::string& host, const std::string& path, const std::string& body, bool& unanswered)
{
    unanswered = false;
    TScoreOperation operation;
    const int32_t msLeft = TScoreOperation::MsLeft();
    if (host.empty() || msLeft <= 0 || platform::TerminationSignalled() || !ScoreCertificateReadable()) return "";
    TResolved resolved;
    std::unique_ptr<CURL, CurlCleanup> curl(curl_easy_init());
    if (!curl) return "";
    const std::string url = "https://" + host + path;
    const std::string caFile = CaFile();
    std::string reply;
    SetSafeOptions(curl.get(), caFile);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, &CollectReply);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &reply);
    curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
    const Clock::time_point connectBy = Clock::now() + std::chrono::milliseconds(std::min(SCORE_CONNECT_MS, msLeft));
    const TOutcome outcome = Request(curl.get(), host, connectBy, resolved);
    // A try left only the end of a budget that answered tries spent says nothing of the server.
    unanswered = outcome == TOutcome::TIMED_OUT && msLeft >= SCORE_CONNECT_MS;
    if (outcome != TOutcome::DONE) return "";
    long status = 0;
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
    if (status < 200 || status > 299) return "";
    return reply;
}
