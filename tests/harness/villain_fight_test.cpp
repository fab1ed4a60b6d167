// The villain's fight under the harness, in world 6 of a real game: its glides to the other half
// with the lag its distance gives, six volleys of two per cycle, two holes a cycle clear of the
// hero, bullets that turn black and go up in puffs, the game pause that moves the enemies' times
// but not the fight's, grunts at most once a second while the hero's shots hit, and its death,
// which takes every enemy with it and ends the game.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/graphics/effect.h"
#include "engine/graphics/global_timer.h"
#include "engine/graphics/layer.h"
#include "engine/graphics/sprite.h"
#include "engine/platform/input.h"
#include "game/base/globals.h"
#include "game/content/enemy_types_table.h"
#include "game/play/enemy.h"
#include "game/play/flow/world_assets.h"
#include "game/play/game_world.h"
#include "game/play/player.h"
#include "game/play/player_score.h"
#include "game/play/player_skin.h"
#include "game/play/villain.h"
#include "support/harness.h"

namespace {

constexpr int32_t FRAME = 100;

// One enemy of the villain's making, as the script first saw it.
struct TSeen {
    EnemyRef enemy;
    float x = 0, y = 0;
    float heroDistance = 0;
    bool black = false;  // seen black in its last half second
};

// A glide as the script saw it right after the tick that started it.
struct TGlide {
    float fromX = 0, targetX = 0, targetY = 0;
    float lag = 0, expectedLag = 0;
};

size_t PuffsOn(int32_t layer)
{
    size_t puffs = 0;
    Layer(layer)->_EntityList.ForEach([&](const EntityRef& e) {
        auto sprite = std::dynamic_pointer_cast<TSprite>(e);
        if (sprite && !sprite->ImageFrames.empty() && sprite->ImageFrames[0]->Name.rfind("KRALLSMOKE", 0) == 0) ++puffs;
    });
    return puffs;
}

bool HasPlay(const AudioRef& sound)
{
    bool found = false;
    if (sound) sound->FadeList->ForEach([&](const std::shared_ptr<TAudioFader>& f) { found |= f->Mode == TFaderMode::PLAY; });
    return found;
}

TEST(VillainFight, World6RunsTheVillainsCycleToItsDeathAndTheGamesEnd)
{
    harness::TRunOptions options;
    options.frameMs = FRAME;
    options.maxFrames = 1500;

    enum { WAITING, CYCLES, PAUSING, PAUSED, SHOOTING, DYING, OVER } stage = WAITING;
    EnemyRef villain;
    FxRef glide;
    std::vector<TGlide> glides;
    std::vector<int32_t> bulletsPerCycle, holesPerCycle;
    std::map<uint64_t, TSeen> bullets, holes;
    std::vector<size_t> puffsAtExpiry;
    std::map<EnemyRef*, std::pair<TSplitArray, size_t>> splits;
    int32_t mark = 0, createdBefore = 0, bulletTimerBefore = 0, pauseSpan = 0;
    EnemyRef pausedBullet;
    std::vector<int32_t> gruntTimes;
    int32_t hits = 0, lastHitCount = 0;
    int32_t scoreBefore = 0, scoreDelta = 0;
    size_t killedWithIt = 0, leftAfterDeath = 99;
    SpriteRef villainSprite;
    std::array<int32_t, 3> greyAt500 = {};
    int32_t goneAfter = 0, deathTime = 0, dieSounds = 0;
    std::vector<std::string> modesAfterDeath;
    std::vector<std::string> failures;

    const auto look = [&] {
        // New bullets and holes since the last frame.
        TEnemy::Enemies.ForEach([&](const EnemyRef& e) {
            std::map<uint64_t, TSeen>* seen =
                e->IsA(KRALLBULLET) ? &bullets : e->IsA(TOXICHOLE) || e->IsA(TOXICHOLE2) ? &holes : nullptr;
            if (!seen || seen->count(e->Serial) != 0) return;
            const TSprite& hero = *Player1->Sprite;
            (*seen)[e->Serial] = {e, e->Sprite->_X, e->Sprite->_Y,
                                  static_cast<float>(std::hypot(e->Sprite->_X - hero._Xend, e->Sprite->_Y - hero._Yend))};
        });
        // Bullets in their last half second turn black; expired ones leave seven puffs behind.
        for (auto& [serial, b] : bullets) {
            if (!b.enemy) continue;
            if (b.enemy->Link.InList()) {
                // Alive up to its 4000 ms, black by then.
                const bool last = ClockDiff(TGlobalTimer::_Time_, b.enemy->DurationTimer) >= 4000;
                if (last && *b.enemy->Sprite->_RGB == std::array<int32_t, 3>{0, 0, 0}) b.black = true;
                continue;
            }
            if (b.enemy->Duration == 0) puffsAtExpiry.push_back(PuffsOn(4));
            b.enemy = nullptr;
        }
    };

    const harness::TRunResult run = harness::Run(
        [&](harness::TFrameInput& in) {
            if (in.Step() != "GAME") {
                if (stage == DYING) stage = OVER;  // the game has ended and left
                return;
            }
            // Straight on from world 1's start to the villain's world.
            if (GAMEMODEX == "START LEVEL" && TGameWorld::WorldCount == 1 && TGameWorld::LevelCount == 0) {
                GAMEMODEX = "START WORLD";
                TGameWorld::WorldCount = 5;
            }
            if (!Player1 || !Player1->Sprite) return;
            if (stage == WAITING) {
                villain = TEnemy::First();
                if (!villain || !villain->IsA(KRALL)) return;
                // The hero passes through everything: the fight runs on however it goes.
                Player1->Skin->CollisionRadius = 0.0f;
                for (EnemyRef* type : {&TINY, &SMALL, &MEDIUM, &BIG, &TOXIC, &KRALL, &KRALLBULLET, &TOXICHOLE, &TOXICHOLE2})
                    splits[type] = {(*type)->Splits, (*type)->Splits->size()};
                in.Pointer(60, 700);
                stage = CYCLES;
            }
            if (stage == CYCLES || stage == SHOOTING) look();
            if (stage == CYCLES) {
                const FxRef now = villain->Sprite->Fx_Find(FxKeyword::FOLLOWOBJECT);
                if (now && now != glide) {
                    glide = now;
                    const KrallDataRef d = GetKRALLData(villain, 0);
                    const float distance = villain->Sprite->GetDistance(*d->Target);
                    glides.push_back({villain->Sprite->_X, d->Target->_X, d->Target->_Y, now->a,
                                      KrallLag(static_cast<int32_t>(distance)) * 0.1f});
                    bulletsPerCycle.push_back(static_cast<int32_t>(bullets.size()));
                    holesPerCycle.push_back(static_cast<int32_t>(holes.size()));
                    if (glides.size() == 4) {
                        mark = in.Time();
                        createdBefore = d->CreatedTime;
                        pausedBullet = TEnemy::Last();
                        bulletTimerBefore = pausedBullet->DurationTimer;
                        in.Key(platform::KEY_P);
                        stage = PAUSING;
                    }
                }
                return;
            }
            if (stage == PAUSING) {
                if (TGameWorld::PauseTimer == 0) failures.emplace_back("P opens the pause screen");
                if (in.Time() - mark >= 5000) {
                    in.Key(platform::KEY_P);
                    stage = PAUSED;
                }
                return;
            }
            if (stage == PAUSED) {
                if (TGameWorld::PauseTimer != 0) return;
                pauseSpan = pausedBullet->DurationTimer - bulletTimerBefore;
                if (GetKRALLData(villain, 0)->CreatedTime != createdBefore) failures.emplace_back("the pause moved the fight's start");
                villain->Life = 40;  // a shorter fight to the death
                lastHitCount = villain->HitCount;
                in.Hold(1);
                stage = SHOOTING;
            }
            if (stage == SHOOTING) {
                in.Pointer(static_cast<int32_t>(villain->Sprite->_X), static_cast<int32_t>(villain->Sprite->_Y));
                if (villain->HitCount != lastHitCount) {
                    hits += villain->HitCount - lastHitCount;
                    lastHitCount = villain->HitCount;
                }
                if (HasPlay(KrallHitSound)) gruntTimes.push_back(in.Time());
                if (villain->Link.InList()) {
                    scoreBefore = Player1->Score->Value();
                    killedWithIt = TEnemy::Enemies.Count() - 1;
                    return;
                }
                scoreDelta = Player1->Score->Value() - scoreBefore;
                leftAfterDeath = TEnemy::Enemies.Count();
                dieSounds = HasPlay(KrallDieSound) ? 1 : 0;
                villainSprite = villain->Sprite;
                deathTime = TGlobalTimer::_Time_;
                in.Release(1);
                stage = DYING;
                return;
            }
            if (stage == DYING) {
                if (TEnemy::Enemies.Count() != 0) failures.emplace_back("no enemy comes after the villain's death");
                const int32_t since = ClockDiff(TGlobalTimer::_Time_, deathTime);
                if (since == 500) greyAt500 = *villainSprite->_RGB;
                if (villainSprite->Removed() != 0 && goneAfter == 0) goneAfter = since;
                if (modesAfterDeath.empty() || modesAfterDeath.back() != GAMEMODEX) modesAfterDeath.push_back(GAMEMODEX);
                if (since > 1200) {
                    stage = OVER;
                    in.Terminate();
                }
            }
        },
        options);

    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(failures, std::vector<std::string>{});
    ASSERT_EQ(stage, OVER);

    // Each glide crosses to the other half, with the lag its distance asks for.
    ASSERT_EQ(glides.size(), 4u);
    for (const TGlide& g : glides) {
        if (g.fromX >= 512) EXPECT_LE(g.targetX, 384);
        else EXPECT_GE(g.targetX, 640);
        EXPECT_GE(g.targetY, 128);
        EXPECT_LE(g.targetY, 400);
        EXPECT_FLOAT_EQ(g.lag, g.expectedLag);
    }
    // A cycle: six volleys of two and two holes (the first cycle starts above the screen, where
    // the villain holds its fire until it has come down).
    for (size_t c = 2; c < bulletsPerCycle.size(); ++c) {
        EXPECT_EQ(bulletsPerCycle[c] - bulletsPerCycle[c - 1], 12) << "cycle " << c;
        EXPECT_EQ(holesPerCycle[c] - holesPerCycle[c - 1], 2) << "cycle " << c;
    }
    for (const auto& [serial, h] : holes) {
        EXPECT_GT(h.heroDistance, 128) << "a hole at " << h.x << ", " << h.y;
        EXPECT_TRUE(h.enemy->IsA(TOXICHOLE)) << "the fight has not lasted five minutes";
    }
    // Bullets that were not shot turned black and went up in (at least) seven puffs.
    int32_t blackened = 0;
    for (const auto& [serial, b] : bullets) blackened += b.black;
    EXPECT_GT(blackened, 12);
    ASSERT_FALSE(puffsAtExpiry.empty());
    for (size_t puffs : puffsAtExpiry) EXPECT_GE(puffs, 7u);

    // The pause moved the bullets' lifetimes on by its length; the fight's start stayed.
    EXPECT_GE(pauseSpan, 5000 - 2 * FRAME);
    EXPECT_LE(pauseSpan, 5000 + 3 * FRAME);

    // Hits came faster than the grunts, which kept more than a second apart.
    EXPECT_GE(hits, 10);
    ASSERT_GE(gruntTimes.size(), 2u);
    EXPECT_LT(gruntTimes.size(), static_cast<size_t>(hits));
    for (size_t i = 1; i < gruntTimes.size(); ++i) EXPECT_GT(gruntTimes[i] - gruntTimes[i - 1], 1000);

    // Its death killed every enemy unsplit and scored only the villain (and the shots' own hits).
    EXPECT_EQ(leftAfterDeath, 0u);
    EXPECT_GT(killedWithIt, 0u);
    EXPECT_GE(scoreDelta, 10000);
    EXPECT_LT(scoreDelta, 10000 + 25 * static_cast<int32_t>(killedWithIt));
    for (const auto& [type, split] : splits) {
        EXPECT_EQ((*type)->Splits, split.first);
        EXPECT_EQ((*type)->Splits->size(), split.second);
    }
    EXPECT_EQ(dieSounds, 1);
    // The level ends with the field empty, and with it the last world and the game.
    ASSERT_FALSE(modesAfterDeath.empty());
    EXPECT_EQ(modesAfterDeath.front(), "END GAME FINISHED");
    EXPECT_EQ(greyAt500, (std::array<int32_t, 3>{44, 44, 44}));
    EXPECT_GE(goneAfter, 1000);
    EXPECT_LE(goneAfter, 1000 + FRAME);
}

}  // namespace
