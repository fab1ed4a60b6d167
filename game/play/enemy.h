// TEnemyData, an enemy type and a live enemy (a copy of a type with its own sprite), and the
// enemy manager TEnemy: the live list, the type registry, creation, spawning, freeze pause and the
// toxic conversion.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/audio.h"
#include "engine/graphics/image_sheet.h"
#include "game/play/sprite_data.h"

// Spawn behaviour: appearance, growth and movement; transition scales the growth time.
using TSetUpHook = int32_t (*)(const EnemyRef& enemy, int32_t delay, float transition);
// Per-frame behaviour.
using TEnemyUpdateHook = int32_t (*)(const EnemyRef& enemy);

class TEnemyData : public TSpriteData {
public:
    // Bit of HitMode: a player's contact does not run the enemy's hit effect.
    static constexpr int32_t NOCONTACTHIT = 1;

    std::string UID = ObjectText();  // the type's identity; live copies carry their type's
    std::string Label;               // the sprite shows the frame Label + "BUBBLE"
    SheetRef ImageSheet;
    int32_t Angle = 0;
    int32_t HitMode = 0;
    int32_t Speed = 0;
    AudioRef HitSound;
    TSetUpHook SetUp = &TEnemyData::DummyCall0;
    TEnemyUpdateHook Update = &TEnemyData::DummyCall1;

    TEnemyData() : TSpriteData("TEnemyData") {}
    static EnemyRef New();

    // Removes the sprite from the scene, then takes the enemy off TEnemy::Enemies.
    int32_t Remove() override;
    static int32_t DummyCall0(const EnemyRef& enemy, int32_t delay, float transition);
    static int32_t DummyCall1(const EnemyRef& enemy);
    // Moves the enemy to the head (GoFront) or the end (GoLast) of TEnemy::Enemies.
    EnemyRef GoFront();
    EnemyRef GoLast();
    int32_t UpdateMe();
    int32_t CheckCollision();
    int32_t CheckCollisionWith(const PlayerRef& player);
    // A live record of this type: no sprite, no link, born now.
    EnemyRef Copy() const;
    int32_t SetCollisionRadius(float r);
    int32_t SetSpeed(float s);
    static float GetDistance(int32_t dx, int32_t dy);
    static int32_t FX_EnemyBlink(const SpriteRef& sprite, float alpha1, float alpha2, int32_t time, int32_t slow);

    // Whether this enemy is a live copy of that type (or the type itself).
    bool IsA(const EnemyRef& type) const { return type && UID == type->UID; }

protected:
    void LogKill() const override;

private:
    // Takes the enemy off the live list and appends it at the head or the tail; an enemy no
    // longer in the list stays out.
    EnemyRef MoveInList(bool front);
};

// The enemy manager; never instantiated.
class TEnemy {
public:
    static inline TList<TEnemyData> Enemies;       // the live enemies
    static inline std::vector<EnemyRef> EnemyType;  // the type registry, in registration order
    static inline int32_t PauseTimer = 0;

    static int32_t AddEnemy(const EnemyRef& enemy);
    static int32_t AddEnemyType(const EnemyRef& type);
    static EnemyRef First();
    static EnemyRef Last();
    // The type's registry index; 0 for a type never registered.
    static int32_t Find(const EnemyRef& type);
    static int32_t Pause(std::string_view name);
    static int32_t Resume(std::string_view name);
    static int32_t UpdateAll();
    static int32_t RemoveAll();
    // angle -1 asks for a random heading; the sprite shows after delay ms.
    static EnemyRef CreateBubble(int32_t x, int32_t y, const EnemyRef& type, int32_t angle, int32_t delay,
                                 float transition);
    static int32_t SpawnBubbles(const LevelRef& level, int32_t delay);
    // Every bubble turns toxic; returns the number of live enemies afterwards.
    static int32_t SpawnToxicBubbles();
    // Kills every live enemy for the player without letting any split: each dying record gets
    // its own empty split list, so the list it shares with its type stays whole.
    static int32_t KillAllUnsplit(const PlayerRef& player);
};
