// The yellow and the dark shield: their templates, the volley on the kind's orbit, the yellow
// push flash, and the shields' fade-out one by one or all at once.
#include "game/play/weapons/shields.h"

#include <vector>

#include "game/base/globals.h"
#include "game/base/rand.h"
#include "game/play/angles.h"
#include "game/play/bullet.h"
#include "game/play/channel.h"
#include "game/play/game_sounds.h"
#include "game/play/item_data.h"
#include "game/play/player.h"
#include "game/play/sprite_data.h"
#include "game/play/weapons/kind_support.h"
#include "game/play/weapons/shield_group.h"

namespace {

// Takes the item out of the player's channel (nothing when it is not held there).
void LeaveChannel(const PlayerRef& player, int32_t channel, const ItemRef& item)
{
    // With a null player or item the channel is not asked at all.
    if (player && item) player->Channel(channel)->RemoveItem(item);
}

// The sprite of an impact flash on the shield's layer at its logical position.
SpriteRef FlashSprite(const TSprite& at, const char* frame)
{
    SpriteRef sprite = NewFrameSprite(LayerNumber(at), WeaponSheet, frame);
    sprite->Position(at._X, at._Y);
    sprite->Blend(4);
    return sprite;
}

}  // namespace

template <class Kind>
int32_t TShieldWeaponFamily<Kind>::Create(const PlayerRef& player, const WeaponDataRef& weapon, const EntityRef& emitter)
{
    // Without a player or a shot template nothing is fired; emitter is dereferenced below and must
    // be set.
    if (!player || !weapon->MasterBullet) return 0;
    // The orbit is centred on the player's sprite, not on emitter, which only gives the shields'
    // layer.
    const TShieldData::Ref group = TShieldData::Get(ShotItem(weapon), player->Sprite, Kind::SPIN);
    if (!group) return 0;
    // The old volley fades out where it stands; its auto-removal takes it off the channel.
    while (group->Count() > 0) {
        RemoveFX(group->Bullets.First());
        // Flag 0 keeps the group even when it empties, so the new volley hangs on the same
        // rotator; Bullets.First and Remove both take the oldest shield.
        group->Remove(0);
    }
    std::vector<BulletRef> volley;
    // Each of the three copies joins the channel before AddGroup hangs them all on the orbit at
    // Kind::RADIUS; OrderShields then spaces them at 0, 120 and 240 degrees.
    for (int32_t i = 0; i < SHIELDS; ++i) {
        BulletRef bullet = weapon->MasterBullet->Copy();
        bullet->Sprite = TSprite::New();
        bullet->Sprite->AttachToLayer(LayerNumber(*emitter));
        Set(bullet, emitter);
        AddToChannel(player, CHANNEL, bullet);
        volley.push_back(bullet);
    }
    group->AddGroup(volley, Kind::RADIUS, Kind::SPIN);
    group->OrderShields();
    return 0;
}

template <class Kind>
int32_t TShieldWeaponFamily<Kind>::Set(const BulletRef& bullet, const EntityRef&)
{
    TSprite& sprite = *bullet->Sprite;
    sprite.GoFront();
    sprite.SetImageSheet(WeaponSheet);
    sprite.SetFrames(std::vector<std::string>{Kind::BULLET_FRAME});
    // Kept off the field at -500,-500 until the snap effect from AddGroup moves it onto the orbit.
    sprite.Position(-500, -500);
    sprite.Scale(2.0f, 2.0f);
    // Clearing every effect first leaves only the 2000 ms shrink from scale 2 to 1.
    sprite.Fx_Clear("ALL");
    sprite.Fx_ScaleTo(1.0f, 1.0f, 11, 11, 2000, 0);
    return 0;
}

template <class Kind>
int32_t TShieldWeaponFamily<Kind>::Remove(const PlayerRef& player, const BulletRef& bullet)
{
    RemoveFX(bullet);
    const ItemRef item = bullet->Item.Get();
    // With a null emitter Get only finds a group and never makes one.
    const TShieldData::Ref group = TShieldData::Get(item, nullptr, 0);
    if (!group) return 0;
    // Remove(1) dissolves the group when its last shield went and returns 1, so the item leaves
    // the channel; otherwise the rest are re-spaced, e.g. two left end at 0 and 180 degrees.
    if (group->Remove(1) == 1) LeaveChannel(player, CHANNEL, item);
    else group->OrderShields();
    return 0;
}

template <class Kind>
int32_t TShieldWeaponFamily<Kind>::RemoveAll(const PlayerRef& player, const ItemRef& item)
{
    if (const TShieldData::Ref group = TShieldData::Get(item, nullptr, 0)) {
        // Each Remove(1) takes one shield; the last one dissolves the group, after which Count is
        // 0 and the loop stops.
        while (group->Count() > 0) {
            RemoveFX(group->Bullets.First());
            group->Remove(1);
        }
    }
    // Runs also when the kind has no group, so the item still leaves the channel.
    LeaveChannel(player, CHANNEL, item);
    return 0;
}

template <class Kind>
int32_t TShieldWeaponFamily<Kind>::RemoveFX(const BulletRef& bullet)
{
    if (!bullet->Sprite) return 0;
    // Scale, fade and removal share 500 ms, so the shield vanishes just as it is removed.
    bullet->Sprite->Fx_ScaleTo(0, 0, 0, 0, 500, 0);
    bullet->Sprite->Fx_AlphaFade(0, 500, 0);
    bullet->Sprite->Fx_AutoRemove(500);
    return 0;
}

template <class Kind>
void TShieldWeaponFamily<Kind>::FillTemplates(const std::string& label, const AudioRef& eatSound, int32_t points,
                                              int32_t damage, int32_t hitMode, int32_t duration)
{
    FillKindTemplates<Kind>(label, FOREVER, eatSound,
                            {.Life = 0, .Points = points, .Damage = damage, .CollisionRadius = 10.0f,
                             .Duration = duration, .HitMode = hitMode});
    const WeaponDataRef& weapon = Kind::WeaponData;
    weapon->RemainBullets = 1;  // one volley per pick-up
    weapon->CreateBullet = &Kind::Create;
    weapon->RemoveBullet = &Kind::Remove;
    Kind::MasterItem->RemoveAll = &Kind::RemoveAll;
}

// The member templates are defined only in this file, so these explicit instantiations emit the
// code other files link against for the two kinds.
template class TShieldWeaponFamily<TYellowShieldWeapon>;
template class TShieldWeaponFamily<TDarkShieldWeapon>;

int32_t TYellowShieldWeapon::DefineFrames()
{
    return DefineSheetFrames(WeaponSheet, {
        {"YELLOWSHIELDICON", 64, 448, 64, 64},
        {"YELLOWSHIELDBULLET", 64, 384, 64, 64},
        {"YELLOWSHIELDIMPACT", 64, 320, 64, 64},
        {"YELLOWSHIELDSPOTLIGHT", 64, 256, 64, 64},
    });
}

int32_t TYellowShieldWeapon::New()
{
    // Yellow: 5 points, no damage, pierce and repulse, shot duration 20000.
    FillTemplates("YELLOWSHIELD", YellowShieldEat, 5, 0, TBullet::PIERCE | TBullet::REPULSE, 20000);
    WeaponData->ImpactBullet = &TYellowShieldWeapon::Impact;
    return 0;
}

AudioRef TYellowShieldWeapon::Impact(const PlayerRef&, const BulletRef& bullet)
{
    // The sound is returned even when there is no sprite to flash.
    if (!bullet->Sprite) return BubbleRepulsion;
    const TSprite& at = *bullet->Sprite;
    SpriteRef spot = FlashSprite(at, "YELLOWSHIELDSPOTLIGHT");
    spot->Color(255, 255, 0);
    spot->Fx_AutoRemove(200);
    spot->Scale(2.0f, 2.0f);
    spot->Fx_ScaleTo(0.2f, 0.2f, 0, 0, 200, 0);
    spot->Fx_AlphaFade(0.5f, 200, 0);
    // Sparks fly outward at 100 px/s; i = 2 gives a heading of 181 to 270 degrees.
    for (int32_t i = 0; i < 4; ++i) {
        SpriteRef spark = FlashSprite(at, "YELLOWSHIELDIMPACT");
        const int32_t a = 90 * i + Rand(1, 90);  // one spark in each quarter
        spark->Rotation(static_cast<float>(a));
        // Plus 90 because image rotation 0 points up, the offset that PlaceAhead takes away.
        spark->ImageRotation(static_cast<float>(a + 90));
        spark->Fx_Move(static_cast<float>(100 * CosDeg(a)), static_cast<float>(100 * SinDeg(a)), 0, -1, 0);
        // Scale 0.2 or 0.3, shrinking to 0.05 over the 700 ms the spark lives.
        const float scale = 0.1f * static_cast<float>(Rand(2, 3));
        spark->Scale(scale, scale);
        spark->Fx_ScaleTo(0.05f, 0.05f, 0, 0, 700, 0);
        spark->Fx_AlphaFade(0.5f, 500, 200);
        spark->Fx_AutoRemove(700);
    }
    return BubbleRepulsion;
}

int32_t TDarkShieldWeapon::DefineFrames()
{
    return DefineSheetFrames(WeaponSheet, {
        {"DARKSHIELDICON", 192, 256, 64, 64},
        {"DARKSHIELDBULLET", 256, 256, 64, 64},
    });
}

int32_t TDarkShieldWeapon::New()
{
    // Dark: no points, 5 damage, pierce and fast split, shot duration 6000.
    FillTemplates("DARKSHIELD", DarkShieldEat, 0, 5, TBullet::PIERCE | TBullet::FASTSPLIT, 6000);
    return 0;
}
