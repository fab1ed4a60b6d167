// A game lost in world 1 as a player loses it: in through the launcher, the intro and the title
// screen, the first levels shot at, with a visit to the pause menu (the volume bar dragged, the
// speaker clicked, M, NO) and to the pause screen (P and P again) in the first and the sound
// muted in the second, then the hero walks into the bubbles, losing lives, until the level's
// clock runs out on it and the toxic bubbles take the rest. The score and the typed name reach
// the test score peer with the level the game counts; the game-over sequence runs; back on the
// title screen the options are set (both bars, which end the mute, the screen mode, DONE); in a
// second game a freeze dropped at the hero's feet runs out, and the game is left through the pause
// menu's YES. The run is held against its golden trace; the same seed replays the same game, frame
// for frame, drawn or not.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/input.h"
#include "frontend/menu_script.h"
#include "game/content/items_table.h"
#include "game/frontend/highscore/score_client.h"
#include "game/frontend/menus/option_menu.h"
#include "game/frontend/menus/pause_menu.h"
#include "game/play/enemy.h"
#include "game/play/game_world.h"
#include "game/play/item.h"
#include "game/play/player.h"
#include "game/play/player_score.h"
#include "harness/game_script.h"
#include "harness/player_script.h"
#include "support/child_run.h"
#include "support/harness.h"
#include "support/score_peer.h"

namespace {

using testing_support::BarX;
using testing_support::ClickField;
using testing_support::TScenario;
using testing_support::TitleOpen;

constexpr int32_t FRAME = 20;
constexpr int32_t LOST_LEVEL = 3;  // the level of world 1 in which the hero runs out of lives
constexpr int32_t SHOOTING_MS = 3000;  // the earlier levels: shot at this long, then cleared
constexpr int32_t PAUSE_AFTER_MS = 1000;  // into the first level, the pause menu
constexpr int32_t MUTE_AFTER_MS = 500;    // into the second, the mute key
constexpr int32_t THAWED_MS = 500;  // the second game's play after its freeze ran out

constexpr const char* kPeerKey = "89abcdef0123456789abcdef0123456789abcdef";
constexpr const char* kPeerId = "815";

bool Paused() { return TGameWorld::PauseTimer != 0; }
bool PauseMenuOpen() { return InGame && InGame->AudioBar && InGame->CommandName.empty() && Paused(); }
int32_t SpeakerY() { return static_cast<int32_t>(InGameEscape::Speaker->_Y); }

// The first level's visit to the pause menu and the pause screen.
TScenario PauseVisit()
{
    const auto barAt = [](harness::TFrameInput& in, int32_t level) {
        in.Pointer(BarX(*InGame->AudioBar, level, SpeakerY() - 5), SpeakerY() - 5);
    };
    TScenario visit;
    visit.Do([](harness::TFrameInput& in) { in.Key(platform::KEY_ESCAPE); })
        .Then([](harness::TFrameInput&) { return PauseMenuOpen(); })
        .Do([=](harness::TFrameInput& in) {
            barAt(in, 8);
            in.Hold(1);
        })
        .Do([=](harness::TFrameInput& in) { barAt(in, 3); })
        .Do([](harness::TFrameInput& in) { in.Release(1); })
        .Wait(300)
        .Do([](harness::TFrameInput& in) {
            in.Pointer(static_cast<int32_t>(InGameEscape::Speaker->_X), SpeakerY());  // the speaker: muted
            in.Click(1);
        })
        .Wait(400)
        .Do([](harness::TFrameInput& in) { in.Key('M'); })  // and back on
        .Wait(400)
        .Then([](harness::TFrameInput& in) { return ClickField(in, *InGame, "NO"); })
        .Then([](harness::TFrameInput&) { return !Paused(); })
        .Wait(500)
        .Do([](harness::TFrameInput& in) { in.Key(platform::KEY_P); })
        .Wait(1000)
        .Do([](harness::TFrameInput& in) { in.Key(platform::KEY_P); })
        .Then([](harness::TFrameInput&) { return !Paused(); });
    return visit;
}

// Back on the title screen: the options, then a second game left at once through YES.
TScenario TitleAfterTheGame()
{
    const auto options = [] { return GlimoMenu->SubMenu; };
    TScenario title;
    title.Then([](harness::TFrameInput& in) { return ClickField(in, *GlimoMenu, "OPTIONS"); })
        .Then([=](harness::TFrameInput&) { return options()->Fields->Fields[1]->Text->_Visible != 0; })
        // The sound bar from its left end to its seventh block, then the music bar's fourth.
        .Do([](harness::TFrameInput& in) {
            in.Pointer(540, 283);
            in.Hold(1);
        })
        .Do([](harness::TFrameInput& in) { in.Pointer(660, 283); })
        .Do([](harness::TFrameInput& in) { in.Pointer(600, 344); })
        .Do([](harness::TFrameInput& in) { in.Release(1); })
        .Then([=](harness::TFrameInput& in) { return ClickField(in, *options(), "FULLSCREEN"); })
        .Then([=](harness::TFrameInput& in) { return ClickField(in, *options(), "DONE"); })
        .Then([](harness::TFrameInput& in) { return ClickField(in, *GlimoMenu, "START"); });
    return title;
}

// The player's side of the lost game; call at every launcher wait and frame.
class TLosingPlayer {
public:
    bool backAtTitle = false;  // the title screen is back after the game
    bool secondGameLeft = false;  // ... and after the second, left through YES
    bool freezeRanOut = false;    // the second game's freeze ended while the hero stood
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
            if (games_ == 2) {
                secondGameLeft = true;
                return in.Terminate();
            }
            if (TitleOpen(in)) title_(in);
            return;
        }
        if (in.Step() == "GAME" && in.FramesInStep() == 1) ++games_;
        if (games_ == 2) return LeaveSecondGame(in);
        // The pause menu and the pause screen have the pointer while they are up.
        if (pausing_) {
            shooter_.Stand(in);
            visit_(in);
            pausing_ = !visit_.Done();
            if (!pausing_) levelFrom_ = in.Time();
            return;
        }
        shooter_(in);
        // The hero's death runs the game over's step in its own frame: the save follows it.
        if (GAMEMODEX == "SAVE SCORE AND NAME" && lostIn == 0) {
            lostIn = TGameWorld::LevelCount;
            scoreAtEnd = Player1->Score->Value();
        }
        game_script::EnterNameOnce(in, "Lou", named_);
        if (!game_script::InPlay(in)) return;
        if (TGameWorld::LevelCount != level_) {
            level_ = TGameWorld::LevelCount;
            levelFrom_ = in.Time();
            shooter_.firing = level_ < LOST_LEVEL;
        }
        const int32_t played = in.Time() - levelFrom_;
        if (level_ == 1 && !visit_.Done() && played >= PAUSE_AFTER_MS) pausing_ = true;
        if (level_ == 2 && !muted_ && played >= MUTE_AFTER_MS) {
            in.Key('M');
            muted_ = true;
        }
        // A shot-at level ends as the shots would end it, every bubble killed for the hero.
        if (level_ < LOST_LEVEL && played >= SHOOTING_MS) TEnemy::KillAllUnsplit(Player1);
    }

private:
    // A freeze dropped and left to run out (its end sounds), then the game left through YES.
    void LeaveSecondGame(harness::TFrameInput& in)
    {
        shooter_.Stand(in);
        if (!game_script::InPlay(in)) return;
        const bool frozen = TGameWorld::GameMode(TGameWorld::FREEZEMODE) != 0;
        if (!freezeDropped_) {
            TItem::CreateItem(Player1, Player1->Sprite, BONUS7);
            freezeDropped_ = true;
        }
        froze_ = froze_ || frozen;
        if (!froze_ || frozen) return;
        if (!freezeRanOut) {
            freezeRanOut = true;
            thawedAt_ = in.Time();
        }
        if (in.Time() - thawedAt_ < THAWED_MS) return;
        if (!Paused()) return in.Key(platform::KEY_ESCAPE);
        if (PauseMenuOpen()) ClickField(in, *InGame, "YES");
    }

    game_script::TShooter shooter_{FRAME};
    TScenario visit_ = PauseVisit();
    TScenario title_ = TitleAfterTheGame();
    bool entered_ = false, named_ = false, pausing_ = false, muted_ = false, freezeDropped_ = false, froze_ = false;
    int32_t level_ = 0, levelFrom_ = 0, games_ = 0, thawedAt_ = 0;
};

harness::TRunOptions LostGameOptions() { return game_script::PlayerRunOptions(FRAME, 12000); }

TEST(LostGame, GameOverInWorld1PostsTheScoreWithTheLevelItWasLostIn)
{
    harness::TRunOptions options = LostGameOptions();
    options.present = false;  // nothing is read off the screen (the replay below compares both ways)
    options.golden = "lost_game";
    testing_support::TScorePeer peer({}, testing_support::TPeerServer{kPeerKey, kPeerId, options.secret, {{"ANNA", "90000"}}});
    options.scoreHost = peer.Host();
    options.caFolder = peer.CaFolder();
    TLosingPlayer player;
    const harness::TRunResult run = harness::Run([&](harness::TFrameInput& in) { player(in); }, options);
    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(run.timedOut);
    EXPECT_TRUE(player.backAtTitle);
    EXPECT_TRUE(player.secondGameLeft);
    EXPECT_TRUE(player.freezeRanOut);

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
    EXPECT_TRUE(harness::MatchesGolden(run.golden));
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
