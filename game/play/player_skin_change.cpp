// Skin changes of TPlayer: the request with the old skin's delay, and the change that puts the
// new skin on and pauses, removes and overrides the items in the channels.
#include <string>

#include "engine/graphics/global_timer.h"
#include "engine/platform/log.h"
#include "game/play/item_data.h"
#include "game/play/player.h"
#include "game/play/player_skin.h"

namespace {

// Runs fn(channel, item) on every held item of that kind, channels 0 to 9, each in list order.
template <class Fn>
void ForEachHeld(const TPlayer& player, const ItemRef& kind, Fn&& fn)
{
    for (const ChannelRef& channel : player.ChannelIndex) {
        const TItemList items = channel->Items;
        items->ForEach([&](const ItemRef& item) {
            if (item->UID == kind->UID) fn(channel, item);
        });
    }
}

bool Holds(const TChannelData& channel, const ItemRef& kind)
{
    bool found = false;
    channel.Items->WalkLinks([&](const TLinkRef<TItemData>& link) {
        found = link->Value()->UID == kind->UID;
        return !found;
    });
    return found;
}

// The old skin's override items give their place back to the items they stood for.
void UndoOverrides(const TPlayer& player, const TPlayerSkin& skin)
{
    for (const auto& [stand, original] : skin.OverrideItems) {
        // An init-capture: clang before 16 cannot capture a structured binding itself.
        ForEachHeld(player, stand, [&original = original](const ChannelRef& channel, const ItemRef& item) {
            channel->RemoveItem(item);
            if (original) channel->AddItem(original);
        });
    }
}

// The new skin's override items join every channel that holds the item they stand for.
void ApplyOverrides(const TPlayer& player, const TPlayerSkin& skin)
{
    for (const auto& [stand, original] : skin.OverrideItems) {
        if (!original) continue;
        for (const ChannelRef& channel : player.ChannelIndex) {
            if (Holds(*channel, original)) channel->AddItem(stand);
        }
    }
}

// Every paused item runs on with the time it had left when it was paused.
void ResumeHeldItems(const TPlayer& player, int32_t now)
{
    for (const ChannelRef& channel : player.ChannelIndex) {
        channel->Items->ForEach([now](const ItemRef& item) {
            if (item->PauseTimer == 0) return;
            item->ItemTimer = WrapAdd(item->ItemTimer, ClockDiff(now, item->PauseTimer));
            item->PauseTimer = 0;
        });
    }
}

}  // namespace

int32_t TPlayer::SetSkin(std::string_view label, const ItemRef& item)
{
    if (ItemRequestSkin) Channel(ItemRequestSkin->Channel)->RemoveItem(ItemRequestSkin);
    ItemRequestSkin = item;
    if (Sprite) Sprite->Fx_Clear("ALL");
    NextSkin = TPlayerSkin::Find(label);
    if (!Skin) return ChangeSkin();
    if (NextSkin->Label != Skin->Label) {
        SkinRemoveTime = Skin->RemoveSkin(RefOf(*this));
        if (SkinRemoveTime == 0) return ChangeSkin();
    }
    SkinRemoveTimer = TGlobalTimer::_Time_;
    return 0;
}

int32_t TPlayer::ChangeSkin()
{
    // A delay that outlived its request (the requesting item expired first and completed the
    // change): nothing is left to put on.
    if (!NextSkin) {
        SkinRemoveTime = 0;
        return 0;
    }
    const PlayerRef self = RefOf(*this);
    const int32_t now = TGlobalTimer::_Time_;
    if (Skin) UndoOverrides(*this, *Skin);
    for (const ItemRef& kind : NextSkin->RemoveItems) {
        ForEachHeld(*this, kind, [&](const ChannelRef&, const ItemRef& item) { item->RemoveAll(self, item); });
    }
    ResumeHeldItems(*this, now);

    ItemRequestSkin = nullptr;
    Skin = NextSkin;
    NextSkin = nullptr;
    Skin->UseSkin(self);
    if (Sprite) Sprite->SetImageSheet(Skin->Sheet);

    ApplyOverrides(*this, *Skin);
    for (const ItemRef& kind : Skin->RemoveItems) {
        ForEachHeld(*this, kind, [](const ChannelRef& channel, const ItemRef& item) { channel->RemoveItem(item); });
    }
    for (const ItemRef& kind : Skin->PauseItems) {
        ForEachHeld(*this, kind, [now](const ChannelRef&, const ItemRef& item) { item->PauseTimer = now; });
    }
    platform::Print("CHANGED TO SKIN " + Skin->Label + "   override items: " + std::to_string(Skin->OverrideItems.size()));
    return 0;
}

int32_t TPlayer::RestoreGameSkin()
{
    ItemRequestSkin = nullptr;
    SkinRemoveTime = 0;
    NextSkin = nullptr;
    if (!GameSkin || GameSkin == Skin) return 0;
    NextSkin = GameSkin;
    return ChangeSkin();
}
