// The weapon kinds' shared template filling, launch and channel hand-over.
#include "game/play/weapons/kind_support.h"

#include "game/base/globals.h"
#include "game/base/layers.h"
#include "game/play/angles.h"
#include "game/play/bullet.h"
#include "game/play/channel.h"
#include "game/play/enemy.h"
#include "game/play/item_data.h"
#include "game/play/player.h"
#include "game/play/player_score.h"
#include "game/play/sprite_data.h"

// Item fields are set for every kind; the weapon and bullet part runs only when both templates
// exist, so a kind without a shot keeps just its item values.
void FillKindTemplates(const ItemRef& item, const WeaponDataRef& weapon, const BulletRef& bullet,
                       const std::string& label, int32_t channel, int32_t duration, const AudioRef& eatSound,
                       const TShotValues& shot)
{
    item->Label = label;
    item->Points = 0;
    item->Channel = channel;
    item->Duration = duration;
    item->ImageSheet = WeaponSheet;
    item->EatSound = eatSound;
    if (!weapon || !bullet) return;
    item->WeaponData = weapon;
    weapon->MasterBullet = bullet;
    // Watching the item closes the chain weapon → master bullet → item that ShotItem walks back
    // along.
    bullet->Item.Watch(item);
    bullet->Life = shot.Life;
    bullet->Points = shot.Points;
    bullet->Damage = shot.Damage;
    bullet->CollisionRadius = shot.CollisionRadius;
    bullet->Duration = shot.Duration;
    bullet->HitMode = shot.HitMode;
}

ItemRef ShotItem(const WeaponDataRef& weapon)
{
    // Yields null when the weapon, its master bullet or the watched item is missing.
    return weapon && weapon->MasterBullet ? weapon->MasterBullet->Item.Get() : nullptr;
}

void PlaceAhead(tENTITY& sprite, const tENTITY& emitter)
{
    // Image rotation 0 points up, so the heading is 90 degrees less: Rot 90 gives h 0 and the
    // sprite lands 35 px along +x; Rot 0 gives h -90 and it lands 35 px along -y.
    const double h = emitter.Rot - 90.0;
    sprite.Position(static_cast<float>(emitter._X + 35 * CosDeg(h)), static_cast<float>(emitter._Y + 35 * SinDeg(h)));
}

BulletRef NewShot(const WeaponDataRef& weapon, const EntityRef& emitter, const std::string& frame, float startScale)
{
    // Expects weapon, its MasterBullet and emitter to be set; none of them is checked here.
    BulletRef bullet = weapon->MasterBullet->Copy();
    bullet->Sprite = NewFrameSprite(LayerNumber(*emitter), WeaponSheet, frame);
    bullet->Sprite->Scale(startScale, startScale);
    bullet->Sprite->Fx_ScaleTo(1.0f, 1.0f, 0, 0, 500, 0);
    PlaceAhead(*bullet->Sprite, *emitter);
    return bullet;
}

void FlyShot(const BulletRef& bullet, float speed, double heading)
{
    bullet->Sprite->Fx_Move(static_cast<float>(speed * CosDeg(heading)), static_cast<float>(speed * SinDeg(heading)), 0,
                            -1, 0);
}

BulletRef LaunchShot(const WeaponDataRef& weapon, const EntityRef& emitter, const std::string& frame, float startScale,
                     float speed)
{
    BulletRef bullet = NewShot(weapon, emitter, frame, startScale);
    // The same heading PlaceAhead used, so the shot flies on from the point where it was placed.
    FlyShot(bullet, speed, emitter->Rot - 90.0);
    return bullet;
}

bool HurtEnemy(const EnemyRef& enemy, const PlayerRef& player, int32_t damage, int32_t killFlag)
{
    // Example: Life 12 hit for 11 keeps 1 and survives; Life 5 hit for 11 falls to -6 and is
    // killed.
    enemy->HitCount = WrapAdd(enemy->HitCount, damage);
    enemy->Life = WrapAdd(enemy->Life, -damage);
    if (enemy->Life >= 1) return false;
    enemy->Kill(player, killFlag);
    return true;
}

int32_t HeroLayer(const PlayerRef& player)
{
    return player && player->Sprite ? LayerNumber(*player->Sprite) : LAYER_PLAYFIELD;
}

void AddPoints(const PlayerRef& player, int32_t points)
{
    if (player && player->Score) player->Score->AddScore(points);
}

void AddToChannel(const PlayerRef& player, int32_t channel, const BulletRef& bullet)
{
    // Without a player the shot is handed to no channel.
    if (player) player->Channel(channel)->AddBullet(bullet, 0);
}
