// The seeker gun: its templates, launch, squash and shrink, and the kind's target cycle.
#include "game/play/weapons/seeker_gun.h"

#include <vector>

#include "engine/graphics/sprite.h"
#include "game/base/globals.h"
#include "game/base/rand.h"
#include "game/play/angles.h"
#include "game/play/bullet.h"
#include "game/play/enemy.h"
#include "game/play/game_driver.h"
#include "game/play/game_sounds.h"
#include "game/play/item_data.h"
#include "game/play/sprite_data.h"
#include "game/play/weapons/kind_support.h"

namespace {

// Eight fixed places indexed by Target in FallbackPoint; indices 0 to 7 match the Rand(0, 7) draw
// in GetTarget.
constexpr std::array<std::array<int32_t, 2>, 8> FALLBACK_PLACES = {{
    {0, 0}, {512, 0}, {1024, 0}, {0, 384}, {1024, 384}, {0, 768}, {512, 768}, {1024, 768},
}};

}  // namespace

int32_t TGlimoWeapon::DefineFrames()
{
    return DefineSheetFrames(WeaponSheet, {
        {"GLIMOICON", 64, 0, 64, 64},
        {"GLIMOBULLET", 64, 64, 64, 64},
    });
}

int32_t TGlimoWeapon::New()
{
    // The item's duration is 8000 and the shot's 4000; each shot carries 2 damage, 20 points and a
    // 7 px collision radius.
    FillKindTemplates<TGlimoWeapon>("GLIMO", 8000, EatSound,
                                    {.Life = 0, .Points = 20, .Damage = 2, .CollisionRadius = 7.0f, .Duration = 4000});
    MasterItem->FunctionEnd = &TGlimoWeapon::RemoveData;
    WeaponData->ShootTrigger = &MouseClick1;
    WeaponData->ShootInterval = 150;
    WeaponData->CreateBullet = &TGlimoWeapon::Create;
    WeaponData->ImpactBullet = &TGlimoWeapon::Impact;
    WeaponData->RemoveBullet = &TGlimoWeapon::Remove;
    return 0;
}

int32_t TGlimoWeapon::Create(const PlayerRef& player, const WeaponDataRef& weapon, const EntityRef& emitter)
{
    // With no item behind the weapon, data is null and the shot flies straight on without a
    // target.
    const TGlimoData::Ref data = TGlimoData::Get(ShotItem(weapon));
    BulletRef bullet = weapon->MasterBullet->Copy();
    bullet->Sprite = NewFrameSprite(LayerNumber(*emitter), WeaponSheet, "GLIMOBULLET");
    TSprite& sprite = *bullet->Sprite;
    sprite.Rotation(emitter->_Angle);
    sprite.ImageRotation(emitter->Rot);
    sprite.Fx_Scale(1.0f, 1.5f, 1.0f, 0.8f, 200, -1, 0);
    PlaceAhead(sprite, *emitter);
    const double h = emitter->Rot - 90.0;
    // Relative mode: the velocity turns with the sprite's direction, which the facing sets.
    sprite.Fx_Move(static_cast<float>(SPEED * CosDeg(h)), static_cast<float>(SPEED * SinDeg(h)), 2, -1, 0);
    // The wrap zone is widened by the collision radius on every side, so with radius 7 it spans -7
    // to FIELD_WIDTH + 7 and a shot wraps only after passing 7 px beyond an edge.
    const int32_t r = static_cast<int32_t>(bullet->CollisionRadius);
    sprite.Fx_WrapZone(-r, -r, FIELD_WIDTH + 2 * r, FIELD_HEIGHT + 2 * r, -1, 0);
    // A turn value drawn per shot, so shots of a burst do not all curve alike.
    const int32_t turn = Rand(3, 5);
    // The turn starts after STRAIGHT_MS, so each shot first flies 400 ms straight along the
    // emitter's heading; each shot with data calls GetTarget, which advances the kind's cycle.
    if (data) sprite.Fx_FaceObject(data->GetTarget(), turn, -1, STRAIGHT_MS);
    AddToChannel(player, CHANNEL, bullet);
    PlaySound(GlimoShoot);
    return 0;
}

AudioRef TGlimoWeapon::Impact(const PlayerRef&, const BulletRef& bullet)
{
    if (!bullet->Sprite) return nullptr;
    EntityRef squash = bullet->Sprite->Copy();  // no effects: it stays at the hit point
    squash->Fx_ScaleTo(2.0f, 0.5f, 0, 0, 200, 0);
    squash->Fx_AlphaFade(0.2f, 200, 0);
    squash->Fx_AutoRemove(200);
    // Only the copy shows the squash, widening to 2 by 0.5 and fading over 200 ms before removing
    // itself.
    bullet->Sprite->Remove();
    return nullptr;
}

int32_t TGlimoWeapon::Remove(const PlayerRef&, const BulletRef& bullet)
{
    if (!bullet->Sprite) return 0;
    // Shrinks to nothing over the same 200 ms after which it is removed.
    bullet->Sprite->Fx_ScaleTo(0, 0, 0, 0, 200, 0);
    bullet->Sprite->Fx_AutoRemove(200);
    return 0;
}

int32_t TGlimoWeapon::RemoveData(const PlayerRef&, const ItemRef& item)
{
    if (const TGlimoData::Ref data = TGlimoData::Get(item)) data->RemoveData();
    return 0;
}

int32_t TGlimoData::Initialize()
{
    // Drops every record, so each kind's cycle starts again with Counter 0.
    DataList.Clear();
    MakeFallbackPoints();
    return 0;
}

TGlimoData::Ref TGlimoData::Get(const ItemRef& item)
{
    if (!item) return nullptr;
    if (Ref data = Find(item->UID)) return data;
    return Append(item->UID);
}

EntityRef TGlimoData::GetTarget()
{
    // Walks the enemies from the head; those without a sprite or invisible are skipped by
    // returning true, and the first visible one stops the walk.
    EnemyRef first;
    TEnemy::Enemies.WalkLinks([&](const TLinkRef<TEnemyData>& link) {
        const TEnemyData& enemy = *link->Value();
        if (!enemy.Sprite || enemy.Sprite->_Visible == 0) return true;
        first = link->Value();
        return false;
    });
    if (first) {
        first->GoLast();  // the next shot takes the next visible enemy
        return first->Sprite;
    }
    // Counter 0 draws a new point and sets FALLBACK_SHOTS; with 10, the drawing request and the
    // next nine aim there, and the eleventh draws again.
    if (Counter == 0) {
        Counter = FALLBACK_SHOTS;
        Target = Rand(0, 7);
    }
    --Counter;
    return FallbackPoint(Target);
}

int32_t TGlimoData::RemoveData()
{
    return Remove();
}

EntityRef TGlimoData::FallbackPoint(int32_t i)
{
    // Only point i is checked, but finding it removed makes all eight again.
    const EntityRef& point = TargetIndex[static_cast<std::size_t>(i)];
    // Every scene reset (after the intro, each menu and each game) removes the points with
    // everything else; a turn toward a removed point would end at once.
    if (!point || point->Removed() != 0) MakeFallbackPoints();
    return TargetIndex[static_cast<std::size_t>(i)];
}

void TGlimoData::MakeFallbackPoints()
{
    // The points are copies of one hidden model on layer 0; the model itself is removed once they
    // exist.
    EntityRef model = tENTITY::New();
    model->AttachToLayer(0);
    model->Hide();
    for (std::size_t i = 0; i < TargetIndex.size(); ++i) {
        TargetIndex[i] = model->Copy();
        TargetIndex[i]->Position(static_cast<float>(FALLBACK_PLACES[i][0]), static_cast<float>(FALLBACK_PLACES[i][1]));
    }
    model->Remove();
}
