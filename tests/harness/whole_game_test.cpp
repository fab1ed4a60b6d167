// One whole game as a player plays it, against the test score peer: START on the launcher, a
// click through the intro, START on the title screen, worlds 1 to 6 with their bonus rounds and
// the villain, the game-finished sequence, a name typed, the score and the name posted, and the
// new row on the title screen's table. The hero aims and fires through the pointer. One level of
// each world is won by shooting alone; the others are shot at for a while, then cleared the way
// shots clear them, and the bonus rounds' clocks are run out early. Every weapon kind and the
// berserk item drop at the hero's feet in turn, as a shot bubble drops them, and are fired for a
// while; one level's clock runs out, and it ends in toxic mode with the bubbles frozen. The whole
// run is held against its golden trace.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/graphics/numeric.h"
#include "frontend/menu_script.h"
#include "game/content/enemy_types_table.h"
#include "game/content/items_table.h"
#include "game/frontend/highscore/score_client.h"
#include "game/play/enemy.h"
#include "game/play/game_clock.h"
#include "game/play/game_world.h"
#include "game/play/item.h"
#include "game/play/player.h"
#include "game/play/player_score.h"
#include "game/play/weapons/weapon_kinds.h"
#include "game/play/world_data.h"
#include "harness/game_script.h"
#include "harness/player_script.h"
#include "support/harness.h"
#include "support/score_peer.h"

namespace {

constexpr int32_t FRAME = 20;
constexpr int32_t WORLDS = 6;
// The level of each world won by shooting alone (the fewest hits its bubbles take); world 6 has
// the villain's only.
constexpr std::array<int32_t, WORLDS + 1> SHOT_LEVEL = {0, 2, 1, 5, 1, 2, 1};
constexpr int32_t SHOOTING_MS = 2000;  // the other levels: shot at this long, then cleared
constexpr int32_t BONUS_MS = 3000;     // a bonus round's play before its clock is run out
constexpr int32_t VILLAIN_HITS = 30;   // the villain's hits before its life is cut short
// The level whose clock is run out: toxic mode, then a freeze, then its bubbles cleared.
constexpr int32_t TOXIC_WORLD = 2, TOXIC_LEVEL = 3;
constexpr int32_t TOXIC_MS = 2500;  // toxic mode played before the freeze (its music is due at 2000)
constexpr int32_t TRY_MS = 1500;    // each dropped weapon's firing

using Kind = TWeaponKindId;
// The pick-ups tried in turn: every weapon kind a bubble can drop, then the berserk item.
const std::array<Kind, 10> kDroppedKinds = {Kind::YellowShield, Kind::Rapid, Kind::Glimo,     Kind::TwoWay,   Kind::FourWay,
                                            Kind::Egg,          Kind::Shockwave, Kind::Ghost, Kind::Bouncing, Kind::Spark};
constexpr size_t DROPS = kDroppedKinds.size() + 1;

// A dropped pick-up: when it went down, whether the hero ate it, and its channel's most shots.
struct TTried {
    int32_t at = -1;
    ItemRef item;
    bool eaten = false;
    size_t shots = 0;
};

ItemRef DroppedTemplate(size_t i) { return i < kDroppedKinds.size() ? *WeaponKind(kDroppedKinds[i]).MasterItem : BerserkMode; }

constexpr const char* kPeerKey = "fedcba9876543210fedcba9876543210fedcba98";
constexpr const char* kPeerId = "2718";

class TWholeGamePlayer {
public:
    std::array<bool, WORLDS + 1> shotDown{};        // the world's shot level ended with no help
    std::array<int32_t, WORLDS + 1> bonusPlayed{};  // ms of bonus-round play seen per world
    int32_t villainHits = 0;
    int32_t extraTimes = 0, hearts = 0;      // pick-ups dropped for the shot levels
    std::array<TTried, DROPS> tried{};
    bool toxicAtEnd = false, frozenAtEnd = false;  // the toxic level ended in both modes
    bool finished = false;                   // the game-finished step ran
    int32_t savedLevel = 0, savedScore = 0;  // what the save found
    std::vector<std::string> rows;           // the title screen's table after the game

    void operator()(harness::TFrameInput& in)
    {
        if (!entered_) {
            entered_ = in.Step() == "GAME";
            if (!entered_) return game_script::ClickIntoGame(in);
        }
        if (in.Step() == "MAIN MENU") return title_(in);
        shooter_(in);
        if (GAMEMODEX == "END GAME FINISHED") finished = true;
        if (GAMEMODEX == "SAVE SCORE AND NAME" && savedLevel == 0) {
            savedLevel = (TGameWorld::WorldCount - 1) * 5 + TGameWorld::LevelCount;
            savedScore = Player1->Score->Value();
        }
        game_script::EnterNameOnce(in, "Wendy", named_);
        // The shot level's last bubble went with a shot: the level ends in this frame.
        if (shooting_ && TEnemy::Enemies.IsEmpty()) {
            shotDown[world_] = true;
            shooting_ = false;
        }
        if (game_script::InPlay(in)) Play(in);
    }

private:
    void Play(harness::TFrameInput& in)
    {
        const int32_t world = TGameWorld::WorldCount, level = TGameWorld::LevelCount;
        if (world != world_ || level != level_) {
            world_ = world, level_ = level;
            levelFrom_ = in.Time();
            villain_ = world == WORLDS ? TEnemy::First() : nullptr;
            shooter_.target = villain_;
        }
        const int32_t played = in.Time() - levelFrom_;
        if (TGameWorld::CurrentLevel->EndWhen == 1) {
            // A bonus round: its clock is run out as the seconds would run it out.
            bonusPlayed[world] = played;
            if (played >= BONUS_MS && TGameClock::MaxTime != 0)
                TGameClock::Timer = ::AddTime(TGameClock::Timer, -TGameClock::MaxTime * 1000);
            return;
        }
        shooting_ = level == SHOT_LEVEL[world];
        if (world == TOXIC_WORLD && level == TOXIC_LEVEL) return RunOut(in);
        if (villain_) {
            villainHits = villain_->HitCount;
            // A long fight's end: after some real hits its life is cut, and the next shot kills it.
            if (villainHits >= VILLAIN_HITS) villain_->Life = std::min(villain_->Life, 1);
        }
        if (shooting_) {
            // The later worlds' lightest levels take more hits than their clocks leave the plain
            // gun, and more dodging than the script's hero manages: near the clock's end an
            // extra-time pick-up, and with few lives left a heart, drop at the hero's feet, as a
            // bubble shot down may drop them.
            if (TGameClock::MaxTime != 0 && TGameClock::Remaining() <= 5 && in.Time() - extraTimeAt_ > 2000) {
                TItem::CreateItem(Player1, Player1->Sprite, BONUS6);
                extraTimeAt_ = in.Time();
                ++extraTimes;
            }
            if (Player1->Life->Value <= 3 && in.Time() - heartAt_ > 2000) {
                TItem::CreateItem(Player1, Player1->Sprite, BONUS5);
                heartAt_ = in.Time();
                ++hearts;
            }
            return;
        }
        if (TryWeapons(in)) return;
        if (played >= SHOOTING_MS) TEnemy::KillAllUnsplit(Player1);
    }

    // The next pick-up to try: dropped, eaten, then fired for a while. False once all were.
    bool TryWeapons(harness::TFrameInput& in)
    {
        if (next_ == DROPS) return false;
        TTried& t = tried[next_];
        if (t.at < 0) {
            TItem::CreateItem(Player1, Player1->Sprite, DroppedTemplate(next_));
            t.at = in.Time();
            t.item = TItem::CreatedItems.Last();
            return true;
        }
        const auto onField = t.item->CreatedLink.lock();
        if (!t.eaten && !(onField && onField->InList())) t.eaten = in.Time() - t.at < 1000;
        if (next_ < kDroppedKinds.size())
            t.shots = std::max(t.shots, Player1->BulletsInChannel(WeaponKind(kDroppedKinds[next_]).Channel)->Count());
        if (in.Time() - t.at >= TRY_MS) {
            ++next_;
            levelFrom_ = in.Time();  // the level is shot at a while longer
        }
        return true;
    }

    // The toxic level: its clock run out, toxic mode with its bubbles, a freeze dropped, and the
    // bubbles cleared while both last.
    void RunOut(harness::TFrameInput& in)
    {
        if (toxicFrom_ == 0) {
            if (TGameWorld::GameMode(TGameWorld::TOXICMODE) != 0) toxicFrom_ = in.Time();
            else if (TGameClock::MaxTime != 0 && TGameClock::Remaining() > 0)
                TGameClock::Timer = ::AddTime(TGameClock::Timer, -TGameClock::MaxTime * 1000);
            return;
        }
        if (in.Time() - toxicFrom_ < TOXIC_MS) return;
        if (!freezeDropped_) {
            TItem::CreateItem(Player1, Player1->Sprite, BONUS7);
            freezeDropped_ = true;
        }
        if (TGameWorld::GameMode(TGameWorld::FREEZEMODE) == 0) return;
        toxicAtEnd = TGameWorld::GameMode(TGameWorld::TOXICMODE) != 0;
        frozenAtEnd = true;
        TEnemy::KillAllUnsplit(Player1);
    }

    game_script::TShooter shooter_{FRAME};
    // Back on the title screen: the table's page, read once it has come in.
    testing_support::TScenario title_ =
        testing_support::TScenario()
            .Then([](harness::TFrameInput& in) { return testing_support::ClickField(in, *GlimoMenu, "HIGHSCORE"); })
            .Wait(2500)
            .Do([this](harness::TFrameInput& in) {
                rows = game_script::TitleRows();
                in.Terminate();
            });
    bool entered_ = false, named_ = false, shooting_ = false, freezeDropped_ = false;
    int32_t world_ = 0, level_ = 0, levelFrom_ = 0, extraTimeAt_ = 0, heartAt_ = 0, toxicFrom_ = 0;
    size_t next_ = 0;  // the pick-up being tried
    EnemyRef villain_;
};

TEST(WholeGame, SixWorldsWonToTheGamesEndAndANewRowOnTheTitleTable)
{
    harness::TRunOptions options = game_script::PlayerRunOptions(FRAME, 60000);
    options.present = false;  // nothing is read off the screen: the long run goes faster undrawn
    options.golden = "whole_game";
    testing_support::TScorePeer peer(
        {}, testing_support::TPeerServer{kPeerKey, kPeerId, options.secret, {{"ANNA", "900000"}, {"BEN", "100"}}});
    options.scoreHost = peer.Host();
    options.caFolder = peer.CaFolder();
    TWholeGamePlayer player;
    const harness::TRunResult run = harness::Run([&](harness::TFrameInput& in) { player(in); }, options);
    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(run.timedOut);
    std::printf("whole game: %d frames, %d ms of game time, %d extra-time and %d heart pick-ups dropped\n",
                run.frames, run.frames * FRAME, player.extraTimes, player.hearts);

    for (int32_t world = 1; world <= WORLDS; ++world) {
        EXPECT_TRUE(player.shotDown[world]) << "world " << world;
        if (world < WORLDS) {
            EXPECT_GE(player.bonusPlayed[world], BONUS_MS) << "world " << world;
        }
    }
    for (size_t i = 0; i < DROPS; ++i) {
        EXPECT_TRUE(player.tried[i].eaten) << "pick-up " << i;
        // Every weapon kind but the shockwave (an item alone) fires shots of its own.
        if (i < kDroppedKinds.size() && kDroppedKinds[i] != Kind::Shockwave) {
            EXPECT_GT(player.tried[i].shots, 0u) << "pick-up " << i;
        }
    }
    EXPECT_TRUE(player.toxicAtEnd);
    EXPECT_TRUE(player.frozenAtEnd);
    // The villain took its real hits, and the last shot killed it.
    EXPECT_GE(player.villainHits, VILLAIN_HITS);
    EXPECT_TRUE(player.finished);
    // A finished game counts one level beyond the villain's: (6 - 1) x 5 + 2.
    EXPECT_EQ(player.savedLevel, 27);
    EXPECT_GT(player.savedScore, 10000);
    const std::string score = std::to_string(player.savedScore);
    std::vector<std::string> saves;
    for (const std::string& body : peer.Bodies())
        if (body.find("function=endGame") == 0 || body.find("function=saveHighscore") == 0) saves.push_back(body);
    EXPECT_EQ(saves, (std::vector<std::string>{"function=endGame&id=2718&score=" + score +
                                                   "&level=27&key=" + SHA1(score + kPeerKey + options.secret),
                                               "function=saveHighscore&id=2718&name=wendy&key=" +
                                                   SHA1(kPeerId + std::string(kPeerKey) + options.secret)}));
    EXPECT_EQ(player.rows, (std::vector<std::string>{"ANNA 900000", "WENDY " + score, "BEN 100"}));
    EXPECT_TRUE(harness::MatchesGolden(run.golden));
}

}  // namespace
