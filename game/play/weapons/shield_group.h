// TShieldData: the orbit of one shield kind around the hero. Hidden helper entities and the
// engine's snap and rotate effects carry the shields, so no shield position is computed here: a
// rotator pinned to the hero spins, each shield's angle entity holds its place on the circle and
// its target entity adds the two, and the shield sprite stands the radius away along it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/graphics/entity.h"
#include "game/play/play_types.h"
#include "game/play/weapons/group_record.h"

class TShieldData : public TGroupRecord<TShieldData> {
public:
    EntityRef Rotator;        // pinned to the hero, spinning at the kind's speed
    TList<tENTITY> Angles;    // one per shield, newest at the head
    TList<tENTITY> Targets;   // one per shield, oldest at the head
    TList<TBullet> Bullets;   // the shields, oldest at the head

    TShieldData() : TGroupRecord("TShieldData") {}

    // The group of the item's kind. A kind without one gets a new group spinning at speed degrees
    // a second around the emitter, or none when the emitter is none. Emitter and speed are ignored
    // for a group that exists.
    static Ref Get(const ItemRef& item, const EntityRef& emitter, int32_t speed);

    // Hangs every shot of the list on the orbit at radius px (the spin is the rotator's already).
    int32_t AddGroup(const std::vector<BulletRef>& bullets, int32_t radius, int32_t spin);
    // Takes the oldest shield out (the shot itself is left to the caller); with a non-zero flag
    // the group dissolves when that was the last one, and then returns 1.
    int32_t Remove(int32_t flag);
    int32_t Count() const;
    // Slides the shields to even spacing over 100 ms, the newest at 0 degrees.
    int32_t OrderShields();
};
