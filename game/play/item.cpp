// TItem and the bonus roulette.
#include "game/play/item.h"

#include "game/play/item_data.h"
#include "game/play/player.h"

int32_t TItem::Pause(std::string_view)
{
    return 0;
}

int32_t TItem::Resume(std::string_view)
{
    return 0;
}

int32_t TItem::UpdateAll()
{
    return 0;
}

int32_t TItem::RemoveAllItems()
{
    return 0;
}

int32_t TItem::CreateItem(const PlayerRef&, const SpriteRef&, const ItemRef&)
{
    return 0;
}

ItemRef BonusRandomMode(const PlayerRef&)
{
    return nullptr;
}
