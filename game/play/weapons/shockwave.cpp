// The shockwave: its item template, the blast on the layers, the hero and every enemy, and the
// ring of clouds.
#include "game/play/weapons/shockwave.h"

#include "engine/graphics/layer.h"
#include "engine/graphics/sprite.h"
#include "game/base/globals.h"
#include "game/base/rand.h"
#include "game/play/angles.h"
#include "game/play/bullet.h"
#include "game/play/enemy.h"
#include "game/play/game_sounds.h"
#include "game/play/item_data.h"
#include "game/play/player.h"
#include "game/play/sprite_data.h"
#include "game/play/weapons/kind_support.h"

namespace {

constexpr int32_t SHAKEN_LAYERS = 9;  // the top layer stays still

// Every layer but the top one shakes and settles within 500 ms, from the start again.
void ShakeLayers()
{
    for (int32_t n = 1; n <= SHAKEN_LAYERS; ++n) {
        tLAYER* layer = Layer(n);
        layer->Fx_Clear("SHAKE");
        layer->Fx_Clear("OFFSETTO");
        layer->Fx_Shake(100, 300, 500, 0);
        layer->Fx_OffsetTo(0, 0, 500, 0);
    }
}

// The hero flashes orange and squashes, from the start again.
void FlashHero(TSprite& hero)
{
    hero.Color(250, 97, 5);
    hero.Fx_Clear("COLORFADE");
    hero.Fx_ColorFade(MakeRGB(255, 255, 255), 100, 100);
    hero.Scale(2.5f, 1.8f);
    hero.Fx_Clear("SCALETO");
    hero.Fx_ScaleTo(1, 1, 0, 0, 200, 0);
}

// A cloud on the layer at r px out along a, rolling on outward for a second.
SpriteRef Cloud(int32_t layer, const char* frame, const TSprite& hero, double a, double r)
{
    SpriteRef cloud = NewFrameSprite(layer, WeaponSheet, frame);
    cloud->Position(static_cast<float>(hero._X + r * CosDeg(a)), static_cast<float>(hero._Y + r * SinDeg(a)));
    cloud->Fx_Move(static_cast<float>(80 * CosDeg(a)), static_cast<float>(80 * SinDeg(a)), 0, 1000, Rand(1, 100));
    return cloud;
}

}  // namespace

int32_t TShockwaveWeapon::DefineFrames()
{
    return DefineSheetFrames(WeaponSheet, {
        {"SHOCKWAVEICON", 256, 0, 64, 64},
        {"SHOCKWAVEMINICLOUD", 256, 64, 64, 64},
        {"SHOCKWAVEBIGCLOUD", 192, 128, 128, 128},
    });
}

int32_t TShockwaveWeapon::New()
{
    FillKindTemplates<TShockwaveWeapon>("SHOCKWAVE", 0, nullptr, {});
    MasterItem->FunctionStart = &TShockwaveWeapon::CreateShockwave;
    return 0;
}

int32_t TShockwaveWeapon::CreateShockwave(const PlayerRef& player, const ItemRef&)
{
    if (!player || !player->Sprite) return 0;
    ShakeLayers();
    FlashHero(*player->Sprite);
    CreateClouds(player);
    // Children of a kill join the end of the list and are reached by the same walk, unless the
    // enemy that split was the last one: its link then points nowhere and the walk ends.
    TEnemy::Enemies.WalkLinks([&](const TLinkRef<TEnemyData>& link) {
        const EnemyRef enemy = link->Value();
        const bool near = enemy->Sprite && player->Sprite->GetDistance(*enemy->Sprite) < NEAR_RADIUS;
        HurtEnemy(enemy, player, near ? 11 : 1, near ? TBullet::FASTSPLIT : 0);
        AddPoints(player, near ? 100 : 10);
        if (enemy->Sprite) TEnemyData::FX_EnemyBlink(enemy->Sprite, 0.2f, 1.0f, 200, 0);
        return true;
    });
    PlaySound(ShockExplode);
    return 0;
}

int32_t TShockwaveWeapon::CreateClouds(const PlayerRef& player)
{
    const TSprite& hero = *player->Sprite;
    const int32_t layer = LayerNumber(hero);
    for (int32_t i = 1; i <= CLOUDS; ++i) {
        const double a = 18.0 * i;
        SpriteRef big = Cloud(layer + Rand(1, 3), "SHOCKWAVEBIGCLOUD", hero, a, 150);
        const int32_t s = Rand(5, 7);
        big->Scale(0.1f * static_cast<float>(s));
        big->Fx_ScaleTo(0.1f * static_cast<float>(s + 3), 0.1f * static_cast<float>(s + 3), 5, 5, 1000, 0);
        big->Fx_AlphaFade(0, 100, 900);
        big->Fx_AutoRemove(1000);
        if (Rand(0, 3) == 0) continue;
        int32_t size = 0, r = 100;
        if (Rand(1, 2) == 1) {
            size = Rand(1, 5);
            r = 100 - Rand(1, 60);
        } else {
            size = Rand(1, 12);
        }
        SpriteRef small = Cloud(layer + 4, "SHOCKWAVEMINICLOUD", hero, a, r);
        small->Fx_AutoRemove(1000);
        small->Scale(0.1f * static_cast<float>(size));
        small->Fx_ScaleTo(0, 0, 1, 1, 500, 500);
    }
    return 0;
}
