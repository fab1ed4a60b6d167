// TChannelData: one of a player's ten item channels: the running items of the kinds that name
// it and the shots they fired, moved every frame, expired, paused and resumed as a whole.
#pragma once

#include <cstdint>
#include <memory>

#include "game/play/play_types.h"

using TBulletList = std::shared_ptr<TList<TBullet>>;
using TItemList = std::shared_ptr<TList<TItemData>>;

class TChannelData : public TPlayObject {
public:
    int32_t Paused = 0;
    int32_t PausedTimer = 0;
    // Each held item keeps its node in Link, each shot in Link: taking one out costs O(1). A
    // weapon kind may put another list object in Bullets.
    TBulletList Bullets = std::make_shared<TList<TBullet>>();
    TItemList Items = std::make_shared<TList<TItemData>>();

    TChannelData() : TPlayObject("TChannelData") {}
    static ChannelRef New();

    int32_t Update(const PlayerRef& player);
    int32_t AddItem(const ItemRef& item);
    int32_t RemoveItem(const ItemRef& item);
    int32_t RemoveAllItems(const PlayerRef& player);
    int32_t RemoveAllBullets(const PlayerRef& player);
    int32_t Pause();
    int32_t Resume();
    int32_t AddBullet(const BulletRef& bullet, int32_t front);
    // A new list of the channel's shots fired by items of this item's kind.
    TBulletList BulletsType(const ItemRef& item) const;
};
