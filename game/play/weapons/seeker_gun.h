// The seeker gun TGlimoWeapon: slow wobbling shots that wrap at the edges and, after a straight
// start, turn toward the next visible enemy in turn, or toward one of eight points around the
// field while none is visible. TGlimoData keeps the kind's target cycle.
#pragma once

#include <array>
#include <cstdint>

#include "engine/assets/audio.h"
#include "engine/graphics/entity.h"
#include "game/play/play_types.h"
#include "game/play/weapons/group_record.h"
#include "game/play/weapons/weapon_kinds.h"

// Shots that seek the enemies (item label "GLIMO").
class TGlimoWeapon : public TWeaponKindTemplates<TGlimoWeapon> {
public:
    static constexpr int32_t CHANNEL = 1;
    static constexpr float SPEED = 300.0f;
    static constexpr int32_t STRAIGHT_MS = 400;  // flight before the turn toward the target

    static int32_t DefineFrames();
    static int32_t New();
    // The CreateBullet hook: one seeker shot.
    static int32_t Create(const PlayerRef& player, const WeaponDataRef& weapon, const EntityRef& emitter);
    // The ImpactBullet hook: the shot squashes at the hit point; no sound of its own.
    static AudioRef Impact(const PlayerRef& player, const BulletRef& bullet);
    // The RemoveBullet hook: the shot shrinks away.
    static int32_t Remove(const PlayerRef& player, const BulletRef& bullet);
    // The item's FunctionEnd hook: drops the kind's record.
    static int32_t RemoveData(const PlayerRef& player, const ItemRef& item);
};

// The seekers' target cycle of one item kind.
class TGlimoData : public TGroupRecord<TGlimoData> {
public:
    static constexpr int32_t FALLBACK_SHOTS = 10;  // shots that aim at one fallback point

    int32_t Counter = 0;  // requests left before a new fallback point is drawn
    int32_t Target = 0;   // index of the current fallback point

    // Hidden points at the corners and edge middles of the field, aimed at while no enemy shows.
    static inline std::array<EntityRef, 8> TargetIndex;

    TGlimoData() : TGroupRecord("TGlimoData") {}

    // Run once after TGlimoWeapon::New: an empty record list and the fallback points.
    static int32_t Initialize();
    // The record of the item's kind, made when there is none.
    static Ref Get(const ItemRef& item);
    // What the next shot turns toward: the first visible enemy, which then goes to the end of
    // the enemy list, else the current fallback point.
    EntityRef GetTarget();
    int32_t RemoveData();

private:
    // The fallback point i, made again when a scene reset has removed the points.
    static EntityRef FallbackPoint(int32_t i);
    static void MakeFallbackPoints();
};
