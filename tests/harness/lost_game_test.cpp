// A game lost in world 1 as a player loses it: in through the launcher, the intro and the title
// screen, the first levels shot at, then the hero walks into the bubbles, losing lives, until the
// level's clock runs out on it and the toxic bubbles take the rest. The score reaches the test score peer with the level the game counts; the same seed
// replays the same game, frame for frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/frontend/highscore/score_client.h"
#include "game/play/enemy.h"
#include "game/play/game_world.h"
#include "game/play/player.h"
#include "game/play/player_score.h"
#include "harness/game_script.h"
#include "harness/player_script.h"
#include "support/child_run.h"
#include "support/harness.h"
#include "support/score_peer.h"

namespace {

constexpr int32_t FRAME = 20;
constexpr int32_t LOST_LEVEL = 3;  // the level of world 1 in which the hero runs out of lives
constexpr int32_t SHOOTING_MS = 3000;  // the earlier levels: shot at this long, then cleared

constexpr const char* kPeerKey = "89abcdef0123456789abcdef0123456789abcdef";
constexpr const char* kPeerId = "815";

// The player's side of the lost game; call at every launcher wait and frame.
class TLosingPlayer {
public:
    bool backAtTitle = false;  // the title screen is back after the game
    int32_t lostIn = 0;        // the level the game was over in, as the save found it
    int32_t scoreAtEnd = 0;

    void operator()(harness::TFrameInput& in)
    {
        if (!entered_) {
            entered_ = in.Step() == "GAME";
            if (!entered_) return game_script::ClickIntoGame(in);
        }
        if (in.Step() == "MAIN MENU") {
            backAtTitle = true;
            return in.Terminate();
        }
        shooter_(in);
        // The hero's death runs the game over's step in its own frame: the save follows it.
        if (GAMEMODEX == "SAVE SCORE AND NAME" && lostIn == 0) {
            lostIn = TGameWorld::LevelCount;
            scoreAtEnd = Player1->Score->Value();
        }
        if (game_script::NameEntryOpen() && !named_) {
            game_script::EnterName(in, "Lou");
            named_ = true;
        }
        if (!game_script::InPlay(in)) return;
        if (TGameWorld::LevelCount != level_) {
            level_ = TGameWorld::LevelCount;
            levelFrom_ = in.Time();
            shooter_.firing = level_ < LOST_LEVEL;
        }
        // A shot-at level ends as the shots would end it, every bubble killed for the hero.
        if (level_ < LOST_LEVEL && in.Time() - levelFrom_ >= SHOOTING_MS) TEnemy::KillAllUnsplit(Player1);
    }

private:
    game_script::TShooter shooter_{FRAME};
    bool entered_ = false, named_ = false;
    int32_t level_ = 0, levelFrom_ = 0;
};

harness::TRunOptions LostGameOptions() { return game_script::PlayerRunOptions(FRAME, 12000); }

TEST(LostGame, GameOverInWorld1PostsTheScoreWithTheLevelItWasLostIn)
{
    harness::TRunOptions options = LostGameOptions();
    testing_support::TScorePeer peer({}, testing_support::TPeerServer{kPeerKey, kPeerId, options.secret, {{"ANNA", "90000"}}});
    options.scoreHost = peer.Host();
    options.caFolder = peer.CaFolder();
    TLosingPlayer player;
    const harness::TRunResult run = harness::Run([&](harness::TFrameInput& in) { player(in); }, options);
    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(run.timedOut);
    EXPECT_TRUE(player.backAtTitle);

    // Lost in world 1, in the level it was meant to be lost in, with the points of the first two.
    EXPECT_EQ(TGameWorld::WorldCount, 1);
    EXPECT_EQ(player.lostIn, LOST_LEVEL);
    EXPECT_GT(player.scoreAtEnd, 0);
    const std::string score = std::to_string(player.scoreAtEnd);
    std::vector<std::string> saves;
    for (const std::string& body : peer.Bodies())
        if (body.find("function=endGame") == 0 || body.find("function=saveHighscore") == 0) saves.push_back(body);
    // (world - 1) x 5 + level: world 1, level 3 sends 3.
    EXPECT_EQ(saves, (std::vector<std::string>{
                         "function=endGame&id=815&score=" + score + "&level=3&key=" + SHA1(score + kPeerKey + options.secret),
                         "function=saveHighscore&id=815&name=lou&key=" + SHA1(kPeerId + std::string(kPeerKey) + options.secret)}));
}

// The lost game's record in a child: its trace and every frame's digest, against the fake server.
std::string RecordedLostGame(bool present)
{
    harness::TRunOptions options = LostGameOptions();
    options.present = present;
    options.server.online = 1;
    options.digests = true;
    TLosingPlayer player;
    const harness::TRunResult run = harness::Run([&](harness::TFrameInput& in) { player(in); }, options);
    std::string record = "status=" + std::to_string(run.status) + " lost in " + std::to_string(player.lostIn) + "\n";
    for (const std::string& line : run.trace) record += line + "\n";
    for (const std::string& call : run.server.calls) record += "server " + call + "\n";
    for (size_t i = 0; i < run.digests.size(); ++i) record += std::to_string(i) + " " + std::to_string(run.digests[i]) + "\n";
    return record;
}

// The second run is not drawn: drawing must not change the game either.
TEST(LostGame, TwoRunsWithTheSameSeedPlayTheSameGameFrameForFrame)
{
    const std::string first = testing_support::RecordInChild([] { return RecordedLostGame(true); });
    const std::string second = testing_support::RecordInChild([] { return RecordedLostGame(false); });
    ASSERT_EQ(first.rfind("status=0 lost in 3\n", 0), 0u) << first.substr(0, 200);
    EXPECT_NE(first.find("server SaveScore "), std::string::npos);
    EXPECT_EQ(first, second);
}

}  // namespace
