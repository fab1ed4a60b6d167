// A score server that hangs, against the game's own HTTPS client: the window stands still once,
// for the budget, when the server first leaves a request unanswered; after that no call waits
// and none reaches the server until the next game's START asks it once more.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "frontend/menu_script.h"
#include "game/base/globals.h"
#include "game/frontend/highscore/score_client.h"
#include "game/frontend/menus/main_menu.h"
#include "game/play/player.h"
#include "game/play/player_score.h"
#include "harness/game_script.h"
#include "support/harness.h"
#include "support/score_peer.h"

namespace {

using testing_support::ClickField;
using testing_support::TitleOpen;

constexpr const char* kPeerKey = "0123456789abcdef0123456789abcdef01234567";
constexpr const char* kPeerId = "4711";

// Passes every call on to the game's HTTPS client and notes it with the scenario's phase and how
// long the window stood still for it: "end 1: SaveScore 10 s".
class TTimedServer final : public TScoreServer {
public:
    std::string phase = "launcher";
    std::vector<std::string> calls;

    int32_t HandShake() override { return Timed("HandShake", [] { return HttpsScoreServer().HandShake(); }); }
    THighScoreList GetHighScore() override
    {
        return Timed("GetHighScore", [] { return HttpsScoreServer().GetHighScore(); });
    }
    int32_t SaveScore(int32_t score, int32_t level) override
    {
        return Timed("SaveScore", [&] { return HttpsScoreServer().SaveScore(score, level); });
    }
    int32_t SaveName(const std::string& name, int32_t validate) override
    {
        return Timed("SaveName", [&] { return HttpsScoreServer().SaveName(name, validate); });
    }

private:
    template <typename Call>
    auto Timed(const char* name, Call call) -> decltype(call())
    {
        const auto start = std::chrono::steady_clock::now();
        auto answer = call();
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
        // Wide of both on a busy machine: a call either waits out a budget or does not wait for one.
        const std::string stood = ms < 5000 ? "at once" : ms >= 9000 && ms < 15000 ? "10 s" : std::to_string(ms) + " ms";
        calls.push_back(phase + ": " + name + " " + stood);
        return answer;
    }
};

TEST(SilentServer, HoldsTheWindowOnceAGameAndTheNextStartAsksAgain)
{
    harness::TRunOptions options;
    options.frameMs = 20;
    options.maxFrames = 8000;
    options.startGames = false;
    options.present = false;
    testing_support::TScorePeer peer({}, testing_support::TPeerServer{kPeerKey, kPeerId, options.secret, {{"ANNA", "15000"}}});
    options.scoreHost = peer.Host();
    options.caFolder = peer.CaFolder();
    // With a real host and no golden trace the harness leaves the client's seam to the test.
    TTimedServer timed;
    SetScoreServer(&timed);

    // The title screens on which START is clicked: the second one is left idle, so its pass ends
    // and the intro comes back before the third.
    constexpr int32_t kStartOnTitle[] = {1, 3, 4};
    int32_t titles = 0, games = 0, ended = 0;
    bool named = false;
    const harness::TRunResult run = harness::Run(
        [&](harness::TFrameInput& in) {
            if (in.Step() == "MAIN MENU" && in.FramesInStep() == 1) ++titles;
            if (titles == 2 && in.Step() == "MAIN MENU") timed.phase = "idle";
            if (TitleOpen(in) && games < 3 && titles == kStartOnTitle[games]) {
                if (games == 2) peer.Silence(false);
                if (ClickField(in, *GlimoMenu, "START")) timed.phase = "start " + std::to_string(++games);
            }
            if (game_script::InPlay(in) && games == 3) in.Terminate();
            if (game_script::InPlay(in) && ended < games && games < 3) {
                // The first game's score makes the top ten; the server hangs before its end.
                if (games == 1) peer.Silence(true);
                Player1->Score->AddScore(games == 1 ? 10000 : 100);
                game_script::KillHero(500);
                timed.phase = "end " + std::to_string(++ended);
            }
            game_script::EnterNameOnce(in, "Dora", named);
        },
        options);
    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(run.timedOut);
    ASSERT_EQ(games, 3);

    EXPECT_EQ(timed.calls, (std::vector<std::string>{
                               "launcher: GetHighScore at once",
                               "start 1: HandShake at once",
                               // The hang: the score's first try waits out the budget; the name
                               // typed and the table after the game fail at once.
                               "end 1: SaveScore 10 s",
                               "end 1: GetHighScore at once",
                               "idle: GetHighScore at once",
                               // START asks once more and waits once; the game's end does not.
                               "start 2: HandShake 10 s",
                               "end 2: HandShake at once",
                               "end 2: GetHighScore at once",
                               // The server answers again, and the next START finds it.
                               "start 3: HandShake at once",
                           }));
    std::vector<std::string> functions;
    for (const std::string& body : peer.Bodies()) functions.push_back(body.substr(0, body.find('&')));
    EXPECT_EQ(functions, (std::vector<std::string>{"function=getHighscore", "function=handshake", "function=endGame",
                                                   "function=handshake", "function=handshake"}));
    EXPECT_TRUE(named);
    EXPECT_EQ(ONLINE2, 1);
    EXPECT_EQ(LOGGER_ID, kPeerId);
}

}  // namespace
