// The bouncing gun: its templates, launch, impact flash and closing burst.
#include "game/play/weapons/bouncing_gun.h"

#include "engine/graphics/sprite.h"
#include "game/base/globals.h"
#include "game/base/rand.h"
#include "game/play/angles.h"
#include "game/play/bullet.h"
#include "game/play/game_driver.h"
#include "game/play/game_sounds.h"
#include "game/play/item_data.h"
#include "game/play/player.h"
#include "game/play/sprite_data.h"
#include "game/play/weapons/kind_support.h"

int32_t TBouncingWeapon::DefineFrames()
{
    // The four frames stacked in the sheet's left column, each 64 by 64, from y 448 up to y 256.
    return DefineSheetFrames(WeaponSheet, {
        {"BLUEICON", 0, 448, 64, 64},
        {"BLUEBULLET", 0, 384, 64, 64},
        {"BLUEIMPACT", 0, 320, 64, 64},
        {"BLUESPOTLIGHT", 0, 256, 64, 64},
    });
}

int32_t TBouncingWeapon::New()
{
    // The shots' template: 2000 ms of life and a hit mode with both the pierce and the bounce bits
    // set.
    FillKindTemplates<TBouncingWeapon>("BLUE", 9000, EatSound,
                                       {.Life = 0, .Points = 10, .Damage = 1, .CollisionRadius = 7.0f,
                                        .Duration = 2000, .HitMode = TBullet::PIERCE | TBullet::BOUNCE});
    WeaponData->ShootTrigger = &MouseClick1;
    WeaponData->ShootInterval = 150;
    WeaponData->CreateBullet = &TBouncingWeapon::Create;
    WeaponData->ImpactBullet = &TBouncingWeapon::Impact;
    WeaponData->RemoveBullet = &TBouncingWeapon::Remove;
    return 0;
}

int32_t TBouncingWeapon::Create(const PlayerRef& player, const WeaponDataRef& weapon, const EntityRef& emitter)
{
    BulletRef bullet = LaunchShot(weapon, emitter, "BLUEBULLET", 0.2f, SPEED);
    // The shot's picture takes the emitter's angle at launch.
    bullet->Sprite->Rotation(emitter->_Angle);
    AddToChannel(player, CHANNEL, bullet);
    PlaySound(BlueShoot);
    return 0;
}

AudioRef TBouncingWeapon::Impact(const PlayerRef& player, const BulletRef& bullet)
{
    // A shot without a sprite gets no flash but still hands back the bounce sound.
    if (!bullet->Sprite) return BounceSound;
    const TSprite& shot = *bullet->Sprite;
    // Two layers above the hero: drawn over it although the shots share its layer.
    SpriteRef flash = NewFrameSprite(HeroLayer(player) + 2, WeaponSheet, "BLUEIMPACT");
    flash->Blend(4);
    flash->Position(shot._X, shot._Y);
    flash->ImageRotation(shot._Angle);
    flash->Scale(1.0f, 1.0f);
    // The flash shrinks from 1.0 to 0.2 over 200 ms, fades to half alpha from 100 ms on, and is
    // gone at 200 ms.
    flash->Fx_ScaleTo(0.2f, 0.2f, 0, 0, 200, 0);
    flash->Fx_AlphaFade(0.5f, 100, 100);
    flash->Fx_AutoRemove(200);
    return BounceSound;
}

int32_t TBouncingWeapon::Remove(const PlayerRef& player, const BulletRef& bullet)
{
    // With no sprite there is no position to burst from, so nothing happens.
    if (!bullet->Sprite) return 0;
    TSprite& shot = *bullet->Sprite;
    // The position is read after the sprite is removed, so the burst starts where the shot ended.
    shot.Remove();
    SpotlightBurst(HeroLayer(player), "BLUESPOTLIGHT", shot._X, shot._Y, false);
    return 0;
}

void TBouncingWeapon::SpotlightBurst(int32_t layer, const char* frame, float x, float y, bool motesInFront)
{
    SpriteRef spot = NewFrameSprite(layer, WeaponSheet, frame);
    spot->Blend(4);
    spot->Position(x, y);
    // The motes are copied before the spot turns blue, so they keep its first colour.
    int32_t a = 0;
    for (int32_t i = 0; i < MOTES; ++i) {
        // Each mote's heading adds a random 1 to 360 degrees to the last one, so the total can run
        // past 360.
        a += Rand(1, 360);
        EntityRef mote = spot->Copy();
        if (motesInFront) mote->GoFront();
        // Either 0.2 or 0.3.
        const float scale = 0.1f * static_cast<float>(Rand(2, 3));
        mote->Scale(scale, scale);
        // Each mote drifts along its heading with a speed of 40, shrinks to 0.05 over 700 ms, and
        // fades to half alpha from 500 ms. Its 700 ms outlast the spot's 200.
        mote->Fx_Move(static_cast<float>(40 * CosDeg(a)), static_cast<float>(40 * SinDeg(a)), 0, -1, 0);
        mote->Fx_ScaleTo(0.05f, 0.05f, 0, 0, 700, 0);
        mote->Fx_AlphaFade(0.5f, 200, 500);
        mote->Fx_AutoRemove(700);
    }
    // The spot itself is doubled, turned blue, and shrinks to 0.2 over the same 200 ms that it
    // lives.
    spot->Scale(2.0f, 2.0f);
    spot->Color(0, 0, 255);
    spot->Fx_ScaleTo(0.2f, 0.2f, 0, 0, 200, 0);
    spot->Fx_AlphaFade(0.5f, 200, 0);
    spot->Fx_AutoRemove(200);
}
