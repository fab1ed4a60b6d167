// Test helper: TScorePeer starts score_peer.py, a stand-in score server on loopback with a test CA
// of its own, for the life of the object, and reads back the requests it got. Install() points
// the score client at it; Silence() makes it hang. See score_peer.py for what a script can say.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "game/frontend/highscore/score_client.h"

extern char** environ;

namespace testing_support {

// One scripted reply; a request takes the first rule that matches and is not used up. Built as
// Reply("ok").For("endGame").Only(1), and so on.
struct TPeerReply {
    std::string Function;  // the request's "function" field; "" takes any
    std::string Scheme;    // "https" or "http" (the redirect trap); "" takes both
    int32_t Times = 0;     // how many requests the rule answers; 0: no limit
    int32_t Status = 200;
    std::string Body;  // "{port}" and "{plainport}" become the peer's ports
    std::vector<std::pair<std::string, std::string>> Headers;
    size_t Size = 0;      // non-zero: the body repeated to this many bytes
    int32_t DelayMs = 0;  // the wait before the answer
    bool Silent = false;  // read the request, never answer

    TPeerReply& For(const std::string& function) { Function = function; return *this; }
    TPeerReply& Over(const std::string& scheme) { Scheme = scheme; return *this; }
    TPeerReply& Only(int32_t times) { Times = times; return *this; }
    TPeerReply& WithStatus(int32_t status) { Status = status; return *this; }
    TPeerReply& WithHeader(const std::string& name, const std::string& value) { Headers.emplace_back(name, value); return *this; }
    TPeerReply& RepeatedTo(size_t size) { Size = size; return *this; }
    TPeerReply& After(int32_t ms) { DelayMs = ms; return *this; }
    TPeerReply& Silently() { Silent = true; return *this; }
};

inline TPeerReply Reply(const std::string& body = "")
{
    TPeerReply r;
    r.Body = body;
    return r;
}

// A playing score server for requests no rule takes: one session, request keys checked.
struct TPeerServer {
    std::string Key, Id, Secret;
    THighScoreList Table;
};

struct TPeerRequest {
    std::string Scheme, Method, Path, Body;
};

class TScorePeer {
public:
    explicit TScorePeer(const std::vector<TPeerReply>& replies = {}, const std::optional<TPeerServer>& server = std::nullopt)
    {
        folder_ = MakeFolder();
        std::ofstream(folder_ / "script.json") << Script(replies, server);
        Spawn();
    }
    ~TScorePeer() { Stop(); }
    TScorePeer(const TScorePeer&) = delete;
    TScorePeer& operator=(const TScorePeer&) = delete;

    int32_t Port() const { return port_; }
    int32_t PlainPort() const { return plainPort_; }
    std::string Host() const { return "127.0.0.1:" + std::to_string(port_); }
    // Folders ending in "/" that hold a cert.pem: the CA that signed the peer, and one that did not.
    std::string CaFolder() const { return folder_.string() + "/"; }
    std::string OtherCaFolder() const { return (folder_ / "other-ca").string() + "/"; }

    // The name its certificate holds besides 127.0.0.1, for a test's own lookup to give that address,
    // and the host by that name.
    static constexpr const char* kName = "scores.glimo.test";
    std::string NamedHost() const { return std::string(kName) + ":" + std::to_string(port_); }

    // The client's settings for this peer: host, "/wqs/", "glimo" and the peer's CA.
    void Install() const
    {
        LOGGER_HOST = Host();
        LOGGER_PATH = "/wqs/";
        LOGGER_APPNAME = "glimo";
        CERT_PATH = CaFolder();
    }

    // Silent: every later request is read and never answered, as by a server that hangs; false
    // answers again. Takes effect before it returns.
    void Silence(bool silent) const
    {
        if (silent)
            std::ofstream(folder_ / "silent") << "silent\n";
        else
            std::filesystem::remove(folder_ / "silent");
    }

    // Every request so far, in the order received.
    std::vector<TPeerRequest> Requests() const
    {
        std::vector<TPeerRequest> out;
        std::ifstream log(folder_ / "requests.log");
        std::string scheme, method, path, hex;
        while (log >> scheme >> method >> path >> hex) out.push_back({scheme, method, path, FromHex(hex)});
        return out;
    }
    std::vector<std::string> Bodies() const
    {
        std::vector<std::string> out;
        for (const TPeerRequest& r : Requests()) out.push_back(r.Body);
        return out;
    }

private:
    static std::filesystem::path MakeFolder()
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/glimo-peer-XXXXXX";
        if (!mkdtemp(pattern.data())) throw std::runtime_error("score peer: no temporary folder");
        return pattern;
    }

    static std::string Json(const std::string& s)
    {
        static constexpr char kHex[] = "0123456789abcdef";
        std::string out = "\"";
        for (unsigned char c : s) {
            if (c == '"' || c == '\\') {
                out += '\\';
                out += static_cast<char>(c);
            } else if (c < 0x20 || c >= 0x7f) {
                out += "\\u00";
                out += kHex[c >> 4];
                out += kHex[c & 15];
            } else {
                out += static_cast<char>(c);
            }
        }
        return out + "\"";
    }

    static std::string Script(const std::vector<TPeerReply>& replies, const std::optional<TPeerServer>& server)
    {
        std::ostringstream js;
        js << "{\"replies\": [";
        for (size_t i = 0; i < replies.size(); ++i) {
            const TPeerReply& r = replies[i];
            js << (i ? ", " : "") << "{\"status\": " << r.Status << ", \"body\": " << Json(r.Body)
               << ", \"size\": " << r.Size << ", \"delay\": " << r.DelayMs / 1000.0
               << ", \"silent\": " << (r.Silent ? "true" : "false");
            if (!r.Function.empty()) js << ", \"function\": " << Json(r.Function);
            if (!r.Scheme.empty()) js << ", \"scheme\": " << Json(r.Scheme);
            if (r.Times > 0) js << ", \"times\": " << r.Times;
            js << ", \"headers\": [";
            for (size_t h = 0; h < r.Headers.size(); ++h)
                js << (h ? ", " : "") << "[" << Json(r.Headers[h].first) << ", " << Json(r.Headers[h].second) << "]";
            js << "]}";
        }
        js << "]";
        if (server) {
            js << ", \"server\": {\"key\": " << Json(server->Key) << ", \"id\": " << Json(server->Id)
               << ", \"secret\": " << Json(server->Secret) << ", \"table\": [";
            for (size_t i = 0; i < server->Table.size(); ++i)
                js << (i ? ", " : "") << "[" << Json(server->Table[i][0]) << ", " << Json(server->Table[i][1]) << "]";
            js << "]}";
        }
        js << "}";
        return js.str();
    }

    static std::string FromHex(const std::string& hex)
    {
        std::string out;
        if (hex == "-") return out;
        for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
        return out;
    }

    void Spawn()
    {
        int in[2], out[2];
        if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("score peer: no pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        const std::string folder = folder_.string(), script = (folder_ / "script.json").string();
        std::vector<char*> argv = {const_cast<char*>(GLIMO_PYTHON), const_cast<char*>(GLIMO_SCORE_PEER),
                                   const_cast<char*>(folder.c_str()), const_cast<char*>(script.c_str()), nullptr};
        const int rc = posix_spawn(&pid_, GLIMO_PYTHON, &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        close(out[1]);
        stdin_ = in[1];
        if (rc != 0) {
            close(out[0]);
            pid_ = 0;
            throw std::runtime_error("score peer: cannot start " GLIMO_PYTHON);
        }
        const std::string line = ReadLine(out[0]);
        close(out[0]);
        if (std::sscanf(line.c_str(), "ready %d %d", &port_, &plainPort_) != 2) {
            Stop();
            throw std::runtime_error("score peer: did not start (" + line + ")");
        }
    }

    // The peer's first line, or "" when it ends or says nothing for 30 s.
    static std::string ReadLine(int fd)
    {
        std::string line;
        char c;
        pollfd p{fd, POLLIN, 0};
        while (poll(&p, 1, 30000) == 1 && read(fd, &c, 1) == 1 && c != '\n') line.push_back(c);
        return line;
    }

    void Stop()
    {
        if (stdin_ >= 0) close(stdin_);  // the peer ends when its input closes
        stdin_ = -1;
        if (pid_ > 0) {
            int status = 0;
            bool ended = false;
            for (int i = 0; i < 500 && !ended; ++i) {
                ended = waitpid(pid_, &status, WNOHANG) == pid_;
                if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            if (!ended) {
                kill(pid_, SIGKILL);
                waitpid(pid_, &status, 0);
            }
            pid_ = 0;
        }
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    std::filesystem::path folder_;
    pid_t pid_ = 0;
    int stdin_ = -1;
    int32_t port_ = 0, plainPort_ = 0;
};

}  // namespace testing_support
