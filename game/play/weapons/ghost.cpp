// The ghost companion: its templates, the ghost's creation behind the chain, its firing with the
// hero, its vanishing, and the chain record.
#include "game/play/weapons/ghost.h"

#include <algorithm>
#include <string>

#include "engine/graphics/effect.h"
#include "engine/graphics/sprite.h"
#include "game/base/globals.h"
#include "game/play/angles.h"
#include "game/play/bullet.h"
#include "game/play/game_sounds.h"
#include "game/play/item_data.h"
#include "game/play/player.h"
#include "game/play/sheet_frames.h"
#include "game/play/sprite_data.h"
#include "game/play/weapons/bouncing_gun.h"
#include "game/play/weapons/kind_support.h"

namespace {

// The ghost shows its two shoot frames over one interval of the gun, then walks again.
void AnimateShot(TSprite& ghost, int32_t interval)
{
    // A zero or negative interval would give no usable frame rate below, and an animation already
    // running is left to finish, so a ghost firing every frame does not restart its shoot frames
    // each time.
    if (interval <= 0 || ghost.Fx_Find(FxKeyword::ANIMATION)) return;
    ghost.Frame(1);
    // The rate spreads the two shoot frames over one interval: with an interval of 170 ms it is 2
    // * 1000 / 170, about 11.8 frames a second, so each frame shows for about 85 ms.
    ghost.Fx_Animation("NORMAL", 2.0f * 1000.0f / static_cast<float>(interval), interval, 0);
}

// Every live ghost of the chain fires the weapon with the hero's shot of this frame.
void GhostsFire(const PlayerRef& player, const TGhostData& record, const WeaponDataRef& weapon)
{
    record.Ghosts->ForEach([&](const BulletRef& ghost) {
        // Ghosts whose sprite is gone stay in the chain until removed but no longer fire.
        if (ghost->SpriteRemoved()) return;
        // The ghost's sprite is the emitter, so the shot takes the ghost's position and heading,
        // not the hero's.
        weapon->Shoot(player, ghost->Sprite);
        AnimateShot(*ghost->Sprite, weapon->ShootInterval);
    });
}

}  // namespace

int32_t TGhostWeapon::DefineFrames()
{
    return DefineSheetFrames(WeaponSheet, GHOST_FRAMES);
}

int32_t TGhostWeapon::New()
{
    // No eat sound is given, and the template's Duration of 25000 ms is each ghost's life.
    FillKindTemplates<TGhostWeapon>("GHOST", FOREVER, nullptr, {.Duration = 25000});
    MasterItem->FunctionStart = &TGhostWeapon::CreateGhost;
    // The trigger always returns 0, so the ghost item never launches a shot of its own and only
    // makes the ghosts fire.
    WeaponData->ShootTrigger = &TGhostWeapon::CheckPlayerShoot;
    WeaponData->RemoveBullet = &TGhostWeapon::Remove;
    return 0;
}

int32_t TGhostWeapon::Count(const ItemRef& item)
{
    // With a null emitter, Get never makes a record, so counting does not create one.
    const TGhostData::Ref record = TGhostData::Get(item, nullptr);
    return record ? static_cast<int32_t>(record->Ghosts->Count()) : 0;
}

int32_t TGhostWeapon::CheckPlayerShoot(const PlayerRef& player, const WeaponDataRef& weapon)
{
    const TGhostData::Ref record = TGhostData::Get(ShotItem(weapon), nullptr);
    if (!record || record->Ghosts->IsEmpty() || !player) return 0;
    const ChannelRef guns = player->Channel(1);
    // A paused gun channel silences the ghosts too.
    if (guns->Paused != 0) return 0;
    const std::string& ghostKind = MasterItem->UID;
    guns->Items->ForEach([&](const ItemRef& item) {
        const WeaponDataRef& gun = item->WeaponData;
        // The ghost item itself is skipped so its trigger does not call itself, and items without
        // weapon data have no trigger to ask.
        if (!gun || item->UID == ghostKind) return;
        // Each gun's own trigger decides, so the ghosts fire exactly when it reports a shot this
        // frame.
        if (gun->ShootTrigger(player, gun) != 0) GhostsFire(player, *record, gun);
    });
    return 0;
}

int32_t TGhostWeapon::CreateGhost(const PlayerRef& player, const ItemRef& item)
{
    if (!player || !player->Sprite || !item->WeaponData) return 0;
    // Passing the hero's sprite makes the record if there is none, or rebinds an empty chain to
    // the current hero.
    const TGhostData::Ref record = TGhostData::Get(item, player->Sprite);
    const EntityRef leader = record->LastGhost();
    BulletRef ghost = item->WeaponData->MasterBullet->Copy();
    ghost->Sprite = TSprite::New();
    TSprite& sprite = *ghost->Sprite;
    sprite.AttachToLayer(LayerNumber(*player->Sprite));
    sprite.GoFront();
    sprite.SetImageSheet(WeaponSheet);
    sprite.SetFrames(std::vector<std::string>{"GHOSTWALK", "GHOSTSHOOT1", "GHOSTSHOOT2"});
    const double heading = leader->Rot - 90.0;
    // Heading is Rot minus 90 because the art faces up; with Rot 90 the heading is 0 and the ghost
    // lands 90 units left of its leader, behind it.
    sprite.Position(static_cast<float>(leader->_X - DISTANCE * CosDeg(heading)),
                    static_cast<float>(leader->_Y - DISTANCE * SinDeg(heading)));
    sprite.Rotation(leader->_Angle);
    sprite.ImageRotation(leader->Rot);
    sprite.Scale(2.0f);
    sprite.Fx_ScaleTo(1, 1, 11, 11, 2000, 0);
    sprite.Fx_SmoothBlink(0.8f, 0.2f, 2000, -1, 0);
    // With MAXGHOSTS at 1 there is no room for old ghosts, so any ghost out is dropped before the
    // new one joins.
    record->AddGhosts({ghost}, MAXGHOSTS);
    // Channel 5's shot list is the chain itself, so the bullet code ages and removes the very
    // ghosts the record holds.
    player->Channel(CHANNEL)->Bullets = record->Ghosts;
    PlaySound(GhostAppears);
    return 0;
}

int32_t TGhostWeapon::Remove(const PlayerRef& player, const BulletRef& bullet)
{
    RemoveFX(bullet);
    PlaySound(GhostDestroy);
    const ItemRef item = bullet->Item.Get();
    const TGhostData::Ref record = TGhostData::Get(item, nullptr);
    // A null item yields no record; only the ghost that empties the chain takes the item out of
    // channel 5.
    if (record && record->Remove(bullet) == 1 && player) player->Channel(CHANNEL)->RemoveItem(item);
    return 0;
}

int32_t TGhostWeapon::RemoveFX(const BulletRef& bullet)
{
    if (!bullet->Sprite) return 0;
    TSprite& sprite = *bullet->Sprite;
    sprite.Fx_Clear("FACEOBJECT");
    // The dying ghost stops facing and following its leader, so it fades where it stands.
    sprite.Fx_Clear("FOLLOWOBJECT");
    sprite.Fx_ScaleTo(0, 0, 0, 0, 200, 0);
    sprite.Fx_AlphaFade(0, 200, 0);
    sprite.Fx_AutoRemove(200);
    TBouncingWeapon::SpotlightBurst(LayerNumber(sprite), "GHOSTSPOTLIGHT", sprite._X, sprite._Y, true);
    return 0;
}

TGhostData::Ref TGhostData::Get(const ItemRef& item, const EntityRef& emitter)
{
    if (!item) return nullptr;
    if (Ref record = Find(item->UID)) {
        // A chain with ghosts keeps its emitter so the following links stay valid.
        if (emitter && record->Ghosts->IsEmpty()) record->Emitter = emitter;
        return record;
    }
    if (!emitter) return nullptr;
    Ref record = Append(item->UID);
    record->Emitter = emitter;
    return record;
}

int32_t TGhostData::Remove(const BulletRef& bullet)
{
    bullet->Link.Remove();
    if (Ghosts->IsEmpty()) {
        // Qualified so the base unlink from DataList runs, not this overload.
        TGroupRecord::Remove();
        return 1;
    }
    // The ghost behind the removed one must now follow the removed one's leader.
    LinkGhosts();
    return 0;
}

int32_t TGhostData::AddGhosts(const std::vector<BulletRef>& ghosts, int32_t max)
{
    // For example, max 2 with one incoming ghost leaves room for 1, so of three ghosts out the two
    // oldest go.
    const auto room = static_cast<std::size_t>(std::max(0, max - static_cast<int32_t>(ghosts.size())));
    while (Ghosts->Count() > room) {
        const BulletRef oldest = Ghosts->First();
        TGhostWeapon::RemoveFX(oldest);  // dropped without the destroy sound
        // Unlinking shrinks the count; without it the loop would never end.
        oldest->Link.Remove();
    }
    // Each ghost keeps its link so Remove can unlink it later.
    for (const BulletRef& ghost : ghosts) ghost->Link = Ghosts->AddLast(ghost);
    LinkGhosts();
    return 0;
}

EntityRef TGhostData::LastGhost() const
{
    const BulletRef last = Ghosts->Last();
    return last && last->Sprite ? EntityRef(last->Sprite) : Emitter;
}

int32_t TGhostData::LinkGhosts()
{
    EntityRef leader = Emitter;
    Ghosts->ForEach([&](const BulletRef& ghost) {
        // A ghost without a sprite does not become the leader, so the next one follows the last
        // ghost that has a sprite.
        if (!ghost->Sprite) return;
        TSprite& sprite = *ghost->Sprite;
        // Old effects are cleared first so relinking replaces them instead of stacking new ones.
        sprite.Fx_Clear("FACEOBJECT");
        sprite.Fx_Clear("FOLLOWOBJECT");
        sprite.Fx_FaceObject(leader, 1, -1, 0);
        sprite.Fx_FollowObject(leader, 0, 0, 10, -1, 0);
        leader = ghost->Sprite;
    });
    return 0;
}
