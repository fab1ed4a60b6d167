// TItem and the bonus roulette.
#include "game/play/item.h"

#include <string>

#include "engine/graphics/effect.h"
#include "engine/graphics/global_timer.h"
#include "engine/platform/log.h"
#include "game/base/globals.h"
#include "game/base/layers.h"
#include "game/base/rand.h"
#include "game/content/items_table.h"
#include "game/play/angles.h"
#include "game/play/item_data.h"
#include "game/play/player.h"
#include "game/play/weapons/ghost.h"
#include "game/play/weapons/weapon_kinds.h"

namespace {

constexpr int32_t DROPS_IN_TEN = 7;  // a shot-down bubble drops on 7 draws in 10
constexpr int32_t ROULETTE_SLOTS = 18;
constexpr float DRIFT_SPEED = 50.0f;

// Each draw moves the roulette on, so a kind not built yet (or a bonus item the table did not
// make) only costs its slot; two turns visit every slot twice before the drop is given up.
constexpr int32_t MOST_DRAWS = 2 * ROULETTE_SLOTS;

// The kind's template, none while the kind is not built.
ItemRef Kind(TWeaponKindId id)
{
    const TWeaponKind& kind = WeaponKind(id);
    return kind.Built() ? *kind.MasterItem : nullptr;
}

// The k-th of the options, k = Rand(1, count).
template <class... Options>
ItemRef OneOf(Options... options)
{
    const ItemRef all[] = {options...};
    return all[Rand(1, static_cast<int32_t>(sizeof...(options))) - 1];
}

ItemRef SlotChoice(int32_t slot, bool berserk)
{
    using Id = TWeaponKindId;
    switch (slot) {
    case 0:
    case 7:
    case 11: return OneOf(Kind(Id::Rapid), Kind(Id::Glimo));
    case 1:
    case 8:
    case 12: return OneOf(Kind(Id::TwoWay), Kind(Id::FourWay));
    case 2:
        if (berserk && TGhostWeapon::Count(TGhostWeapon::MasterItem) != 0) {
            return OneOf(Kind(Id::Rapid), Kind(Id::Glimo), Kind(Id::TwoWay), Kind(Id::FourWay));
        }
        return Kind(Id::Ghost);
    case 3:
    case 9:
        if (Rand(1, 2) == 1) return Kind(Id::Bouncing);
        return berserk ? OneOf(Kind(Id::DarkShield), Kind(Id::Spark)) : Kind(Id::YellowShield);
    case 4:
    case 10:
        if (Rand(1, 2) == 1) return Kind(Id::Egg);
        return berserk ? OneOf(BONUS5, BONUS6) : Kind(Id::Shockwave);
    case 5:
    case 13: return OneOf(BONUS1, BONUS2, BONUS3);
    case 6: return BONUS7;
    case 14: return OneOf(BONUS5, BONUS8);
    case 15: return BONUS4;
    case 16:
        TItem::RouletteToggle = (TItem::RouletteToggle + 1) % 2;
        if (TItem::RouletteToggle == 1) return berserk ? Kind(Id::Bouncing) : BerserkMode;
        return Kind(Id::Spark);
    case 17: return BONUS6;
    default: platform::RuntimeError("error : bonus mode out of range!");
    }
}

bool Drawable(const ItemRef& choice, const PlayerRef& player)
{
    if (!choice || choice == TItem::LastCreated) return false;
    return !player->DefaultWeapon || choice->UID != player->DefaultWeapon->UID;
}

// The roulette's next template that is neither the default weapon's kind nor the last drop.
ItemRef DrawTemplate(const PlayerRef& player)
{
    for (int32_t draw = 0; draw < MOST_DRAWS; ++draw) {
        ItemRef choice = BonusRandomMode(player);
        if (Drawable(choice, player)) return choice;
    }
    return nullptr;
}

// The lifetime tag: a record that does nothing while the pick-up has its time to live.
void AddLifetimeTag(TSprite& sprite, int32_t lifetime)
{
    auto tag = std::make_shared<tTHING_FX>();
    tag->mode = "CUSTOM";
    tag->start = tag->SetStart(0);
    tag->stop = tag->SetStop(lifetime);
    sprite.Fx_Add(tag, 0);
}

// The pick-up's sprite at the point: it pulses, blinks in its last second, shrinks in its last
// 100 ms and goes at `lifetime`, drifting and wrapping round the field meanwhile.
SpriteRef PickUpSprite(const TItemData& kind, float x, float y, int32_t lifetime)
{
    SpriteRef sprite = TSprite::New();
    sprite->AttachToLayer(LAYER_PLAYFIELD);
    sprite->SetImageSheet(kind.ImageSheet);
    sprite->SetFrames(std::vector<std::string>{kind.Label + "ICON"});
    sprite->Position(x, y, 0);
    sprite->Fx_Scale(0.8f, 0.8f, 1.0f, 1.0f, 1000, -1, 0);
    sprite->Fx_SmoothBlink(0.5f, 1.0f, 200, 1000, lifetime - 1000);
    sprite->Fx_ScaleTo(0.2f, 0.2f, 0, 0, 100, lifetime - 100);
    sprite->Fx_AutoRemove(lifetime);
    AddLifetimeTag(*sprite, lifetime - 100);
    const int32_t heading = Rand(1, 360);
    sprite->Fx_Move(DRIFT_SPEED * CosDegF(heading), DRIFT_SPEED * SinDegF(heading),
                    0, -1, 0);
    const int32_t r = TItemData::CollisionRadius;
    sprite->Fx_WrapZone(-r, -r, FIELD_WIDTH + 2 * r, FIELD_HEIGHT + 2 * r, -1, 0);
    return sprite;
}

}  // namespace

int32_t TItem::Pause(std::string_view name)
{
    if (PauseTimer != 0) return 0;
    PauseTimer = TGlobalTimer::_Time_;
    CreatedItems.ForEach([&](const ItemRef& item) { item->Sprite->Fx_Pause(name); });
    return 0;
}

int32_t TItem::Resume(std::string_view name)
{
    if (PauseTimer == 0) return 0;
    const int32_t span = ClockDiff(TGlobalTimer::_Time_, PauseTimer);
    CreatedItems.ForEach([&](const ItemRef& item) {
        item->Sprite->Fx_Resume(name);
        item->ItemTimer = WrapAdd(item->ItemTimer, span);
    });
    PauseTimer = 0;
    return 0;
}

int32_t TItem::UpdateAll()
{
    CreatedItems.ForEach([](const ItemRef& item) { item->Update(); });
    return 0;
}

int32_t TItem::RemoveAllItems()
{
    CreatedItems.ForEach([](const ItemRef& item) {
        item->Sprite->Fx_Pause("SMOOTHBLINK");
        item->Sprite->Fx_AlphaFade(0, 800, 0);
        item->Sprite->Fx_AutoRemove(800);
    });
    CreatedItems.Clear();
    return EndRainRadius();
}

int32_t TItem::SetRainRadius(int32_t radius)
{
    if (!RadiusBeforeRain) RadiusBeforeRain = TItemData::CollisionRadius;
    TItemData::CollisionRadius = radius;
    return 0;
}

int32_t TItem::EndRainRadius()
{
    if (RadiusBeforeRain) TItemData::CollisionRadius = *RadiusBeforeRain;
    RadiusBeforeRain.reset();
    return 0;
}

int32_t TItem::CreateItem(const PlayerRef& player, const SpriteRef& source, const ItemRef& item)
{
    ItemRef kind = item;
    if (!kind) {
        if (Rand(1, 10) > DROPS_IN_TEN) return 0;
        kind = DrawTemplate(player);
        if (!kind) return 0;
    }
    LastCreated = kind;
    if (ItemSound) ItemSound->Play(0);
    ItemRef live = kind->Copy();
    live->Sprite = PickUpSprite(*kind, source->_X, source->_Y, LifeTime);
    if (platform::DebugLogOn()) platform::DebugLog("CREATE ITEM " + live->Label + " (" + live->ObjectText() + ")");
    live->CreatedLink = CreatedItems.AddLast(live);
    return 1;
}

ItemRef BonusRandomMode(const PlayerRef& player)
{
    const bool berserk = player->Skin && player->Skin == BerserkSkin;
    ItemRef choice = SlotChoice(TItem::RouletteSlot, berserk);
    TItem::RouletteSlot = (TItem::RouletteSlot + 1) % ROULETTE_SLOTS;
    return choice;
}
