// The bonus items' hooks.
#include "game/play/flow/item_callbacks.h"

#include "game/play/item.h"
#include "game/play/item_data.h"
#include "game/play/player.h"

int32_t StartBerserk(const PlayerRef& player, const ItemRef& item)
{
    player->SetSkin("BERSERK", item);
    return 0;
}

int32_t EndBerserk(const PlayerRef& player, const ItemRef& item)
{
    player->SetSkin("GLIMO", item);
    return 0;
}

int32_t CashStart(const PlayerRef&, const ItemRef&)
{
    return 0;
}

int32_t EnergyStart(const PlayerRef&, const ItemRef&)
{
    return 0;
}

int32_t ExtraTimeStart(const PlayerRef&, const ItemRef&)
{
    return 0;
}

int32_t FreezeStart(const PlayerRef&, const ItemRef&)
{
    return 0;
}

int32_t RandomStart(const PlayerRef& player, const ItemRef& item)
{
    // The new draw falls where the random item was eaten.
    TItem::CreateItem(player, item->Sprite, nullptr);
    return 0;
}

int32_t BonusCashStart(const PlayerRef&, const ItemRef&)
{
    return 0;
}
