// The score client's transport: one HTTPS form POST over libcurl with the reply in memory, the
// host name's lookup, and the time budget that one operation's requests and waits share, so a
// silent server or name server never holds the game for long.
#pragma once

#include <cstdint>
#include <string>

// Every request and wait of one operation (a handshake, a list, a submission, with their tries)
// fits in this many milliseconds.
inline constexpr int32_t SCORE_BUDGET_MS = 10000;
// A try gets at most this long to look the host up and connect, within what is left of the budget.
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

// A host name's addresses as "192.0.2.7,[2001:db8::7]" (IPv6 in brackets); "" when it has none.
using THostLookup = std::string (*)(const std::string& name);
// The system's resolver.
std::string LookUpHost(const std::string& name);
// Installs the lookup that requests use; nullptr restores LookUpHost. A lookup runs on a thread of
// its own that a request may leave behind, so it must not use what the caller may free.
void SetHostLookup(THostLookup lookup);

// POSTs the form body to https://host + path and returns the reply body; "" when no request
// could be made or the transfer failed: no CA file, the budget spent, a termination signal (which
// abandons a lookup or transfer under way), a host name without an address, a connection, TLS,
// peer or host-name failure, a redirect that is not https or past the third, a status outside
// 2xx, or a reply longer than SCORE_REPLY_MAX. A host that is not an IP address is looked up
// first, within the connect time. unanswered tells whether the try began with its whole connect
// time and still got no answer in its time: from the lookup, to connect, or in all.
std::string doPost(const std::string& host, const std::string& path, const std::string& body, bool& unanswered);
