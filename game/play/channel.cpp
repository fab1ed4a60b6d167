// TChannelData: the channel's frame, its item and shot lists, pause and resume.
#include "game/play/channel.h"

#include "engine/graphics/global_timer.h"
#include "game/play/bullet.h"
#include "game/play/item_data.h"
#include "game/play/player.h"

ChannelRef TChannelData::New()
{
    return std::make_shared<TChannelData>();
}

int32_t TChannelData::Update(const PlayerRef& player)
{
    const TBulletList bullets = Bullets;  // a shot's hook may swap the list
    bullets->ForEach([&](const BulletRef& bullet) { bullet->Update(player); });
    // Shots keep moving while the channel is paused; only item expiry stops.
    if (Paused != 0) return 0;
    // The local handle keeps this list object alive through the walk even if a hook puts another
    // list in Items.
    const TItemList items = Items;
    items->ForEach([&](const ItemRef& item) {
        if (item->TimeOver() == 0) return;
        // An expiring item that asked for the current skin has it changed before the item leaves
        // the list and its end hook runs.
        if (player->ItemRequestSkin == item) player->ChangeSkin();
        RemoveItem(item);
        item->FunctionEnd(player, item);
    });
    return 0;
}

int32_t TChannelData::AddItem(const ItemRef& item)
{
    item->Link = Items->AddLast(item);
    return 0;
}

int32_t TChannelData::RemoveItem(const ItemRef& item)
{
    // The fast path is taken only when the item's node belongs to this channel's list; an item
    // with no node left is ignored.
    if (auto link = item->Link.lock(); link && link->InList(*Items)) {
        link->Remove();
        return 0;
    }
    // A template held by another channel too keeps only its latest node: find it here.
    if (item->Link.lock()) Items->Remove(item.get());
    return 0;
}

int32_t TChannelData::RemoveAllItems(const PlayerRef& player)
{
    const TItemList items = Items;
    items->ForEach([&](const ItemRef& item) {
        item->RemoveAll(player, item);
        RemoveItem(item);
    });
    return 0;
}

int32_t TChannelData::RemoveAllBullets(const PlayerRef& player)
{
    const TBulletList bullets = Bullets;
    bullets->ForEach([&](const BulletRef& bullet) { bullet->RemoveBullet(player); });
    return 0;
}

int32_t TChannelData::Pause()
{
    if (Paused != 0) return 0;
    Paused = 1;
    PausedTimer = TGlobalTimer::_Time_;
    return 0;
}

int32_t TChannelData::Resume()
{
    if (Paused == 0) return 0;
    Paused = 0;
    const int32_t span = ClockDiff(TGlobalTimer::_Time_, PausedTimer);
    // Each item's timer moves forward by the paused span, so the pause does not count against its
    // time. For example, paused at 10000 and resumed at 12500, a timer of 9000 becomes 11500.
    // Shots are not shifted.
    Items->ForEach([span](const ItemRef& item) { item->ItemTimer = WrapAdd(item->ItemTimer, span); });
    return 0;
}

int32_t TChannelData::AddBullet(const BulletRef& bullet, int32_t front)
{
    // A non-zero front puts the shot at the head of the list, so it is updated first in the next
    // frame.
    bullet->Link = front != 0 ? Bullets->AddFirst(bullet) : Bullets->AddLast(bullet);
    return 0;
}

TBulletList TChannelData::BulletsType(const ItemRef& item) const
{
    auto found = std::make_shared<TList<TBullet>>();
    Bullets->ForEach([&](const BulletRef& bullet) {
        if (bullet->UID() == item->UID) found->AddLast(bullet);
    });
    return found;
}
