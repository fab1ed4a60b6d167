// TItemData and TWeaponData: pick-up test, copies, eat sounds and the shot gate.
#include "game/play/item_data.h"

#include <string>

#include "engine/graphics/global_timer.h"
#include "engine/platform/log.h"
#include "game/base/rand.h"
#include "game/play/bullet.h"
#include "game/play/item.h"
#include "game/play/player.h"
#include "game/play/player_skin.h"

ItemRef TItemData::New()
{
    return std::make_shared<TItemData>();
}

int32_t TItemData::DummyCall(const PlayerRef&, const ItemRef&)
{
    return 0;
}

int32_t TItemData::Remove()
{
    platform::Print("REMOVE from created items");
    // Only a node still in CreatedItems is removed; otherwise only the sprite is handled.
    if (auto link = CreatedLink.lock(); link && link->InList(TItem::CreatedItems)) link->Remove();
    if (Sprite) {
        // Every running effect is cleared first, then the sprite shrinks to nothing over 100 ms
        // and is removed at its end.
        Sprite->Fx_Clear("ALL");
        Sprite->Fx_ScaleTo(0, 0, 0, 0, 100, 0);
        Sprite->Fx_AutoRemove(100);
    }
    return 0;
}

int32_t TItemData::Update()
{
    if (Sprite->_Visible == 0) return 0;
    const ItemRef self = RefOf(*this);
    // Returning true moves the walk on to the next player; returning false after EatItem ends it,
    // so at most one player eats the item per call.
    TPlayer::Players.WalkLinks([&](const TLinkRef<TPlayer>& link) {
        const PlayerRef& player = link->Value();
        // Not in a game, or dead: from the death on the score is final.
        if (!player->Skin || player->Dead()) return true;
        // The distance is cut to whole pixels before the test: with radii 22 and 18 the sum is 40,
        // so 39.9 becomes 39 and the item is eaten, while 40.0 is not.
        const auto d = static_cast<int32_t>(Sprite->GetDistance(*player->Sprite));
        if (static_cast<float>(d) >= static_cast<float>(CollisionRadius) + player->Skin->CollisionRadius) return true;
        player->EatItem(self);
        return false;
    });
    return 0;
}

int32_t TItemData::TimeOver() const
{
    // Example: Duration 5000 and ItemTimer 1000 report no time over at 6000 and time over from
    // 6001 on.
    if (PauseTimer != 0 || Duration == FOREVER) return 0;
    return ClockDiff(TGlobalTimer::_Time_, ItemTimer) > Duration ? 1 : 0;
}

ItemRef TItemData::Copy() const
{
    ItemRef copy = New();
    // The copy keeps the template's UID, which the roulette compares with the default weapon's
    // UID.
    copy->UID = UID;
    copy->Set(*this);
    // A shot fired by the live item refers to it; the template bullet only watches (no cycle).
    if (copy->WeaponData && copy->WeaponData->MasterBullet) copy->WeaponData->MasterBullet->Item.Watch(copy);
    return copy;
}

int32_t TItemData::Set(const TItemData& source)
{
    Label = source.Label;
    Channel = source.Channel;
    ShowLabel = source.ShowLabel;
    Duration = source.Duration;
    ImageSheet = source.ImageSheet;
    Points = source.Points;
    EatSound = source.EatSound;
    RandomEatSound = source.RandomEatSound;
    RandomEatFlags = source.RandomEatFlags;
    FunctionStart = source.FunctionStart;
    FunctionEnd = source.FunctionEnd;
    RemoveAll = source.RemoveAll;
    // Set copies neither UID, Sprite, timers nor links; a source without a weapon leaves the
    // target's own WeaponData in place.
    if (source.WeaponData) WeaponData = source.WeaponData->Copy();
    return 0;
}

int32_t TItemData::SetEatSound(const TSoundSource& source, float volume, platform::ChannelRef channel)
{
    EatSound = LoadAudio(source, volume, std::move(channel));
    return 0;
}

int32_t TItemData::AddRandomEatSound(int32_t n, const TSoundSource& source, float volume, platform::ChannelRef channel)
{
    // A new pair of arrays, so copies made before keep theirs (the arrays are shared, never edited).
    auto sounds = std::make_shared<std::vector<AudioRef>>(*RandomEatSound);
    auto flags = std::make_shared<std::vector<int32_t>>(*RandomEatFlags);
    sounds->push_back(LoadAudio(source, volume, std::move(channel)));
    flags->push_back(n);
    RandomEatSound = std::move(sounds);
    RandomEatFlags = std::move(flags);
    return 0;
}

int32_t TItemData::PlayEatSound()
{
    const std::vector<AudioRef>& alternatives = *RandomEatSound;
    if (!alternatives.empty()) {
        const int32_t i = Rand(0, static_cast<int32_t>(alternatives.size()) - 1);
        // An alternative with flag n plays on one pick in n: with flags {3, 1}, index 1 always
        // plays and index 0 plays one time in three, else EatSound plays.
        const int32_t r = Rand(1, (*RandomEatFlags)[static_cast<size_t>(i)]);
        platform::Print("ruleta slot: " + std::to_string(i) + "   pos:" + std::to_string(r - 1));
        if (r == 1) {
            alternatives[static_cast<size_t>(i)]->Play(0);
            return 0;
        }
    }
    if (EatSound) EatSound->Play(0);
    return 0;
}

float TItemData::GetDistance(int32_t dx, int32_t dy)
{
    return PointDistance(dx, dy);
}

WeaponDataRef TWeaponData::New()
{
    return std::make_shared<TWeaponData>();
}

AudioRef TWeaponData::DummyCall1(const PlayerRef&, const BulletRef&)
{
    return nullptr;
}

int32_t TWeaponData::DummyCall2(const PlayerRef&, const BulletRef&)
{
    return 0;
}

int32_t TWeaponData::DontShoot(const PlayerRef&, const WeaponDataRef&)
{
    return 0;
}

int32_t TWeaponData::AutoShoot(const PlayerRef&, const WeaponDataRef&)
{
    return 1;
}

int32_t TWeaponData::DummyCall4(const PlayerRef&, const WeaponDataRef&, const EntityRef&)
{
    return 0;
}

WeaponDataRef TWeaponData::Copy() const
{
    WeaponDataRef copy = New();
    copy->ShootInterval = ShootInterval;
    copy->RemainBullets = RemainBullets;
    copy->ShootTrigger = ShootTrigger;
    copy->CreateBullet = CreateBullet;
    copy->ImpactBullet = ImpactBullet;
    copy->RemoveBullet = RemoveBullet;
    // Each copy gets its own bullet, so the item's Copy can point that bullet at the new live item
    // without touching the template's.
    if (MasterBullet) copy->MasterBullet = MasterBullet->Copy();
    return copy;
}

int32_t TWeaponData::Shoot(const PlayerRef& player, const EntityRef& emitter)
{
    const int32_t now = TGlobalTimer::_Time_;
    // Example with interval 200: a shot at 1000 sets 1200; at 1100 the gate holds, at 1000 again
    // next equals 1200 and it fires, at 1200 it holds and at 1201 it fires.
    const int32_t next = WrapAdd(now, ShootInterval);
    // A record that fired at this very time fires again: the hero and its ghosts share a frame.
    if (now <= NextShootTime && NextShootTime != next) return 0;
    NextShootTime = next;
    CreateBullet(player, RefOf(*this), emitter);
    RemainBullets = WrapAdd(RemainBullets, -1);
    // Counts of 0 or below before the shot move away from 0 here and do not end the ammunition;
    // Shoot does not read ShootTrigger itself.
    if (RemainBullets == 0) ShootTrigger = &TWeaponData::DontShoot;
    return 1;
}
