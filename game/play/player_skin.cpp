// TPlayerSkin: the skin registry, item filing and animations.
#include "game/play/player_skin.h"

int32_t TPlayerSkin::DummyFunction(const PlayerRef&)
{
    return 0;
}

int32_t TPlayerSkin::AddItem(const ItemRef&, const TSkinAction&)
{
    return 0;
}

SkinRef TPlayerSkin::NewSkin(std::string_view)
{
    return nullptr;
}

SkinRef TPlayerSkin::Find(std::string_view)
{
    return nullptr;
}

int32_t TPlayerSkin::SetAnimHit(const std::vector<std::string>&)
{
    return 0;
}

int32_t TPlayerSkin::SetAnimWalk(const std::vector<std::string>&)
{
    return 0;
}

int32_t TPlayerSkin::SetAnimShoot(const std::vector<std::string>&)
{
    return 0;
}
