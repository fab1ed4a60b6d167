// The HTTPS score client against a stand-in server on loopback (tests/support/score_peer.py): the
// exact request bodies and keys, the tries and their waits, names never sent, and the faults: no
// server, refused certificates, redirects, error pages, long replies, silence, a signal mid-wait.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/platform/clock.h"
#include "engine/platform/signals.h"
#include "game/frontend/highscore/score_client.h"
#include "game/frontend/highscore/score_table.h"
#include "game/frontend/highscore/score_transport.h"
#include "support/asset_files.h"
#include "support/child_run.h"
#include "support/score_peer.h"

namespace {

using testing_support::Reply;
using testing_support::TPeerServer;
using testing_support::TScorePeer;

const std::string kKey = "0123456789abcdef0123456789abcdef01234567";
const std::string kSecret = "Ab3dE5gH7jK";
const std::string kHandShake = "key=" + kKey + "&id=4711";

std::vector<int32_t> g_waits;
void RecordWait(int32_t ms) { g_waits.push_back(ms); }

const std::vector<int32_t> kThreeWaits = {10, 20, 30};

class ScoreClient : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitScoreClient();
        g_waits.clear();
        platform::SetDelayHandler(&RecordWait);
        LOGGER_APPPASS = kSecret;
        LOGGER_KEY = "previous-key";
        LOGGER_ID = "previous";
    }
    void TearDown() override
    {
        platform::SetDelayHandler(nullptr);
        SetHostLookup(nullptr);
    }

    void ExpectPreviousSession()
    {
        EXPECT_EQ(LOGGER_KEY, "previous-key");
        EXPECT_EQ(LOGGER_ID, "previous");
    }
};

TEST_F(ScoreClient, RequestsCarryTheExactBodiesAndKeys)
{
    TScorePeer peer({Reply(kHandShake).For("handshake"), Reply("ok").For("endGame"), Reply("ok").For("saveHighscore")});
    peer.Install();
    ASSERT_EQ(HandShake(), 1);
    EXPECT_EQ(LOGGER_KEY, kKey);
    EXPECT_EQ(LOGGER_ID, "4711");
    EXPECT_EQ(SaveScore(12345, (2 - 1) * 5 + 2), 1);  // world 2, level 2
    EXPECT_EQ(SaveName("glimo.fan-1", 1), 1);
    EXPECT_TRUE(g_waits.empty());

    const auto requests = peer.Requests();
    ASSERT_EQ(requests.size(), 3u);
    for (const auto& r : requests) {
        EXPECT_EQ(r.Scheme, "https");
        EXPECT_EQ(r.Method, "POST");
        EXPECT_EQ(r.Path, "/wqs/");
    }
    EXPECT_EQ(requests[0].Body, "function=handshake&game=glimo");
    EXPECT_EQ(requests[1].Body,
              "function=endGame&id=4711&score=12345&level=7&key=eab9f6ca64349b79ca3d0d04dcdc4bda6050d8c6");
    EXPECT_EQ(requests[2].Body,
              "function=saveHighscore&id=4711&name=glimo.fan-1&key=4c6eee3548af2786f0cfe73ed84a2238d0891f17");
}

TEST_F(ScoreClient, ThreeTriesWaitTenTwentyThirty)
{
    TScorePeer peer({Reply("busy, try later")});
    peer.Install();

    EXPECT_EQ(HandShake(), 0);
    ExpectPreviousSession();
    EXPECT_EQ(g_waits, kThreeWaits);
    EXPECT_EQ(peer.Requests().size(), 3u);

    g_waits.clear();
    EXPECT_TRUE(GetHighScore().empty());  // an empty list costs three requests too
    EXPECT_EQ(g_waits, kThreeWaits);

    g_waits.clear();
    LOGGER_ID = "4711";
    EXPECT_EQ(SaveScoreTries(500, 3), 0);
    EXPECT_EQ(g_waits, kThreeWaits);
    const auto bodies = peer.Bodies();
    ASSERT_EQ(bodies.size(), 9u);
    EXPECT_EQ(bodies[3], "function=getHighscore&game=glimo");
    EXPECT_EQ(bodies[6].rfind("function=endGame&id=4711&score=500&level=3&key=", 0), 0u);
}

TEST_F(ScoreClient, ATryThatSucceedsEndsTheTries)
{
    TScorePeer peer({Reply("not yet").For("handshake").Only(1), Reply(kHandShake).For("handshake"),
                     Reply("no").For("saveHighscore").Only(2), Reply("ok").For("saveHighscore")});
    peer.Install();
    EXPECT_EQ(HandShake(), 1);
    EXPECT_EQ(g_waits, std::vector<int32_t>{10});
    g_waits.clear();
    EXPECT_EQ(SaveNameTries("ann"), 1);
    EXPECT_EQ(g_waits, (std::vector<int32_t>{10, 20}));
    EXPECT_EQ(peer.Requests().size(), 5u);
}

TEST_F(ScoreClient, ABadSessionIdIsRefusedAndTheOldSessionKept)
{
    TScorePeer peer({Reply("key=" + kKey + "&id=47;rm")});
    peer.Install();
    EXPECT_EQ(HandShake(), 0);
    ExpectPreviousSession();
    EXPECT_EQ(peer.Requests().size(), 1u);  // the reply held "key=": no further try
}

TEST_F(ScoreClient, AnIdEndingInALineBreakIsStoredAndSentWithoutIt)
{
    for (const char* end : {"\n", "\r\n"}) {
        SCOPED_TRACE(testing::PrintToString(end));
        // The handshake ends in a line break; the playing server then checks each submission's id
        // and request key against its own id "4711".
        TScorePeer peer({Reply(kHandShake + end).For("handshake")}, TPeerServer{kKey, "4711", kSecret, {}});
        peer.Install();
        ASSERT_EQ(HandShake(), 1);
        EXPECT_EQ(LOGGER_ID, "4711");
        EXPECT_EQ(LOGGER_KEY, kKey);
        EXPECT_EQ(SaveEntry(12345, 7, "glimo.fan-1"), 1);
        const auto bodies = peer.Bodies();
        ASSERT_EQ(bodies.size(), 3u);
        EXPECT_EQ(bodies[1],
                  "function=endGame&id=4711&score=12345&level=7&key=eab9f6ca64349b79ca3d0d04dcdc4bda6050d8c6");
        EXPECT_EQ(bodies[2],
                  "function=saveHighscore&id=4711&name=glimo.fan-1&key=4c6eee3548af2786f0cfe73ed84a2238d0891f17");
    }
}

TEST_F(ScoreClient, ListRowsComeFromTheWireByteForByte)
{
    const char raw[] = "<name>ann</name><score>120</score>\r\n<name>b\xf6\0b</name><score>90</score>";
    const std::string reply(raw, sizeof raw - 1);
    TScorePeer peer({Reply(reply)});
    peer.Install();
    const THighScoreList rows = GetHighScore();
    EXPECT_EQ(rows, (THighScoreList{{"ann", "120"}, {std::string("b\xf6\0b", 4), "90"}}));
    EXPECT_EQ(peer.Requests().size(), 1u);
}

TEST_F(ScoreClient, RefusedNamesSendNothing)
{
    TScorePeer peer({Reply("ok")});
    peer.Install();
    LOGGER_ID = "4711";
    for (const std::string& name : std::vector<std::string>{"", "Ann", "two words", std::string(21, 'a'), "a&id=1"}) {
        EXPECT_EQ(SaveName(name, 1), 0) << name;
        EXPECT_EQ(SaveEntry(100, 1, name), 0) << name;
    }
    EXPECT_EQ(SaveNameTries("Ann"), 0);
    EXPECT_TRUE(peer.Requests().empty());

    // Unchecked, a name still cannot add a field: its bytes are percent-encoded.
    EXPECT_EQ(SaveName("Ann Lee&id=1", 0), 1);
    const auto bodies = peer.Bodies();
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0].rfind("function=saveHighscore&id=4711&name=Ann%20Lee%26id%3D1&key=", 0), 0u);
}

TEST_F(ScoreClient, NoServerFailsAfterThreeTries)
{
    // A port nobody listens on: bind one, note it, let it go.
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    ASSERT_EQ(bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    close(s);

    TScorePeer peer;  // only for its CA file
    peer.Install();
    LOGGER_HOST = "127.0.0.1:" + std::to_string(ntohs(a.sin_port));
    EXPECT_EQ(HandShake(), 0);
    ExpectPreviousSession();
    EXPECT_EQ(g_waits, kThreeWaits);
    // A refused connection fails fast: it does not make the server unreachable.
    EXPECT_TRUE(GetHighScore().empty());
    EXPECT_EQ(g_waits, (std::vector<int32_t>{10, 20, 30, 10, 20, 30}));
}

TEST_F(ScoreClient, RefusedCertificatesAndMissingSettingsMakeNoRequest)
{
    TScorePeer peer({Reply(kHandShake)});
    struct Case {
        const char* what;
        std::string host, certPath;
        bool tries;  // false: offline at once, no tries and no waits
    } cases[] = {
        {"a CA that did not sign the peer", peer.Host(), peer.OtherCaFolder(), true},
        {"a host name the certificate does not name", "localhost:" + std::to_string(peer.Port()), peer.CaFolder(), true},
        {"no cert.pem in the resources folder", peer.Host(), peer.CaFolder() + "other-ca/missing/", false},
        {"cert.pem that is a folder", peer.Host(), peer.CaFolder() + "folder-case/", false},
        {"no host configured", "", peer.CaFolder(), false},
        {"no resources folder configured", peer.Host(), "", false},
    };
    std::filesystem::create_directories(peer.CaFolder() + "folder-case/cert.pem");
    for (const Case& c : cases) {
        peer.Install();
        LOGGER_HOST = c.host;
        CERT_PATH = c.certPath;
        g_waits.clear();
        EXPECT_EQ(HandShake(), 0) << c.what;
        EXPECT_EQ(g_waits, c.tries ? kThreeWaits : std::vector<int32_t>{}) << c.what;
        EXPECT_TRUE(peer.Requests().empty()) << c.what;
    }
    ExpectPreviousSession();
    peer.Install();  // the same peer with its own CA answers
    EXPECT_EQ(HandShake(), 1);
}

TEST_F(ScoreClient, RedirectsOnlyToHttpsAndAtMostThree)
{
    {
        TScorePeer peer({Reply(kHandShake).Over("http"),  // what a followed plain redirect would get
                         Reply().WithStatus(302).WithHeader("Location", "http://127.0.0.1:{plainport}/wqs/")});
        peer.Install();
        EXPECT_EQ(HandShake(), 0);
        for (const auto& r : peer.Requests()) EXPECT_EQ(r.Scheme, "https");
        EXPECT_EQ(peer.Requests().size(), 3u);
    }
    {
        TScorePeer peer({Reply().WithStatus(307).WithHeader("Location", "https://127.0.0.1:{port}/wqs/")});
        peer.Install();
        EXPECT_EQ(HandShake(), 0);
        EXPECT_EQ(peer.Requests().size(), 3u * 4u);  // each try: the request and three redirects
    }
    {
        TScorePeer peer({Reply().Only(1).WithStatus(307).WithHeader("Location", "https://127.0.0.1:{port}/moved/"),
                         Reply(kHandShake)});
        peer.Install();
        EXPECT_EQ(HandShake(), 1);
        const auto requests = peer.Requests();
        ASSERT_EQ(requests.size(), 2u);
        EXPECT_EQ(requests[1].Path, "/moved/");
        EXPECT_EQ(requests[1].Body, "function=handshake&game=glimo");  // 307 keeps the POST
    }
}

TEST_F(ScoreClient, OnlyA2xxReplyCounts)
{
    TScorePeer peer({Reply("<html>error: token not ok</html>").For("endGame").Only(1).WithStatus(500),
                     Reply("ok").For("endGame").Only(1).WithStatus(404),
                     Reply("ok").For("endGame").Only(1).WithStatus(302),  // no Location
                     Reply("ok").For("endGame").Only(1).WithStatus(201),
                     Reply(kHandShake).For("handshake").WithStatus(503)});
    peer.Install();
    LOGGER_ID = "4711";
    for (const char* status : {"500", "404", "302"}) EXPECT_EQ(SaveScore(10, 1), 0) << status;
    EXPECT_EQ(SaveScore(10, 1), 1);  // 201
    EXPECT_EQ(HandShake(), 0);
    EXPECT_EQ(LOGGER_KEY, "previous-key");
}

TEST_F(ScoreClient, RepliesPast64KiBAreRefused)
{
    const std::string row = "<name>a</name><score>1</score>";
    for (const size_t size : {size_t{64 * 1024}, size_t{64 * 1024 + 1}, size_t{10 * 1024 * 1024}}) {
        TScorePeer peer({Reply(row).RepeatedTo(size)});
        peer.Install();
        const THighScoreList rows = GetHighScore();
        if (size == 64 * 1024)
            EXPECT_EQ(rows.size(), 64 * 1024 / row.size());
        else
            EXPECT_TRUE(rows.empty()) << size;
    }
}

int64_t MsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}

TEST_F(ScoreClient, ASilentServerHoldsOneOperationAtMostTenSecondsAndLaterCallsFailAtOnce)
{
    TScorePeer peer({Reply(kHandShake).For("handshake")});
    peer.Install();
    peer.Silence(true);
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(HandShake(), 0);
    // The first try waits out the whole budget, so no other try starts.
    EXPECT_EQ(peer.Requests().size(), 1u);
    EXPECT_LT(MsSince(start), 15000);  // three tries of their own would take 30 s
    ExpectPreviousSession();

    // Unreachable now: every call fails without a request or a wait.
    g_waits.clear();
    start = std::chrono::steady_clock::now();
    EXPECT_EQ(HandShake(), 0);
    EXPECT_TRUE(GetHighScore().empty());
    EXPECT_EQ(SaveScore(10, 1), 0);
    EXPECT_EQ(SaveName("ann", 1), 0);
    EXPECT_EQ(SaveScoreTries(10, 1), 0);
    EXPECT_EQ(SaveNameTries("ann"), 0);
    EXPECT_EQ(SaveEntry(10, 1, "ann"), 0);
    EXPECT_LT(MsSince(start), 5000);  // each waiting out a budget would take 70 s
    EXPECT_TRUE(g_waits.empty());
    EXPECT_EQ(peer.Requests().size(), 1u);

    // Until it is asked again: then a request goes out, and the server, back, opens a session.
    peer.Silence(false);
    EXPECT_EQ(HandShake(), 0);
    AskScoreServerAgain();
    EXPECT_EQ(HandShake(), 1);
    EXPECT_EQ(peer.Requests().size(), 2u);
    EXPECT_EQ(LOGGER_KEY, kKey);
}

// The names looked up, for tests that install a lookup of their own.
std::vector<std::string> g_lookups;

std::string LookUpAsLocalhost(const std::string& name)
{
    g_lookups.push_back(name);
    return LookUpHost("localhost");
}

TEST_F(ScoreClient, ANamedHostIsReachedAtTheAddressesItsLookupGives)
{
    // Only our lookup knows the name: the request reaches the peer through the system's answer
    // for localhost, on the port the host names.
    TScorePeer peer({Reply(kHandShake)});
    peer.Install();
    g_lookups.clear();
    SetHostLookup(&LookUpAsLocalhost);
    LOGGER_HOST = peer.NamedHost();
    EXPECT_EQ(HandShake(), 1);
    EXPECT_EQ(g_lookups, std::vector<std::string>{TScorePeer::kName});
    EXPECT_EQ(peer.Requests().size(), 1u);
}

std::atomic<int32_t> g_lookupsBegun = 0;

// A name server that never answers; the thread it holds ends with the test's process.
std::string LookUpForever(const std::string&)
{
    ++g_lookupsBegun;
    std::this_thread::sleep_for(std::chrono::seconds(60));
    return "";
}

TEST_F(ScoreClient, ALookupThatNeverAnswersCostsItsConnectTimeAndMarksTheServer)
{
    TScorePeer peer({Reply(kHandShake)});
    peer.Install();
    SetHostLookup(&LookUpForever);
    LOGGER_HOST = peer.NamedHost();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(HandShake(), 0);
    // 5 s to look up and connect, not the budget's 10 s, nor the lookup's own 60 s.
    EXPECT_LT(MsSince(start), 9000);
    EXPECT_TRUE(GetHighScore().empty());
    EXPECT_EQ(g_lookupsBegun, 1);
    EXPECT_TRUE(peer.Requests().empty());
}

// Runs `request` on this thread with SIGTERM blocked, as a program may: the signal comes on another
// thread once `waiting` holds and `settle` has passed, and never wakes the request's wait, so only
// reading the flag often ends it. The ms from the signal to the request's end.
int64_t MsFromSignalToEnd(const std::function<bool()>& waiting, std::chrono::milliseconds settle,
                          const std::function<void()>& request)
{
    using Clock = std::chrono::steady_clock;
    sigset_t termination;
    sigemptyset(&termination);
    sigaddset(&termination, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &termination, nullptr);
    Clock::time_point sent{};
    std::thread signaller([&] {
        pthread_sigmask(SIG_UNBLOCK, &termination, nullptr);
        for (int i = 0; i < 3000 && !waiting(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::this_thread::sleep_for(settle);
        sent = Clock::now();
        kill(getpid(), SIGTERM);
    });
    request();
    const Clock::time_point end = Clock::now();
    signaller.join();
    return std::chrono::duration_cast<std::chrono::milliseconds>(end - sent).count();
}

class ScoreClientSignal : public ScoreClient, public ::testing::WithParamInterface<bool> {};  // true: the lookup hangs

TEST_P(ScoreClientSignal, TakenOnAnotherThreadAbandonsTheRequestAtOnce)
{
    const bool lookupHangs = GetParam();
    platform::InstallTerminationSignals();
    TScorePeer peer({Reply().Silently()});
    peer.Install();
    if (lookupHangs) {
        SetHostLookup(&LookUpForever);
        LOGGER_HOST = peer.NamedHost();
    }
    const auto waits = [&] { return lookupHangs ? g_lookupsBegun > 0 : !peer.Requests().empty(); };
    // Past the transfer's first idle turn, curl's next one is most of a second away.
    const auto settle = std::chrono::milliseconds(lookupHangs ? 0 : 300);
    int32_t handShake = -1;
    const int64_t took = MsFromSignalToEnd(waits, settle, [&] { handShake = HandShake(); });
    EXPECT_EQ(handShake, 0);
    EXPECT_EQ(peer.Requests().size(), lookupHangs ? 0u : 1u);
    // Unread, the flag would wait for the lookup's 5 s to connect, or about a second of the transfer.
    EXPECT_LT(took, 500) << "the request ended " << took << " ms after the signal";
}

INSTANTIATE_TEST_SUITE_P(Waits, ScoreClientSignal, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
    return info.param ? std::string("ForTheLookup") : std::string("ForTheServer");
});

// The lookup files of a namespace of the test's own: hosts and DNS alone, no name in hosts but
// localhost (which the peer's start asks for), and one name server, on loopback, whose silence
// makes a lookup give up only after 30 s.
const std::vector<std::pair<std::string, std::string>> kLookupFiles = {
    {"resolv.conf", "nameserver 127.0.0.1\noptions timeout:30 attempts:1\n"},
    {"hosts", "127.0.0.1 localhost\n"},
    {"nsswitch.conf", "passwd: files\ngroup: files\nhosts: files dns\n"},
};

// The step the system refused, and why; errno is read before anything can change it.
std::string Refused(const char* step)
{
    const int error = errno;
    return std::string(step) + ": " + std::strerror(error);
}

bool WriteWhole(const char* path, const std::string& text)
{
    const int fd = open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    close(fd);
    return written;
}

// A new network namespace starts with its loopback down.
bool LoopbackUp()
{
    const int s = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (s < 0) return false;
    ifreq lo{};
    std::strncpy(lo.ifr_name, "lo", IFNAMSIZ - 1);
    bool up = ioctl(s, SIOCGIFFLAGS, &lo) == 0;
    lo.ifr_flags |= IFF_UP;
    up = up && ioctl(s, SIOCSIFFLAGS, &lo) == 0;
    close(s);
    return up;
}

// Puts this process, which must have one thread, in mount and network namespaces of its own, inside
// a user namespace of its own so that a normal user may make them: its loopback up and its lookups
// read from `folder`'s kLookupFiles. "" or the step refused.
std::string EnterOwnNetwork(const std::string& folder)
{
    const std::string uidMap = std::to_string(geteuid()) + " " + std::to_string(geteuid()) + " 1";
    const std::string gidMap = std::to_string(getegid()) + " " + std::to_string(getegid()) + " 1";
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS | CLONE_NEWNET) != 0) return Refused("unshare");
    if (!WriteWhole("/proc/self/uid_map", uidMap) || !WriteWhole("/proc/self/setgroups", "deny") ||
        !WriteWhole("/proc/self/gid_map", gidMap))
        return Refused("mapping the user");
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return Refused("making the mounts private");
    for (const auto& [name, text] : kLookupFiles) {
        const std::string source = folder + "/" + name, target = "/etc/" + name;
        if (mount(source.c_str(), target.c_str(), nullptr, MS_BIND, nullptr) != 0) return Refused("binding over /etc");
    }
    if (!LoopbackUp()) return Refused("bringing loopback up");
    return "";
}

// A name server on 127.0.0.1:53 that never reads its queries: they get neither an answer nor a
// refusal, so a lookup waits out its time-out. -1 when the port cannot be had.
int SilentNameServer()
{
    const int s = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(53);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (s >= 0 && bind(s, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return s;
    if (s >= 0) close(s);
    return -1;
}

bool Queried(int nameServer)
{
    pollfd query{nameServer, POLLIN, 0};
    return poll(&query, 1, 0) == 1;
}

// In a child: a request redirected to a name that only the silent name server could answer, and a
// signal once that lookup waits. "refused STEP: WHY", or "queried 0|1 handshake H took MS".
std::string SignalDuringARedirectsLookup(const std::string& folder)
{
    const std::string refused = EnterOwnNetwork(folder);
    if (!refused.empty()) return "refused " + refused;
    const int nameServer = SilentNameServer();
    if (nameServer < 0) return "refused " + Refused("a name server on 127.0.0.1:53");
    platform::InstallTerminationSignals();
    TScorePeer peer({Reply().WithStatus(307).WithHeader("Location", "https://never.answered.test:{port}/wqs/")});
    peer.Install();
    int32_t handShake = -1;
    const int64_t took = MsFromSignalToEnd([&] { return Queried(nameServer); }, {}, [&] { handShake = HandShake(); });
    const bool queried = Queried(nameServer);
    close(nameServer);
    return "queried " + std::to_string(queried) + " handshake " + std::to_string(handShake) + " took " +
           std::to_string(took);
}

// A redirect to another host goes through curl's own lookup, not ours: ending the request must not
// wait for that lookup to give up.
TEST_F(ScoreClient, ASignalDoesNotWaitForTheLookupOfARedirect)
{
    testing_support::TempDir folder;
    for (const auto& [name, text] : kLookupFiles) folder.Write(name, text);
    // A child has one thread, as a new user namespace needs, and its namespaces end with it.
    const std::string report =
        testing_support::RecordInChild([&] { return SignalDuringARedirectsLookup(folder.Path()); });
    if (report.starts_with("refused ")) GTEST_SKIP() << "namespaces are not allowed here: " << report.substr(8);
    int queried = 0, handShake = -1;
    long long took = -1;
    ASSERT_EQ(std::sscanf(report.c_str(), "queried %d handshake %d took %lld", &queried, &handShake, &took), 3)
        << report;
    EXPECT_EQ(queried, 1) << "the redirect's lookup never reached the name server";
    EXPECT_EQ(handShake, 0);
    // Waiting for the lookup to give up would take its 30 s.
    EXPECT_LT(took, 4000) << "the request ended " << took << " ms after the signal";
}

// A server that answers, but late: the tries after it begin with less than their connect time and
// time out; that says nothing of the server, which the next call still asks.
TEST_F(ScoreClient, ATryLeftTheEndOfABudgetDoesNotMarkTheServer)
{
    TScorePeer peer({Reply("ok").For("endGame").After(6000), Reply("ok").For("saveHighscore").Only(1).After(8000),
                     Reply("ok").For("saveHighscore")});
    peer.Install();
    LOGGER_ID = "4711";
    EXPECT_EQ(SaveEntry(10, 1, "ann"), 0);  // the name's first try has about 4 s
    EXPECT_EQ(SaveName("ann", 1), 1);
    EXPECT_EQ(peer.Requests().size(), 3u);
}

TEST_F(ScoreClient, AScoreAndANameReachAPlayingServerAndComeBackInTheList)
{
    // ctest runs each test in a process of its own, so the debug log can be switched on here.
    setenv("GLIMO_DEBUG", "1", 1);
    THighScoreList table;
    for (int i = 0; i < 10; ++i) table.push_back({"p" + std::to_string(i), std::to_string(20000 - 1000 * i)});
    TScorePeer peer(std::vector<testing_support::TPeerReply>{}, TPeerServer{kKey, "4711", kSecret, table});
    peer.Install();
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();

    ASSERT_EQ(HandShake(), 1);
    EXPECT_EQ(SaveEntry(12345, 7, "glimo.fan"), 1);
    TScoreTable scores;
    scores.Refill(GetHighScore());
    LOGGER_APPPASS = "Wr0ngSecret";
    EXPECT_EQ(SaveScore(99999, 30), 0);  // the server checks the request key

    const std::string out = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    ASSERT_EQ(scores.Count, 10);
    EXPECT_EQ(scores.List[8]->Name(), "glimo.fan");
    EXPECT_EQ(scores.List[8]->Score(), 12345);
    EXPECT_EQ(scores.List[9]->Name(), "p8");
    EXPECT_NE(out.find("HandShake: ID = 4711"), std::string::npos) << out;
    for (const std::string& secret : std::vector<std::string>{kSecret, "Wr0ngSecret", kKey, peer.Host(), "127.0.0.1"})
        EXPECT_EQ(out.find(secret), std::string::npos) << secret;
    for (const std::string& body : peer.Bodies()) EXPECT_EQ(body.find(kSecret), std::string::npos);
}

}  // namespace
