// TChannelData: the channel's frame, its item and shot lists, pause and resume.
#include "game/play/channel.h"

#include "game/play/bullet.h"
#include "game/play/item_data.h"
#include "game/play/player.h"

ChannelRef TChannelData::New()
{
    return std::make_shared<TChannelData>();
}

int32_t TChannelData::Update(const PlayerRef&)
{
    return 0;
}

int32_t TChannelData::AddItem(const ItemRef&)
{
    return 0;
}

int32_t TChannelData::RemoveItem(const ItemRef&)
{
    return 0;
}

int32_t TChannelData::RemoveAllItems(const PlayerRef&)
{
    return 0;
}

int32_t TChannelData::RemoveAllBullets(const PlayerRef&)
{
    return 0;
}

int32_t TChannelData::Pause()
{
    return 0;
}

int32_t TChannelData::Resume()
{
    return 0;
}

int32_t TChannelData::AddBullet(const BulletRef&, int32_t)
{
    return 0;
}

TBulletList TChannelData::BulletsType(const ItemRef&) const
{
    return std::make_shared<TList<TBullet>>();
}
