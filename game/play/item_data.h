// TItemData, the record of every item (bonus items, weapon templates and their live copies) with
// its pick-up test, copies and eat sounds; and TWeaponData, a weapon item's trigger, shot gate,
// ammunition, template bullet and shot hooks.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/audio.h"
#include "engine/graphics/entity.h"
#include "engine/graphics/image_sheet.h"
#include "engine/graphics/sprite.h"
#include "game/play/play_types.h"

// Item hooks: start (eaten), end (timed item ran out), removal by a skin change.
using TItemHook = int32_t (*)(const PlayerRef& player, const ItemRef& item);
// Non-zero: fire now.
using TShootTriggerHook = int32_t (*)(const PlayerRef& player, const WeaponDataRef& weapon);
// Creates the shot or shots at the emitter.
using TCreateBulletHook = int32_t (*)(const PlayerRef& player, const WeaponDataRef& weapon, const EntityRef& emitter);
// Effect of a hit; returns the impact sound or none.
using TImpactBulletHook = AudioRef (*)(const PlayerRef& player, const BulletRef& bullet);
// Effect when a shot goes.
using TRemoveBulletHook = int32_t (*)(const PlayerRef& player, const BulletRef& bullet);

// Shared by reference between a template and its copies.
using TAudioArray = std::shared_ptr<std::vector<AudioRef>>;
using TIntArray = std::shared_ptr<std::vector<int32_t>>;

class TItemData : public TPlayObject {
public:
    std::string UID = ObjectText();  // the kind: copies take their template's
    TLinkHandle<TItemData> Link;      // node in the channel list that holds the item
    SpriteRef Sprite;                 // the pick-up sprite while on the field
    int32_t Channel = 0;
    std::string Label;
    std::string ShowLabel;
    int32_t Points = 0;
    SheetRef ImageSheet;
    int32_t Duration = 0;  // 0: instant; FOREVER: runs until removed
    int32_t ItemTimer = 0;
    int32_t PauseTimer = 0;  // 0: not paused by a skin
    WeaponDataRef WeaponData;
    AudioRef EatSound;
    TAudioArray RandomEatSound = std::make_shared<std::vector<AudioRef>>();
    TIntArray RandomEatFlags = std::make_shared<std::vector<int32_t>>();
    TItemHook FunctionStart = &TItemData::DummyCall;
    TItemHook FunctionEnd = &TItemData::DummyCall;
    TItemHook RemoveAll = &TItemData::DummyCall;
    // Node in TItem::CreatedItems while the item lies on the field (Link is the channel's).
    TLinkHandle<TItemData> CreatedLink;

    // The pick-up radius of every item.
    static inline int32_t CollisionRadius = 22;

    TItemData() : TPlayObject("TItemData") {}
    static ItemRef New();

    static int32_t DummyCall(const PlayerRef& player, const ItemRef& item);
    // Takes the item off the field.
    int32_t Remove();
    // The pick-up test.
    int32_t Update();
    int32_t TimeOver() const;
    // A live copy: the template's UID, its fields, its own weapon record whose bullet points here.
    ItemRef Copy() const;
    int32_t Set(const TItemData& source);
    int32_t SetEatSound(const TSoundSource& source, float volume, platform::ChannelRef channel);
    int32_t AddRandomEatSound(int32_t n, const TSoundSource& source, float volume, platform::ChannelRef channel);
    int32_t PlayEatSound();
    static float GetDistance(int32_t dx, int32_t dy);
};

class TWeaponData : public TPlayObject {
public:
    int32_t ShootInterval = 0;
    int32_t RemainBullets = 0;  // stops when a shot brings it to exactly 0
    BulletRef MasterBullet;
    int32_t NextShootTime = 0;
    TShootTriggerHook ShootTrigger = &TWeaponData::AutoShoot;
    TCreateBulletHook CreateBullet = &TWeaponData::DummyCall4;
    TImpactBulletHook ImpactBullet = &TWeaponData::DummyCall1;
    TRemoveBulletHook RemoveBullet = &TWeaponData::DummyCall2;

    TWeaponData() : TPlayObject("TWeaponData") {}
    static WeaponDataRef New();

    static AudioRef DummyCall1(const PlayerRef& player, const BulletRef& bullet);
    static int32_t DummyCall2(const PlayerRef& player, const BulletRef& bullet);
    static int32_t DontShoot(const PlayerRef& player, const WeaponDataRef& weapon);
    static int32_t AutoShoot(const PlayerRef& player, const WeaponDataRef& weapon);
    static int32_t DummyCall4(const PlayerRef& player, const WeaponDataRef& weapon, const EntityRef& emitter);
    // Same interval, ammunition and hooks, a copy of the template bullet, NextShootTime 0.
    WeaponDataRef Copy() const;
    // The shot gate; 1 when a shot fired.
    int32_t Shoot(const PlayerRef& player, const EntityRef& emitter);
};
