// The villain Krall of the last world: its state record, its cycle of moves, volleys and toxic
// holes, its smoke, hit and death, and the hooks of its bullet and of the hole bubbles.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/graphics/entity.h"
#include "game/play/play_types.h"

// The state of one villain's fight.
class TKRALLAttackData : public TPlayObject {
public:
    std::string ID;   // the villain enemy's own object text
    EntityRef Target; // the point it glides towards: hidden, on a private layer, never drawn
    int32_t Timer = 0;
    int32_t Mode = 0;  // step of the cycle, 0 to 99
    int32_t CreatedTime = 0;

    TKRALLAttackData() : TPlayObject("TKRALLAttackData") {}
};

using KrallDataRef = std::shared_ptr<TKRALLAttackData>;

// The fight's timing and limits.
inline constexpr int32_t KRALL_TICK = 100;           // ms from one tick to the next, at least
inline constexpr int32_t KRALL_CYCLE = 100;          // steps of the cycle
inline constexpr int32_t KRALL_HOLE_LIMIT = 16;      // live TOXICHOLE bubbles that stop new holes
inline constexpr int32_t KRALL_HOLE_CLEARANCE = 128;  // px a hole keeps from every hero, more than
inline constexpr int32_t KRALL_DASHING_AFTER = 300000;  // ms of fight after which holes let dashers out

// Finds or makes the villain's record; with remove set, drops it and returns none.
KrallDataRef GetKRALLData(const EnemyRef& enemy, int32_t remove);
int32_t KRALLUpdate(const EnemyRef& enemy);
int32_t KrallSmoke(const EnemyRef& enemy);
int32_t KrallMove(const EnemyRef& enemy);
int32_t KrallShoot(const EnemyRef& enemy);
int32_t KRALLHit(const SpriteDataRef& record, float x, float y);
TEnemyList KRALLDie(const SpriteDataRef& record, const PlayerRef& player, int32_t flag);
int32_t SetKRALLBullet(const EnemyRef& enemy, int32_t delay, float transition);
TEnemyList KRALLBulletDie(const SpriteDataRef& record, const PlayerRef& player, int32_t flag);
int32_t SetToxicHole(const EnemyRef& enemy, int32_t delay, float transition);
int32_t SetToxicHole2(const EnemyRef& enemy, int32_t delay, float transition);

// The pieces of a tick, open to the tests.
// The glide's lag for a target this many whole pixels away: 5, 10 beyond 200, 20 beyond 400.
int32_t KrallLag(int32_t distance);
// Whether the point lies more than the clearance from every player's hero.
bool ClearOfHeroes(int32_t x, int32_t y);
// Live enemies of the type TOXICHOLE (the dashing kind does not count).
int32_t CountToxicHoles();
// A toxic bubble out of a new hole somewhere clear of the heroes; the dashing kind once the
// fight of d has lasted long enough.
EnemyRef OpenToxicHole(const TKRALLAttackData& d);
