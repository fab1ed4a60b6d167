// What a game's end leaves to the next game of the pass, played through three games: a game lost
// with eggs laid, pick-ups dropped on the dead hero; a game left through the pause menu while
// berserk; and a third game. Each begins as the first: the normal skin, the default gun firing,
// hits costing life and a fresh egg stock; the dead hero eats nothing and dies once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/input.h"
#include "frontend/menu_script.h"
#include "game/base/globals.h"
#include "game/content/items_table.h"
#include "game/frontend/menus/pause_menu.h"
#include "game/play/enemy.h"
#include "game/play/game_world.h"
#include "game/play/item.h"
#include "game/play/item_data.h"
#include "game/play/player.h"
#include "game/play/player_score.h"
#include "game/play/player_skin.h"
#include "game/play/weapons/eggs.h"
#include "game/play/weapons/guns.h"
#include "game/play/weapons/trails.h"
#include "harness/game_script.h"
#include "support/harness.h"

namespace {

using testing_support::ClickField;
using testing_support::TScenario;

constexpr int32_t FRAME = 20;
constexpr int32_t PUSHED_MS = 3000;  // after the death, how long an enemy is kept on the hero

// A pick-up of the kind where the hero stands: a hero that eats eats it in the next frame.
void DropOnHero(const ItemRef& kind) { TItem::CreateItem(Player1, Player1->Sprite, kind); }

// The first enemy that hurts, or none.
EnemyRef HurtingEnemy()
{
    EnemyRef found;
    TEnemy::Enemies.ForEach([&](const EnemyRef& enemy) {
        if (!found && enemy->Damage > 0 && enemy->Sprite) found = enemy;
    });
    return found;
}

TEggData::Ref EggRecord() { return TEggData::Find(TEggWeapon::MasterItem->UID); }

// The hero as a game finds it once play begins.
struct THeroAtStart {
    std::string skin;
    std::vector<std::string> channel0, channel1;  // the labels held
    bool gunPaused = false;

    bool operator==(const THeroAtStart&) const = default;
};

std::vector<std::string> Labels(int32_t channel)
{
    std::vector<std::string> labels;
    Player1->Channel(channel)->Items->ForEach([&](const ItemRef& item) { labels.push_back(item->Label); });
    return labels;
}

THeroAtStart LookAtHero()
{
    THeroAtStart hero{Player1->Skin->Label, Labels(0), Labels(1)};
    Player1->Channel(1)->Items->ForEach([&](const ItemRef& item) { hero.gunPaused = hero.gunPaused || item->PauseTimer != 0; });
    return hero;
}

std::ostream& operator<<(std::ostream& out, const THeroAtStart& hero)
{
    out << hero.skin << " [";
    for (const std::string& label : hero.channel0) out << label << " ";
    out << "] [";
    for (const std::string& label : hero.channel1) out << label << " ";
    return out << "] " << (hero.gunPaused ? "paused" : "firing");
}

TEST(NextGame, EveryGameOfAPassBeginsAsTheFirstAndADeadHeroEatsNothing)
{
    harness::TRunOptions options;
    options.frameMs = FRAME;
    options.maxFrames = 4000;
    options.present = false;
    options.server.online = 1;
    // A full table of better scores: no name entry.
    options.server.list.assign(10, {"ANNA", "900000"});

    int32_t games = 0;
    int32_t scoreAtDeath = -1, deathAt = 0, scoreAfterDrops = -1, lifeAfterDrops = -1;
    int32_t saveDueAt = 0, saveDueChanges = 0, eggsAfterPickUp = -1, lifeLost = 0;
    std::string skinAfterBerserk;
    THeroAtStart second, third;
    auto inPlayOf = [&](int32_t game) { return [&, game](harness::TFrameInput& in) { return games == game && game_script::InPlay(in); }; };

    TScenario scenario;
    // The first game: a star and eggs eaten, an egg laid, then the last life lost.
    scenario.Then(inPlayOf(1))
        .Do([](harness::TFrameInput&) {
            DropOnHero(BONUS1);
            DropOnHero(TEggWeapon::MasterItem);
        })
        .Then([](harness::TFrameInput& in) {
            const TSprite& hero = *Player1->Sprite;
            in.Pointer(hero._X < 512 ? 900 : 124, hero._Y < 384 ? 650 : 118);
            const TEggData::Ref record = EggRecord();
            return record && !record->Eggs.IsEmpty();
        })
        .Do([&](harness::TFrameInput& in) {
            // Down to one touch's worth of life, then the touch.
            const EnemyRef enemy = HurtingEnemy();
            ASSERT_TRUE(enemy);
            Player1->Life->AddLife(enemy->Damage - Player1->Life->Value);
            Player1->Hit(enemy);
            ASSERT_TRUE(Player1->Dead());
            scoreAtDeath = Player1->Score->Value();
            deathAt = in.Time();
        })
        .Wait(200)
        // On the dead hero: points and a heart, and an enemy kept on it.
        .Do([](harness::TFrameInput&) {
            DropOnHero(BONUS1);
            DropOnHero(BONUS5);
        })
        .Then([&](harness::TFrameInput& in) {
            if (const EnemyRef enemy = HurtingEnemy()) enemy->Sprite->Position(Player1->Sprite->_X, Player1->Sprite->_Y);
            return in.Time() - deathAt >= PUSHED_MS;
        })
        .Do([&](harness::TFrameInput&) {
            scoreAfterDrops = Player1->Score->Value();
            lifeAfterDrops = Player1->Life->Value;
            DropOnHero(BerserkMode);
        })
        // The second game: eggs, then berserk, and the game left at once.
        .Then(inPlayOf(2))
        .Do([&](harness::TFrameInput&) {
            second = LookAtHero();
            DropOnHero(TEggWeapon::MasterItem);
        })
        .Do([&](harness::TFrameInput&) {
            if (const TEggData::Ref record = EggRecord()) eggsAfterPickUp = record->Count;
            DropOnHero(BerserkMode);
        })
        .Do([&](harness::TFrameInput& in) {
            skinAfterBerserk = Player1->Skin->Label;
            in.Key(platform::KEY_ESCAPE);
        })
        .Then([](harness::TFrameInput& in) { return InGame && InGame->AudioBar && ClickField(in, *InGame, "YES"); })
        // The third game: one touch.
        .Then(inPlayOf(3))
        .Do([&](harness::TFrameInput& in) {
            third = LookAtHero();
            const int32_t before = Player1->Life->Value;
            if (const EnemyRef enemy = HurtingEnemy()) Player1->Hit(enemy);
            lifeLost = before - Player1->Life->Value;
            in.Terminate();
        });

    const harness::TRunResult run = harness::Run(
        [&](harness::TFrameInput& in) {
            if (in.Step() == "GAME" && in.FramesInStep() == 1) ++games;
            // The first game's end sequence: its wait is set once, at the death.
            if (games == 1 && GAMEMODEX == "SAVE SCORE AND NAME") {
                if (saveDueAt == 0) saveDueAt = TGameWorld::ChangeTimer;
                else if (TGameWorld::ChangeTimer != saveDueAt) ++saveDueChanges, saveDueAt = TGameWorld::ChangeTimer;
            }
            scenario(in);
        },
        options);
    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(run.timedOut);
    ASSERT_TRUE(scenario.Done()) << "reached " << scenario.Reached();
    ASSERT_EQ(games, 3);

    // From the death on nothing was eaten: the score stayed, the hero stayed dead, and the score
    // saved is the one it died with; its end sequence ran once.
    EXPECT_GT(scoreAtDeath, 0);
    EXPECT_EQ(scoreAfterDrops, scoreAtDeath);
    EXPECT_EQ(lifeAfterDrops, 0);
    EXPECT_EQ(saveDueChanges, 0);
    std::vector<std::string> saves;
    for (const std::string& call : run.server.calls)
        if (call.starts_with("SaveScore")) saves.push_back(call);
    EXPECT_EQ(saves, (std::vector<std::string>{"SaveScore " + std::to_string(scoreAtDeath) + " 1"}));

    // The second and third games begin in the normal skin with its trail and a firing gun.
    const THeroAtStart fresh{"GLIMO", {TGlimoTrail::MasterItem->Label}, {TSimpleWeapon::MasterItem->Label}, false};
    EXPECT_EQ(second, fresh);
    EXPECT_EQ(third, fresh);
    // The first game's egg stock went with it.
    EXPECT_EQ(eggsAfterPickUp, TEggWeapon::ADDEGGVALUE);
    // Berserk was on when the second game was left; in the third a touch costs life.
    EXPECT_EQ(skinAfterBerserk, "BERSERK");
    EXPECT_GT(lifeLost, 0);
}

}  // namespace
