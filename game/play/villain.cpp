// The villain's hooks: its cycle, smoke, moves, volleys, holes, hit and death; its bullet; the
// hole bubbles.
#include "game/play/villain.h"

#include <array>
#include <string>

#include "engine/graphics/effect.h"
#include "engine/graphics/layer.h"
#include "game/base/archive_sounds.h"
#include "game/base/layers.h"
#include "game/base/rand.h"
#include "game/content/enemy_types_table.h"
#include "game/play/angles.h"
#include "game/play/bubble.h"
#include "game/play/enemy.h"
#include "game/play/flow/world_assets.h"
#include "game/play/player.h"

namespace {

// The villain's shooting and hole steps of the cycle; step 0 moves.
constexpr std::array<int32_t, 6> SHOOTING_STEPS = {5, 10, 15, 20, 25, 30};
constexpr std::array<int32_t, 2> HOLE_STEPS = {50, 90};

const std::array<int32_t, 3> BLACK = {0, 0, 0};

// Every villain's state, in creation order; made at the first look-up.
TList<TKRALLAttackData>& Records()
{
    static TList<TKRALLAttackData> records;
    return records;
}

// The layer of the glide targets: not one of the ten drawn layers and holding no entity, so a
// target is never drawn, yet it counts as on a layer and the follow effect keeps running.
tLAYER* HiddenLayer()
{
    static const LayerRef layer = std::make_shared<tLAYER>();
    return layer.get();
}

EntityRef NewHiddenTarget()
{
    EntityRef target = tENTITY::New();
    target->_Layer = HiddenLayer();
    target->Hide();
    return target;
}

// The last grunt, shared by every villain; never moved by a pause.
int32_t LastGrunt = 0;

bool Contains(const auto& steps, int32_t step)
{
    for (int32_t s : steps)
        if (s == step) return true;
    return false;
}

// A puff of the villain's smoke, one of its four frames, on the layer given.
SpriteRef NewSmoke(int32_t layer, const SheetRef& sheet)
{
    return NewFrameSprite(layer, sheet, "KRALLSMOKE" + std::to_string(Rand(1, 4)));
}

// A light flash at (x, y): yellow at first, red after redIn ms, shrinking to shrinkTo over the
// shrink's length from shrinkFrom, gone at goneAt.
struct TFlash {
    float scale;
    int32_t redIn;
    float shrinkTo;
    int32_t shrinkLength, shrinkFrom, goneAt;
};

SpriteRef ShowFlash(const TSprite& of, float x, float y, const TFlash& flash)
{
    SpriteRef light = NewFrameSprite(LayerNumber(of), of.ImageSheet, "SPOTLIGHT");
    light->Position(x, y);
    light->Blend(4);
    light->Color(255, 255, 0);
    light->Scale(flash.scale);
    light->Fx_ColorFade(MakeRGB(255, 0, 0), flash.redIn, 0);
    light->Fx_ScaleTo(flash.shrinkTo, flash.shrinkTo, 0, 0, flash.shrinkLength, flash.shrinkFrom);
    light->Fx_AutoRemove(flash.goneAt);
    return light;
}

// A black puff at distance r round (x, y) along a, drifting outward at speed.
SpriteRef NewOutwardPuff(const TSprite& of, float x, float y, int32_t a, float r, float speed, float scale)
{
    SpriteRef puff = NewSmoke(LayerNumber(of), of.ImageSheet);
    puff->Position(x + r * CosDegF(a), y + r * SinDegF(a));
    puff->Rotation(static_cast<float>(a));
    puff->RGB(BLACK);
    puff->Scale(scale);
    puff->Fx_Move(speed * CosDegF(a), speed * SinDegF(a), 0, -1, 0);
    return puff;
}

// The bullet's fall ran out: it goes up in seven black puffs on the display layer.
void BulletPuffs(const TSprite& bullet)
{
    for (int32_t i = 0; i < 7; ++i) {
        SpriteRef puff = NewSmoke(LAYER_TOP_DISPLAY, bullet.ImageSheet);
        const auto px = static_cast<int32_t>(bullet._X + Rand(-10, 10));
        const auto py = static_cast<int32_t>(bullet._Y + Rand(-10, 20));
        puff->Position(static_cast<float>(px), static_cast<float>(py));
        puff->Rotation(static_cast<float>(Rand(1, 360)));
        puff->RGB(BLACK);
        puff->Scale(2.0f);
        const int32_t s = Rand(1, 100);
        puff->Fx_AlphaFade(0.0f, 500, s);
        puff->Fx_ScaleTo(0.01f, 0.01f, 0, 0, 500 - s, s);
        puff->Fx_MoveTo(static_cast<float>(px), static_cast<float>(py + 10), 0, 0, 500 - s, s);
        puff->Fx_AutoRemove(500);
    }
}

// The hole a toxic bubble comes out of: a green warp that flattens away and the hole that opens
// and closes, timed from D = delay - 500.
void ShowToxicHole(const TSprite& bubble, int32_t delay)
{
    const int32_t d = delay - 500;
    const int32_t layer = LayerNumber(bubble);
    SpriteRef warp = NewFrameSprite(layer, bubble.ImageSheet, "KRALLTOXICWARP");
    warp->Position(bubble._X, bubble._Y);
    warp->Blend(4);
    warp->Color(0, 255, 0);
    warp->Scale(2.0f, 1.5f);
    warp->Alpha(0.0f);
    warp->Fx_AlphaFade(1.0f, 600, d);
    warp->Fx_ScaleTo(4.0f, 0.01f, 0, 0, 500, d + 1000);
    warp->Fx_AutoRemove(d + 1500);

    SpriteRef hole = NewFrameSprite(layer, bubble.ImageSheet, "KRALLTOXICHOLE");
    hole->Position(bubble._X, bubble._Y);
    hole->Scale(0.2f);
    hole->Fx_ScaleTo(1.2f, 1.2f, 11, 11, 500, d);
    hole->Fx_ScaleTo(0.0f, 0.0f, 2, 2, 500, d + 1500);
    hole->Fx_AutoRemove(d + 2000);
}

int32_t SetToxicHoleBubble(const EnemyRef& enemy, int32_t delay, float transition)
{
    SetBubble(enemy, delay, transition);
    enemy->Sprite->Rotation(static_cast<float>(enemy->Angle));
    ShowToxicHole(*enemy->Sprite, delay);
    // The sounds keep their own times, whatever the spawn delay.
    PlaySound(TXOpenSound, 0);
    PlaySound(TXBubbleSound, 1000);
    PlaySound(TXCloseSound, 1500);
    return 0;
}

}  // namespace

KrallDataRef GetKRALLData(const EnemyRef& enemy, int32_t remove)
{
    TList<TKRALLAttackData>& records = Records();
    TLinkRef<TKRALLAttackData> found;
    records.WalkLinks([&](const TLinkRef<TKRALLAttackData>& link) {
        if (!enemy->HasObjectText(link->Value()->ID)) return true;
        found = link;
        return false;
    });
    if (!found) {
        auto d = std::make_shared<TKRALLAttackData>();
        d->ID = enemy->ObjectText();
        d->Target = NewHiddenTarget();
        d->CreatedTime = TGlobalTimer::_Time_;
        d->Timer = d->CreatedTime;
        found = records.AddLast(d);
    }
    if (remove == 0) return found->Value();
    const KrallDataRef d = found->Value();
    found->Remove();
    // Nothing follows a dropped record's target any more.
    d->Target->Remove();
    return nullptr;
}

int32_t KRALLUpdate(const EnemyRef& enemy)
{
    const KrallDataRef d = GetKRALLData(enemy, 0);
    const int32_t now = TGlobalTimer::_Time_;
    if (ClockDiff(now, d->Timer) < KRALL_TICK) return 0;
    // From this frame, not from the old tick plus 100: the ticks follow the frames.
    d->Timer = now;
    KrallSmoke(enemy);
    const int32_t holes = CountToxicHoles();
    if (d->Mode == 0) KrallMove(enemy);
    else if (Contains(SHOOTING_STEPS, d->Mode)) KrallShoot(enemy);
    else if (Contains(HOLE_STEPS, d->Mode) && holes < KRALL_HOLE_LIMIT) OpenToxicHole(*d);
    d->Mode = (d->Mode + 1) % KRALL_CYCLE;
    return 0;
}

int32_t KrallSmoke(const EnemyRef& enemy)
{
    const TSprite& villain = *enemy->Sprite;
    // Still above the screen: no smoke.
    if (villain._Y < 100) return 0;
    for (int32_t i = -1; i <= 1; i += 2) {
        SpriteRef puff = NewSmoke(LayerNumber(villain), villain.ImageSheet);
        const auto px = static_cast<int32_t>(villain._X + 30 * i);
        const auto py = static_cast<int32_t>(villain._Y - 75);
        puff->Position(static_cast<float>(px), static_cast<float>(py));
        puff->Rotation(static_cast<float>(Rand(10, 300)));
        puff->Scale(0.2f);
        puff->Fx_MoveTo(static_cast<float>(px), static_cast<float>(py - 150), 0, 0, 1000, 0);
        puff->Fx_ScaleTo(1.0f, 1.0f, 0, 0, 500, 0);
        puff->Fx_AlphaFade(0.0f, 500, 500);
        puff->Fx_AutoRemove(1000);
    }
    return 0;
}

int32_t KrallLag(int32_t distance)
{
    if (distance > 400) return 20;
    if (distance > 200) return 10;
    return 5;
}

int32_t KrallMove(const EnemyRef& enemy)
{
    TSprite& villain = *enemy->Sprite;
    const int32_t ty = Rand(128, 400);
    // Always over to the other half of the screen.
    const int32_t tx = villain._X >= 512 ? Rand(128, 384) : Rand(640, 896);
    const EntityRef& target = GetKRALLData(enemy, 0)->Target;
    target->Position(static_cast<float>(tx), static_cast<float>(ty), 0);
    const auto distance = static_cast<int32_t>(villain.GetDistance(*target));
    villain.Fx_Clear("FOLLOWOBJECT");
    villain.Fx_FollowObject(target, 0, 0, KrallLag(distance), -1, 0);
    return 0;
}

int32_t KrallShoot(const EnemyRef& enemy)
{
    const TSprite& villain = *enemy->Sprite;
    // Still above the screen: no volley.
    if (villain._Y < 0) return 0;
    for (int32_t i = -1; i <= 1; i += 2) {
        TEnemy::CreateBubble(static_cast<int32_t>(villain._X + 45 * i), static_cast<int32_t>(villain._Y + 100),
                             KRALLBULLET, 90, 0, 1.0f);
        PlaySound(KrallShootSound, 0);
    }
    return 0;
}

bool ClearOfHeroes(int32_t x, int32_t y)
{
    return TPlayer::Players.WalkLinks([&](const TLinkRef<TPlayer>& link) {
        const SpriteRef& hero = link->Value()->Sprite;
        return !hero || hero->GetDistanceTo(x, y) > KRALL_HOLE_CLEARANCE;
    });
}

int32_t CountToxicHoles()
{
    int32_t count = 0;
    TEnemy::Enemies.WalkLinks([&](const TLinkRef<TEnemyData>& link) {
        if (link->Value()->IsA(TOXICHOLE)) ++count;
        return true;
    });
    return count;
}

EnemyRef OpenToxicHole(const TKRALLAttackData& d)
{
    int32_t x = 0, y = 0;
    do {
        x = Rand(32, 992);
        y = Rand(32, 736);
    } while (!ClearOfHeroes(x, y));
    const int32_t angle = Rand(20, 70) + 90 * Rand(0, 3);
    const bool late = ClockDiff(TGlobalTimer::_Time_, d.CreatedTime) > KRALL_DASHING_AFTER;
    return TEnemy::CreateBubble(x, y, late ? TOXICHOLE2 : TOXICHOLE, angle, 500, 1.0f);
}

int32_t KRALLHit(const SpriteDataRef& record, float x, float y)
{
    TSprite& villain = *record->Sprite;
    villain.Color(255, 0, 0);
    villain.Fx_Clear("COLORFADE");
    villain.Fx_ColorFade(MakeRGB(255, 255, 255), 100, 0);

    ShowFlash(villain, x, y, {0.5f, 500, 0.1f, 500, 0, 500})->GoFront();

    for (int32_t a = 0; a < 360; a += 60) {
        SpriteRef puff = NewOutwardPuff(villain, x, y, a, 5, 10, 0.5f);
        puff->Fx_AlphaFade(0.0f, 500, 500);
        puff->Fx_ScaleTo(0.01f, 0.01f, 0, 0, 500, 500);
        puff->Fx_AutoRemove(1000);
    }

    const int32_t now = TGlobalTimer::_Time_;
    if (ClockDiff(now, LastGrunt) > 1000) {
        LastGrunt = now;
        if (KrallHitSound) {
            KrallHitSound->Volume = 0.1f * Rand(3, 5);
            KrallHitSound->SetRate(0.1f * Rand(7, 10));
            KrallHitSound->Play(0);
        }
    }
    return 0;
}

TEnemyList KRALLDie(const SpriteDataRef& record, const PlayerRef& player, int32_t)
{
    GetKRALLData(std::static_pointer_cast<TEnemyData>(record), 1);
    TSprite& villain = *record->Sprite;
    villain.Fx_Clear("ALL");
    villain.Fx_ColorFade(MakeRGB(44, 44, 44), 500, 0);
    villain.Fx_AlphaFade(0.0f, 100, 900);
    villain.Fx_AutoRemove(1000);

    const float x = villain._X, y = villain._Y;
    ShowFlash(villain, x, y, {3.0f, 1000, 0.0f, 1000, 1000, 2000});

    for (int32_t a = 0; a < 360; a += 12) {
        SpriteRef puff = NewOutwardPuff(villain, x, y, a, 120, 50, 1.5f);
        puff->Fx_AlphaFade(0.0f, 1000, 1000);
        puff->Fx_AutoRemove(2000);
    }

    // Kill has already taken the villain off the list; everything else dies with it, unsplit.
    TEnemy::KillAllUnsplit(player);
    PlaySound(KrallDieSound, 0);
    return {};
}

int32_t SetKRALLBullet(const EnemyRef& enemy, int32_t delay, float)
{
    tENTITY& sprite = *enemy->Sprite;
    sprite.Fx_Move(0, static_cast<float>(SinDeg(enemy->Angle) * enemy->Speed), 0, -1, delay);
    sprite.Fx_Scale(1.0f, 1.0f, 0.7f, 0.7f, 500, -1, delay);
    // Black by the time its lifetime runs out.
    sprite.Fx_ColorFade(MakeRGB(0, 0, 0), 500, delay + enemy->Duration - 500);
    return 0;
}

TEnemyList KRALLBulletDie(const SpriteDataRef& record, const PlayerRef&, int32_t)
{
    const SpriteRef& sprite = record->Sprite;
    if (record->Duration == 0) {
        BulletPuffs(*sprite);
        return {};
    }
    sprite->Fx_Clear("ALL");
    sprite->Fx_ScaleTo(0.0f, 0.0f, 0, 0, 210, 0);
    sprite->Fx_AutoRemove(200);
    BubbleExplodeFX(sprite);
    return {};
}

int32_t SetToxicHole(const EnemyRef& enemy, int32_t delay, float transition)
{
    return SetToxicHoleBubble(enemy, delay, transition);
}

int32_t SetToxicHole2(const EnemyRef& enemy, int32_t delay, float transition)
{
    return SetToxicHoleBubble(enemy, delay, transition);
}
