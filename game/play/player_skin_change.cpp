// Skin changes of TPlayer: the request with the old skin's delay, and the change that puts the
// new skin on and pauses, removes and overrides the items in the channels.
#include "game/play/item_data.h"
#include "game/play/player.h"
#include "game/play/player_skin.h"

int32_t TPlayer::SetSkin(std::string_view, const ItemRef&)
{
    return 0;
}

int32_t TPlayer::ChangeSkin()
{
    return 0;
}
