// TBullet: one shot of a weapon: its flight, expiry, wall bounce and hit on the first enemy it
// touches, and the item that fired it, through whose weapon data its impact and removal hooks run.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/assets/audio.h"
#include "game/play/sprite_data.h"

// The item that fired a shot. A live shot holds its item; the template bullet inside a weapon
// record only watches the item that owns the record (item -> weapon -> bullet -> item would be a
// cycle that is never freed).
class TBulletItem {
public:
    void Hold(ItemRef item)
    {
        strong_ = std::move(item);
        weak_.reset();
    }
    void Watch(const ItemRef& item)
    {
        weak_ = item;
        strong_.reset();
    }
    ItemRef Get() const { return strong_ ? strong_ : weak_.lock(); }

private:
    ItemRef strong_;
    std::weak_ptr<TItemData> weak_;
};

class TBullet : public TSpriteData {
public:
    // Bits of HitMode.
    static constexpr int32_t PIERCE = 1;     // a hit costs the shot no life
    static constexpr int32_t BOUNCE = 2;     // reflects off the edges, turns back from an enemy
    static constexpr int32_t HARMLESS = 4;   // the enemy loses no life and gets no hit effect
    static constexpr int32_t REPULSE = 8;    // the enemy is pushed 100 px away
    static constexpr int32_t FASTSPLIT = 16; // handed on as the kill flag

    int32_t HitMode = 0;
    TBulletItem Item;
    // Node in the firing kind's own list of its shots on the field (the eggs lying), beside Link.
    TLinkHandle<TBullet> GroupLink;

    TBullet() : TSpriteData("TBullet") {}
    static BulletRef New();

    // The UID of the item that fired the shot.
    std::string UID() const;
    AudioRef ImpactBullet(const PlayerRef& player);
    int32_t RemoveBullet(const PlayerRef& player);
    // A new shot with the copied fight data, HitMode and Item; no sprite, no link, born now.
    BulletRef Copy() const;
    int32_t Update(const PlayerRef& player);
    int32_t CheckCollision(const PlayerRef& player);
    int32_t CheckCollisionWith(const EnemyRef& target, const PlayerRef& player);
    static float GetDistance(int32_t dx, int32_t dy);
    static int32_t CheckWallBounce(const SpriteRef& sprite, int32_t margin);

    // The circle test alone: the target can be hit and the two circles meet.
    bool Touches(const TEnemyData& target) const;
    // The heading of a push away from the shot at angle a: kept within 30 degrees of the
    // diagonal of a's quadrant, then turned 10 degrees on.
    static int32_t RepulseAngle(int32_t a);

private:
    // Turns the shot back from the enemy it hit; false when it has no "MOVE" to turn.
    bool BounceBack();
    void Repulse(const TEnemyData& target) const;
};
