// The bubbles' behaviour, stored in the enemy types' hooks: growing in and drifting, shrinking on
// each hit, bursting and splitting, and the toxic bubbles' burst and dash at the hero.
#pragma once

#include <cstdint>

#include "engine/graphics/sprite.h"
#include "game/play/play_types.h"

// Time of the last toxic dash (the toxic conversion sets it one second ahead).
inline int32_t AttackTimer = 0;

int32_t SetBubble(const EnemyRef& enemy, int32_t delay, float transition);
int32_t BubbleHitFX(const SpriteDataRef& record, float x, float y);
TEnemyList BubbleDie(const SpriteDataRef& record, const PlayerRef& player, int32_t flag);
// One child per type of splits, in order.
TEnemyList SplitBubble(const SpriteRef& sprite, const TEnemyList& splits, int32_t flag);
int32_t BubbleExplodeFX(const SpriteRef& sprite);
TEnemyList ToxicDie(const SpriteDataRef& record, const PlayerRef& player, int32_t flag);
// Works on the head of TEnemy::Enemies, not on the enemy passed.
int32_t ToxicUpdate(const EnemyRef& enemy);
