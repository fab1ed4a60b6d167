// The eggs: their templates, the stock and the laying rule, the egg with its size class and
// wobble, the burst on contact and the fade-out at the end of an egg's life.
#include "game/play/weapons/eggs.h"

#include <array>
#include <string>
#include <vector>

#include "engine/graphics/sprite.h"
#include "game/base/globals.h"
#include "game/base/rand.h"
#include "game/play/angles.h"
#include "game/play/bullet.h"
#include "game/play/channel.h"
#include "game/play/game_sounds.h"
#include "game/play/item_data.h"
#include "game/play/player.h"
#include "game/play/sheet_frames.h"
#include "game/play/sprite_data.h"
#include "game/play/weapons/kind_support.h"

namespace {

// An egg's size class, chosen by the stock when it is laid.
struct TEggClass {
    int32_t above;     // stock above this
    float distance;    // laid once the hero is more than this far from the last egg's spot
    int32_t life;      // ms
    int32_t cost;      // eggs taken from the stock
    float scale;       // size it grows to; its hit radius grows with it
    int32_t damage;
    int32_t points;
};

constexpr std::array<TEggClass, 3> EGG_CLASSES = {{
    {20, 90, TEggWeapon::DURATION1, 4, 1.6f, 11, 100},
    {10, 80, TEggWeapon::DURATION2, 2, 1.3f, 8, 80},
    {0, 60, TEggWeapon::DURATION3, 1, 1.0f, 5, 50},
}};

const TEggClass& ClassByStock(int32_t count)
{
    for (const TEggClass& c : EGG_CLASSES) {
        if (count > c.above) return c;
    }
    return EGG_CLASSES.back();
}

const TEggClass& ClassByLife(int32_t life)
{
    for (const TEggClass& c : EGG_CLASSES) {
        if (life == c.life) return c;
    }
    return EGG_CLASSES.back();
}

TEggData::Ref RecordOf(const ItemRef& item)
{
    return item ? TEggData::Find(item->UID) : nullptr;
}

// The egg item held in the player's channel, whichever copy it is, leaves it.
void ReleaseHeldEggItem(const PlayerRef& player)
{
    if (!player) return;
    const ChannelRef channel = player->Channel(TEggWeapon::CHANNEL);
    const std::string& uid = TEggWeapon::MasterItem->UID;
    channel->Items->ForEach([&](const ItemRef& item) {
        if (item->UID == uid) channel->RemoveItem(item);
    });
}

// One of the ten puffs of a burst, i = 1 to 10 clockwise from straight up.
void Puff(const PlayerRef& player, const TSprite& egg, int32_t i)
{
    const int32_t layer = HeroLayer(player) + Rand(1, 3);
    const bool mini = Rand(1, 3) != 3;
    SpriteRef puff = NewFrameSprite(layer, WeaponSheet, mini ? "EGGMINICLOUD" : "EGGDOTCLOUD");
    puff->Scale(0.1f * static_cast<float>(mini ? Rand(5, 12) : Rand(5, 15)));
    puff->Position(egg._X, egg._Y);
    const double a = 36.0 * i;
    puff->Fx_Move(static_cast<float>(80 * SinDeg(a)), static_cast<float>(-80 * CosDeg(a)), 1, 800, Rand(1, 100));
    puff->Fx_ScaleTo(0.1f, 0.1f, 1, 1, 100, 700);
    puff->Fx_AlphaFade(0, 100, 700);
    puff->Fx_AutoRemove(800);
}

// One of the seven motes that drift into a fading egg.
void Mote(const PlayerRef& player, const TBullet& egg)
{
    SpriteRef mote = NewFrameSprite(HeroLayer(player), WeaponSheet, "EGGSPOTLIGHT");
    mote->GoFront();
    mote->Blend(4);
    mote->Color(255, 255, 140);
    const int32_t a = Rand(1, 360);
    const auto r = static_cast<int32_t>(egg.CollisionRadius + static_cast<float>(Rand(40, 50)));
    mote->Position(static_cast<float>(egg.Sprite->_X + r * CosDeg(a)), static_cast<float>(egg.Sprite->_Y + r * SinDeg(a)));
    const int32_t t = Rand(1, 500);
    mote->Fx_Move(static_cast<float>(-30 * CosDeg(a)), static_cast<float>(-30 * SinDeg(a)), 0, 1600 - t, t);
    mote->Alpha(0);
    mote->Fx_AlphaFade(1, 500, t);
    mote->Scale(0.15f);
    mote->Fx_ScaleTo(0.01f, 0.01f, 0, 0, 1600 - t, t);
    mote->Fx_AutoRemove(1600);
}

// Every egg still lying goes at once (the bullet code then drops them without their removal
// hook), and the record with them.
void DropRecord(const TEggData::Ref& record)
{
    record->Eggs.ForEach([](const BulletRef& egg) {
        if (egg->Sprite) egg->Sprite->Remove();
    });
    record->Eggs.Clear();
    record->Remove();
}

// The egg leaves the record; with none left lying the held egg item leaves its channel.
void TakeOff(const PlayerRef& player, const BulletRef& egg)
{
    const TEggData::Ref record = RecordOf(egg->Item.Get());
    if (record && record->TakeEgg(egg)) ReleaseHeldEggItem(player);
}

}  // namespace

int32_t TEggWeapon::DefineFrames()
{
    return DefineSheetFrames(WeaponSheet, EGG_FRAMES);
}

int32_t TEggWeapon::New()
{
    FillKindTemplates<TEggWeapon>("EGG", FOREVER, EggEat,
                                  {.Life = 0, .CollisionRadius = 7.0f, .HitMode = TBullet::REPULSE});
    MasterItem->FunctionStart = &TEggWeapon::AddEggs;
    MasterItem->RemoveAll = &TEggWeapon::RemoveAll;
    WeaponData->ShootTrigger = &TEggWeapon::AutoFireDistance;
    WeaponData->CreateBullet = &TEggWeapon::Create;
    WeaponData->ImpactBullet = &TEggWeapon::ImpactEggBullet;
    WeaponData->RemoveBullet = &TEggWeapon::RemoveEggBullet;
    return 0;
}

int32_t TEggWeapon::AutoFireDistance(const PlayerRef& player, const WeaponDataRef& weapon)
{
    const TEggData::Ref record = RecordOf(ShotItem(weapon));
    if (!record || !player || !player->Sprite) return 0;
    const TSprite& hero = *player->Sprite;
    if (player->AnimPaused != 0) {  // thrown back: the distance counts from where the throw ends
        record->X = hero._X;
        record->Y = hero._Y;
        return 0;
    }
    if (record->Count <= 0) return 0;
    const TEggClass& c = ClassByStock(record->Count);
    const double d = hero.GetDistanceTo(static_cast<int32_t>(record->X), static_cast<int32_t>(record->Y));
    if (!(d > c.distance)) return 0;
    record->Duration = c.life;
    record->Count -= c.cost;
    record->X = hero._X;
    record->Y = hero._Y;
    return 1;
}

int32_t TEggWeapon::AddEggs(const PlayerRef& player, const ItemRef& item)
{
    if (const TEggData::Ref record = TEggData::Get(item, player)) record->Count += ADDEGGVALUE;
    return 0;
}

int32_t TEggWeapon::RemoveAll(const PlayerRef&, const ItemRef& item)
{
    if (const TEggData::Ref record = RecordOf(item)) DropRecord(record);
    return 0;
}

int32_t TEggWeapon::RemoveAllRecords()
{
    TEggData::DataList.ForEach(DropRecord);
    return 0;
}

int32_t TEggWeapon::Create(const PlayerRef& player, const WeaponDataRef& weapon, const EntityRef& emitter)
{
    const TEggData::Ref record = RecordOf(ShotItem(weapon));
    if (!record) return 0;
    BulletRef egg = weapon->MasterBullet->Copy();
    egg->Sprite = TSprite::New();
    TSprite& sprite = *egg->Sprite;
    sprite.AttachToLayer(LayerNumber(*emitter));
    sprite.SetImageSheet(WeaponSheet);
    sprite.SetFrames(std::vector<std::string>{"EGG1", "EGG2", "EGG3"});
    sprite.Fx_Animation("PINGPONG", 10, -1, 0);
    const double heading = emitter->Rot - 90.0;  // the hero's art faces up
    sprite.Position(static_cast<float>(emitter->_X - 10 * CosDeg(heading)),
                    static_cast<float>(emitter->_Y - 10 * SinDeg(heading)));
    sprite.ImageRotation(emitter->Rot);
    sprite.Scale(0.1f);

    egg->Duration = record->Duration;
    const TEggClass& c = ClassByLife(egg->Duration);
    sprite.Fx_ScaleTo(c.scale, c.scale, 0, 0, 1000, 0);
    egg->Damage = c.damage;
    egg->Points = c.points;
    egg->CollisionRadius *= c.scale;

    // Each egg wobbles 45 degrees behind the phase the last one has reached.
    const auto phase = static_cast<int32_t>(TEggData::Orbit->b - 45);
    record->X = emitter->_X;
    record->Y = emitter->_Y;
    TEggData::Orbit = sprite.Fx_Orbit(2, -500, 0, 0, -1, 0);
    TEggData::Orbit->b = static_cast<float>(phase);

    egg->GroupLink = record->Eggs.AddLast(egg);
    AddToChannel(player, CHANNEL, egg);
    PlaySound(EggCreate);
    return 0;
}

AudioRef TEggWeapon::ImpactEggBullet(const PlayerRef& player, const BulletRef& bullet)
{
    if (!bullet->Sprite) return nullptr;
    bullet->Sprite->Remove();
    for (int32_t i = 1; i <= 10; ++i) Puff(player, *bullet->Sprite, i);
    TakeOff(player, bullet);
    PlaySound(EggExplode);
    return nullptr;
}

int32_t TEggWeapon::RemoveEggBullet(const PlayerRef& player, const BulletRef& bullet)
{
    if (!bullet->Sprite) return 0;
    TSprite& sprite = *bullet->Sprite;
    sprite.Fx_ColorFade(MakeRGB(255, 255, 140), 500, 0);
    sprite.Fx_AlphaFade(0, 600, 1000);
    sprite.Fx_AutoRemove(1600);
    TakeOff(player, bullet);
    for (int32_t i = 0; i < 7; ++i) Mote(player, *bullet);
    return 0;
}

TEggData::Ref TEggData::Get(const ItemRef& item, const PlayerRef& player)
{
    if (!item) return nullptr;
    if (Ref record = Find(item->UID)) return record;
    Ref record = Append(item->UID);
    if (player && player->Sprite) {
        record->X = player->Sprite->_X;
        record->Y = player->Sprite->_Y;
    }
    return record;
}

bool TEggData::TakeEgg(const BulletRef& egg)
{
    if (auto link = egg->GroupLink.lock()) link->Remove();
    return Eggs.IsEmpty();
}
