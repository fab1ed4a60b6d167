// The hero's trails of channel 0: fading after-images dropped behind the walking hero. The
// normal trail TGlimoTrail ("GLIMOTRAIL") comes with every game; the berserk skin puts the black,
// twice as wide TBerserkTrail ("BERSERKTRAIL") in its place. Their trigger drops the images and
// never fires; TTrailData keeps each kind's last after-image.
#pragma once

#include <cstdint>

#include "engine/graphics/entity.h"
#include "game/play/play_types.h"
#include "game/play/weapons/group_record.h"
#include "game/play/weapons/weapon_kinds.h"

// What the two trails share; Kind gives its SIZE and whether its images are black.
template <class Kind>
class TTrailFamily : public TWeaponKindTemplates<Kind> {
public:
    static constexpr int32_t CHANNEL = 0;

    // The trigger: drops an after-image when the hero has moved far enough; never fires.
    static int32_t AutoFireDistance(const PlayerRef& player, const WeaponDataRef& weapon);

protected:
    static void FillTemplates(const char* label);
};

class TGlimoTrail : public TTrailFamily<TGlimoTrail> {
public:
    static constexpr int32_t SIZE = 1;
    static constexpr bool BLACK = false;

    static int32_t DefineFrames();
    static int32_t New();
};

class TBerserkTrail : public TTrailFamily<TBerserkTrail> {
public:
    static constexpr int32_t SIZE = 2;
    static constexpr bool BLACK = true;

    static int32_t DefineFrames();
    static int32_t New();
};

// The last after-image of one trail kind.
class TTrailData : public TGroupRecord<TTrailData> {
public:
    static constexpr int32_t WALKING = 1;
    static constexpr int32_t THROWN = 2;

    EntityRef LastTrail;  // a bare entity at the hero until the first image

    TTrailData() : TGroupRecord("TTrailData") {}

    // The kind's record; a new one starts from a bare entity at the emitter's position.
    static Ref Get(const ItemRef& item, const EntityRef& emitter);
    // Drops one after-image of the kind (WALKING or THROWN) at the hero's sprite, unless hidden.
    int32_t Create(int32_t kind, const PlayerRef& player, int32_t size);
};
