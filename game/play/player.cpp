// TPlayer: set-up, the ring, steering, firing, eating, being hit and thrown back.
#include "game/play/player.h"

#include "game/play/enemy.h"
#include "game/play/item_data.h"
#include "game/play/player_score.h"
#include "game/play/player_skin.h"

PlayerRef TPlayer::New()
{
    auto player = std::make_shared<TPlayer>();
    player->PlayersLink = Players.AddLast(player);
    for (auto& channel : player->ChannelIndex) channel = TChannelData::New();
    return player;
}

int32_t TPlayer::Initialize()
{
    return 0;
}

int32_t TPlayer::Remove()
{
    return 0;
}

ChannelRef TPlayer::Channel(int32_t i) const
{
    return ChannelIndex[i];
}

int32_t TPlayer::PauseChannel(int32_t)
{
    return 0;
}

int32_t TPlayer::ResumeChannel(int32_t)
{
    return 0;
}

TBulletList TPlayer::BulletsInChannel(int32_t i) const
{
    return ChannelIndex[i]->Bullets;
}

int32_t TPlayer::RingShow(int32_t, int32_t)
{
    return 0;
}

int32_t TPlayer::RingHide(int32_t)
{
    return 0;
}

int32_t TPlayer::RingPosition(float, float)
{
    return 0;
}

int32_t TPlayer::RingControlEnable(int32_t)
{
    return 0;
}

int32_t TPlayer::RingControlDisable()
{
    return 0;
}

int32_t TPlayer::SetPosition(float, float)
{
    return 0;
}

int32_t TPlayer::SetDefaultWeapon(const ItemRef&)
{
    return 0;
}

int32_t TPlayer::UpdateAll()
{
    return 0;
}

int32_t TPlayer::Update()
{
    return 0;
}

int32_t TPlayer::UpdateMovement()
{
    return 0;
}

int32_t TPlayer::RemoveAllBullets()
{
    return 0;
}

int32_t TPlayer::EatItem(const ItemRef&)
{
    return 0;
}

int32_t TPlayer::Hit(const EnemyRef&)
{
    return 0;
}

int32_t TPlayer::FX_PlayerThrowAway(const SpriteRef&, int32_t, int32_t)
{
    return 0;
}

float TPlayer::GetDistance(int32_t, int32_t)
{
    return 0.0f;
}

int32_t TPlayer::CheckWallBounce(const SpriteRef&, int32_t)
{
    return 0;
}
