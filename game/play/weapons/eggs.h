// The eggs TEggWeapon (item label "EGG", channel 3): each pick-up adds ten eggs to a stock, and the
// walking hero lays them behind it as mines. The fuller the stock, the bigger, stronger, sparser
// and shorter-lived the eggs. TEggData keeps the stock, the laying anchor and the eggs lying.
#pragma once

#include <cstdint>

#include "engine/assets/audio.h"
#include "engine/graphics/effect.h"
#include "engine/graphics/entity.h"
#include "game/play/play_types.h"
#include "game/play/weapons/group_record.h"
#include "game/play/weapons/weapon_kinds.h"

class TEggWeapon : public TWeaponKindTemplates<TEggWeapon> {
public:
    static constexpr int32_t CHANNEL = 3;
    static constexpr int32_t ADDEGGVALUE = 10;
    static constexpr int32_t DURATION1 = 15000;
    static constexpr int32_t DURATION2 = 20000;
    static constexpr int32_t DURATION3 = 25000;

    static int32_t DefineFrames();
    static int32_t New();
    // The trigger: 1 when the hero has walked far enough from the last egg to lay the next.
    static int32_t AutoFireDistance(const PlayerRef& player, const WeaponDataRef& weapon);
    // The item's FunctionStart hook: ten more eggs in stock.
    static int32_t AddEggs(const PlayerRef& player, const ItemRef& item);
    // The item's RemoveAll hook: every egg lying goes at once and the record with them.
    static int32_t RemoveAll(const PlayerRef& player, const ItemRef& item);
    // The game's tear-down: every record goes, with the stock of an item that had already left
    // its channel (its last egg gone), so no stock outlives its game.
    static int32_t RemoveAllRecords();
    // The CreateBullet hook: lays one egg behind the emitter.
    static int32_t Create(const PlayerRef& player, const WeaponDataRef& weapon, const EntityRef& emitter);
    // The ImpactBullet hook: the burst; no sound of its own.
    static AudioRef ImpactEggBullet(const PlayerRef& player, const BulletRef& bullet);
    // The RemoveBullet hook: the fade-out at the end of an egg's life.
    static int32_t RemoveEggBullet(const PlayerRef& player, const BulletRef& bullet);
};

// The egg kind's stock and the eggs it laid.
class TEggData : public TGroupRecord<TEggData> {
public:
    int32_t Duration = 0;  // life of the egg about to be laid
    int32_t Count = 0;     // eggs in stock
    float X = 0, Y = 0;    // where the hero stood when it laid the last egg
    TList<TBullet> Eggs;   // the eggs lying, in laying order

    // The wobble of the egg laid last; the next egg starts 45 degrees behind its phase.
    static inline FxRef Orbit = std::make_shared<tTHING_FX>();

    TEggData() : TGroupRecord("TEggData") {}

    // The kind's record, made with the anchor on the player's sprite when there is none.
    static Ref Get(const ItemRef& item, const PlayerRef& player);
    // Takes a laid egg off the record; true when none is left lying.
    bool TakeEgg(const BulletRef& egg);
};
