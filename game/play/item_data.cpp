// TItemData and TWeaponData: pick-up test, copies, eat sounds and the shot gate.
#include "game/play/item_data.h"

#include "game/play/bullet.h"
#include "game/play/player.h"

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
    return 0;
}

int32_t TItemData::Update()
{
    return 0;
}

int32_t TItemData::TimeOver() const
{
    return 0;
}

ItemRef TItemData::Copy() const
{
    return nullptr;
}

int32_t TItemData::Set(const TItemData&)
{
    return 0;
}

int32_t TItemData::SetEatSound(const TSoundSource&, float, platform::ChannelRef)
{
    return 0;
}

int32_t TItemData::AddRandomEatSound(int32_t, const TSoundSource&, float, platform::ChannelRef)
{
    return 0;
}

int32_t TItemData::PlayEatSound()
{
    return 0;
}

float TItemData::GetDistance(int32_t, int32_t)
{
    return 0.0f;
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
    return nullptr;
}

int32_t TWeaponData::Shoot(const PlayerRef&, const EntityRef&)
{
    return 0;
}
