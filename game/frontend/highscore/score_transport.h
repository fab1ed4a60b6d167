// The score client's transport: one HTTPS form POST over libcurl with the reply in memory, and
// the time budget that one operation's requests and waits share, so a silent server never holds
// the game for long.
#pragma once

#include <cstdint>
#include <string>

// Every request and wait of one operation (a handshake, a list, a submission, with their tries)
// fits in this many milliseconds.
inline constexpr int32_t SCORE_BUDGET_MS = 10000;
// A try gets at most this long to connect, within what is left of the budget.
inline constexpr int32_t SCORE_CONNECT_MS = 5000;
// A longer reply is refused.
inline constexpr size_t SCORE_REPLY_MAX = 64 * 1024;

// One operation: the first scope opens the budget, nested scopes share it. A request made outside
// any scope opens a budget of its own.
class TScoreOperation {
public:
    TScoreOperation();
    ~TScoreOperation();
    TScoreOperation(const TScoreOperation&) = delete;
    TScoreOperation& operator=(const TScoreOperation&) = delete;

    // What is left of the open budget (0 when spent or when none is open).
    static int32_t MsLeft();

private:
    bool opened_;
};

// True when CERT_PATH is set and CERT_PATH + "cert.pem" is a regular file with bytes that can be
// read (a pipe or a device is refused at once): without it no request is made.
bool ScoreCertificateReadable();

// POSTs the form body to https://host + path and returns the reply body; "" when no request
// could be made or the transfer failed: no CA file, the budget spent, a termination signal (which
// abandons a transfer under way), a connection, TLS, peer or host-name failure, a redirect that is
// not https or past the third, a status outside 2xx, or a reply longer than SCORE_REPLY_MAX.
// timedOut tells whether the transfer failed for want of an answer in its time (to connect, or in
// all).
std::string doPost(const std::string& host, const std::string& path, const std::string& body, bool& timedOut);
