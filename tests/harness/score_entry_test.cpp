// A whole game against the test score peer (the game's own HTTPS client, request keys checked):
// it ends in the top ten, the name is typed, the score and the name reach the peer, and the
// title screen's table shows the new row.
#include <gtest/gtest.h>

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

TEST(ScoreEntry, AGameInTheTopTenSendsScoreAndNameAndTheTitleTableShowsTheRow)
{
    harness::TRunOptions options;
    options.frameMs = 20;
    options.maxFrames = 4000;
    options.startGames = false;
    testing_support::TScorePeer peer({}, testing_support::TPeerServer{
                                             kPeerKey, kPeerId, options.secret, {{"ANNA", "15000"}, {"BEN", "12000"}, {"CARL", "9000"}}});
    options.scoreHost = peer.Host();
    options.caFolder = peer.CaFolder();

    int32_t titles = 0;
    bool scored = false, named = false;
    std::vector<std::string> rows;
    testing_support::TScenario title;
    title.Then([](harness::TFrameInput& in) { return ClickField(in, *GlimoMenu, "HIGHSCORE"); })
        .Wait(2500)
        .Do([&](harness::TFrameInput& in) {
            rows = game_script::TitleRows();
            in.Terminate();
        });
    const harness::TRunResult run = harness::Run(
        [&](harness::TFrameInput& in) {
            if (in.Step() == "MAIN MENU" && in.FramesInStep() == 1) ++titles;
            if (TitleOpen(in)) {
                if (titles == 1) ClickField(in, *GlimoMenu, "START");
                else title(in);
            }
            if (game_script::InPlay(in) && !scored) {
                Player1->Score->AddScore(10000);
                game_script::KillHero(500);
                scored = true;
            }
            game_script::EnterNameOnce(in, "Dora", named);
        },
        options);
    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(run.timedOut);
    ASSERT_TRUE(title.Done());

    // The score with its level, then the name lower-cased, each signed with the session's key.
    std::vector<std::string> saves;
    for (const std::string& body : peer.Bodies())
        if (body.find("function=endGame") == 0 || body.find("function=saveHighscore") == 0) saves.push_back(body);
    const std::string secret = options.secret;
    EXPECT_EQ(saves, (std::vector<std::string>{
                         "function=endGame&id=4711&score=10000&level=1&key=" + SHA1(std::string("10000") + kPeerKey + secret),
                         "function=saveHighscore&id=4711&name=dora&key=" + SHA1(kPeerId + std::string(kPeerKey) + secret)}));
    // The peer took both (its table has the row) and the title screen shows it in its place.
    EXPECT_EQ(rows, (std::vector<std::string>{"ANNA 15000", "BEN 12000", "DORA 10000", "CARL 9000"}));
    EXPECT_EQ(FavoriteUsername, "DORA");
}

}  // namespace
