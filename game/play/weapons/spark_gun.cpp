// The spark gun: its templates, the spinning spark, the explosion and the lightning rays.
#include "game/play/weapons/spark_gun.h"

#include <algorithm>
#include <memory>

#include "engine/graphics/sprite.h"
#include "engine/graphics/tile.h"
#include "engine/platform/random.h"
#include "game/base/globals.h"
#include "game/base/rand.h"
#include "game/content/hero_table.h"
#include "game/play/angles.h"
#include "game/play/bullet.h"
#include "game/play/enemy.h"
#include "game/play/game_driver.h"
#include "game/play/game_sounds.h"
#include "game/play/item_data.h"
#include "game/play/sheet_frames.h"
#include "game/play/sprite_data.h"
#include "game/play/weapons/kind_support.h"

namespace {

// The first enemy whose sprite shows, or none.
EnemyRef FirstVisibleEnemy()
{
    // The walk's callback returns true to go on past an enemy whose sprite is missing, hidden or
    // removed, and false once one is kept, so found holds the first match in the list's order; an
    // empty list or no match leaves it empty.
    EnemyRef found;
    TEnemy::Enemies.WalkLinks([&](const TLinkRef<TEnemyData>& link) {
        const SpriteRef& sprite = link->Value()->Sprite;
        if (!sprite || sprite->_Visible == 0 || sprite->Removed() != 0) return true;
        found = link->Value();
        return false;
    });
    return found;
}

// The first ray's strike: the enemy is hurt, tinted and scored, a flash shows on it; returns the
// ray's length, and turns a to the enemy's bearing.
int32_t Strike(const PlayerRef& player, const tENTITY& source, const EnemyRef& enemy, int32_t& a)
{
    const TSprite& target = *enemy->Sprite;
    // The bearing from source to target in degrees, from dy and dx: a target 100 px along x and
    // 100 px along y from the source gives 45.
    a = static_cast<int32_t>(ATan2Deg(target._Y - source._Y, target._X - source._X));
    // The distance is cut to whole pixels and becomes the first ray's length.
    const auto d = static_cast<int32_t>(source.GetDistance(target));
    SpriteRef flash = NewFrameSprite(LayerNumber(source), WeaponSheet, "SPARKIMPACT");
    flash->Blend(4);
    flash->Position(target._X, target._Y);
    flash->Fx_ScaleTo(0, 0, 0, 0, 50, 450);
    flash->Fx_AutoRemove(500);
    // Damage and points come from the spark's own template, as set in New.
    const BulletRef& strike = TSparkWeapon::MasterBullet;
    if (!HurtEnemy(enemy, player, strike->Damage, TBullet::FASTSPLIT)) enemy->GoLast();
    // The tint and the points are given whatever HurtEnemy returns.
    enemy->Sprite->Color(255, 128, 0);
    AddPoints(player, strike->Points);
    return d;
}

}  // namespace

int32_t TSparkWeapon::DefineFrames()
{
    return DefineSheetFrames(WeaponSheet, SPARK_FRAMES);
}

int32_t TSparkWeapon::New()
{
    // Points and damage are the ray strike's; the spark itself never collides.
    FillKindTemplates<TSparkWeapon>("SPARK", 10000, EatSound,
                                    {.Life = 0, .Points = 100, .Damage = 11, .CollisionRadius = 0, .Duration = 2000});
    // With ShootInterval 500 on the first mouse button, at most two sparks leave each second.
    WeaponData->ShootTrigger = &MouseClick1;
    WeaponData->ShootInterval = 500;
    WeaponData->CreateBullet = &TSparkWeapon::CreateSparkBullet;
    WeaponData->RemoveBullet = &TSparkWeapon::RemoveSparkBullet;
    return 0;
}

int32_t TSparkWeapon::CreateSparkBullet(const PlayerRef& player, const WeaponDataRef& weapon, const EntityRef& emitter)
{
    // The bullet starts as a copy of the template, so its Damage, Points and Duration are New's
    // values.
    BulletRef bullet = weapon->MasterBullet->Copy();
    bullet->Sprite = NewFrameSprite(LayerNumber(*emitter), WeaponSheet, "SPARKBULLET");
    TSprite& sprite = *bullet->Sprite;
    PlaceAhead(sprite, *emitter);
    sprite.Rotation(emitter->Rot);
    sprite.Scale(0.5f);
    sprite.Fx_ScaleTo(1, 1, 0, 0, 500, 0);
    // Rot counts from straight up, so 90 is taken off for cosine and sine: Rot 90 gives h 0 and a
    // move of (200, 0) along x.
    const double h = emitter->Rot - 90.0;
    // Relative mode: the flight turns with the spin below.
    sprite.Fx_Move(static_cast<float>(SPEED * CosDeg(h)), static_cast<float>(SPEED * SinDeg(h)), 2, -1, 0);
    // Each spark gets its own random spin between -100 and 100.
    sprite.Fx_Rotate(static_cast<float>(platform::Rnd(-100, 100)), -1, 200);
    AddToChannel(player, CHANNEL, bullet);
    PlaySound(SparkShoot);
    return 0;
}

int32_t TSparkWeapon::RemoveSparkBullet(const PlayerRef& player, const BulletRef& bullet)
{
    // A bullet without a sprite ends with no explosion, rays or sound.
    if (!bullet->Sprite) return 0;
    const TSprite& spark = *bullet->Sprite;
    // The explosion goes on the hero's layer, but at the spark's last position.
    SpriteRef explosion = NewFrameSprite(HeroLayer(player), WeaponSheet, "SPARKEXPLOSION");
    explosion->Blend(4);
    explosion->Position(spark._X, spark._Y);
    explosion->Fx_Scale(0.4f, 0.4f, 0.6f, 0.6f, 50, -1, 0);
    explosion->Fx_AlphaFade(0, 400, 100);
    explosion->Fx_AutoRemove(500);
    // The rays start from the spark's sprite, which must still be valid here.
    FX_SparkRay(player, bullet->Sprite);
    PlaySound(SparkExplode);
    return 0;
}

int32_t TSparkWeapon::FX_SparkRay(const PlayerRef& player, const EntityRef& source)
{
    // With no SparkThunder tile there are no rays and no strike.
    if (!SparkThunder) return 0;
    int32_t a = Rand(1, 360);
    for (int32_t i = 1; i <= RAYS; ++i) {
        // static_pointer_cast checks nothing at run time, so SparkThunder's copy must really be a
        // StageTile.
        const StageTileRef ray = std::static_pointer_cast<StageTile>(SparkThunder->Copy());
        ray->AttachToLayer(LayerNumber(*source));
        // The template itself is hidden by every scene reset; its copies must show all the same.
        ray->Show();
        int32_t d = 0;
        // When s is -1 the scale below mirrors the ray on both axes.
        const float s = Rand(0, 1) != 0 ? -1.0f : 1.0f;
        ray->Fx_AlphaFade(0, 500 + Rand(1, 100), 0);
        ray->Fx_AutoRemove(500);
        ray->Fx_Ripple(5.0f, 10.0f, 50.0f, -1, 0);
        // Only the first ray can strike; with no visible enemy it keeps d 0 and the template's
        // scale.
        if (i == 1) {
            if (const EnemyRef enemy = FirstVisibleEnemy()) {
                ray->Scale(0.1f * static_cast<float>(Rand(3, 10)) * s, s);
                d = Strike(player, *source, enemy, a);
            }
        } else {
            // The other rays are 50 to 100 px long.
            d = Rand(50, 100);
            ray->Scale(0.1f * static_cast<float>(Rand(3, 5)) * s, s);
        }
        // The floor of 1 covers a first ray that found no enemy, so no tile gets a zero length.
        d = std::max(d, 1);
        ray->ToTile(64.0f, static_cast<float>(d), 0);
        // The tile is centred halfway along the ray: source (100, 100), d 80 and a 0 put it at
        // (140, 100), so it reaches from the source to the end point.
        ray->Position(static_cast<float>(source->_X + 0.5 * d * CosDeg(a)),
                      static_cast<float>(source->_Y + 0.5 * d * SinDeg(a)));
        // The image stands upright, so 90 is taken off to lay it along a.
        ray->ImageRotation(static_cast<float>(a - 90));
        // Each next ray turns 50 to 130 degrees on from the last; after a strike, the turn starts
        // from the enemy's bearing.
        a += Rand(50, 130);
    }
    return 0;
}
