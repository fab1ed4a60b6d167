// The ghost companion TGhostWeapon (item label "GHOST", channel 5): a blinking ghost that trails
// the hero and fires the hero's channel-1 guns with it, shot for shot, from its own place and
// heading. A ghost lives 25 s; a new one replaces the one out. The ghosts are non-colliding
// shots kept in a chain by TGhostData; the chain is channel 5's shot list itself.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/graphics/entity.h"
#include "game/play/channel.h"
#include "game/play/play_types.h"
#include "game/play/weapons/group_record.h"
#include "game/play/weapons/weapon_kinds.h"

class TGhostWeapon : public TWeaponKindTemplates<TGhostWeapon> {
public:
    static constexpr int32_t CHANNEL = 5;
    static constexpr int32_t MAXGHOSTS = 1;
    static constexpr float DISTANCE = 90.0f;  // behind the chain's last member at creation

    static int32_t DefineFrames();
    static int32_t New();
    // The number of ghosts out for that item kind (0 when there is none).
    static int32_t Count(const ItemRef& item);
    // The ghost item's trigger: each live ghost fires the hero's triggered channel-1 weapons;
    // the ghost item itself never fires.
    static int32_t CheckPlayerShoot(const PlayerRef& player, const WeaponDataRef& weapon);
    // The item's FunctionStart hook: a new ghost behind the chain's last member.
    static int32_t CreateGhost(const PlayerRef& player, const ItemRef& item);
    // The RemoveBullet hook: one ghost vanishes; the chain's last one frees the channel.
    static int32_t Remove(const PlayerRef& player, const BulletRef& bullet);
    // The vanishing of one ghost: it shrinks and fades in a spotlight burst.
    static int32_t RemoveFX(const BulletRef& bullet);
};

// The ghost chain of one item kind.
class TGhostData : public TGroupRecord<TGhostData> {
public:
    EntityRef Emitter;  // what the chain follows: the hero's sprite
    TBulletList Ghosts = std::make_shared<TList<TBullet>>();  // oldest first

    TGhostData() : TGroupRecord("TGhostData") {}

    // The kind's record; made following the emitter when there is none and one is given. A
    // record left with an empty chain takes the given emitter: the hero of an earlier pass of
    // the main cycle may be gone.
    static Ref Get(const ItemRef& item, const EntityRef& emitter);
    // Takes the ghost out of the chain; 1 when that emptied it and the record left DataList.
    int32_t Remove(const BulletRef& bullet);
    // Appends the ghosts, first dropping the oldest ones beyond max.
    int32_t AddGhosts(const std::vector<BulletRef>& ghosts, int32_t max);
    // The sprite of the chain's last ghost, or the emitter.
    EntityRef LastGhost() const;
    // Each ghost faces and follows the one before it, the first the emitter.
    int32_t LinkGhosts();
};
