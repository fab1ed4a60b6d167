// The bonus round's cash rain, made of copies of the cash item.
#include "game/play/flow/cash_rain.h"

#include <string>

#include "engine/graphics/sprite.h"
#include "game/base/layers.h"
#include "game/base/rand.h"
#include "game/content/items_table.h"
#include "game/play/game_sounds.h"
#include "game/play/item.h"
#include "game/play/item_data.h"

namespace {

constexpr int32_t CASH_ITEMS = 60;
// The radius grows with the kind's scale: 25 for 100 points, 30 for 500, and 37.5, cut to 37, for
// 1000.
constexpr float RADIUS_PER_SCALE = 25.0f;

struct TCashKind {
    int32_t value;
    float scale;  // the size it grows to
};
constexpr TCashKind CASH_KINDS[] = {{100, 1.0f}, {500, 1.2f}, {1000, 1.5f}};

// The cash's sprite: grows in at delay, drifts up and wraps one radius outside the field, shrinks
// away in its last 100 ms.
SpriteRef CashSprite(const TCashKind& kind, float radius, int32_t duration, int32_t delay)
{
    SpriteRef sprite = TSprite::New();
    sprite->AttachToLayer(LAYER_PLAYFIELD);
    sprite->SetImageSheet(EnemyBonusSheet);
    sprite->SetFrames(std::vector<std::string>{"BONUSICON"});
    // Items start up to 60 px outside the field on each side, so some drift in from beyond the
    // edges.
    const int32_t y = Rand(-60, FIELD_HEIGHT + 60);
    const int32_t x = Rand(-60, FIELD_WIDTH + 60);
    sprite->Position(static_cast<float>(x), static_cast<float>(y));
    // The item starts at scale 0.1 to 0.6 and grows to its kind's scale over 500 ms from delay.
    sprite->Scale(0.1f * static_cast<float>(Rand(1, 6)));
    sprite->Hide();
    sprite->Fx_AutoShow(delay);
    sprite->Fx_ScaleTo(kind.scale, kind.scale, 0, 0, 500, delay);
    // Every item rises at 60 to 80 px per move step and drifts up to 20 sideways.
    const int32_t vy = Rand(-80, -60);
    const int32_t vx = Rand(-20, 20);
    sprite->Fx_Move(static_cast<float>(vx), static_cast<float>(vy), 0, -1, delay);
    // The wrap zone reaches one radius outside the field. For example, radius 30 gives a zone from
    // -30 that is FIELD_WIDTH + 60 wide.
    const auto margin = static_cast<int32_t>(-radius);
    const auto width = static_cast<int32_t>(static_cast<float>(FIELD_WIDTH) + 2.0f * radius);
    const auto height = static_cast<int32_t>(static_cast<float>(FIELD_HEIGHT) + 2.0f * radius);
    sprite->Fx_WrapZone(margin, margin, width, height, -1, delay);
    sprite->Fx_ScaleTo(0.2f, 0.2f, 0, 0, 100, delay + duration - 100);
    sprite->Fx_AutoRemove(delay + duration);
    return sprite;
}

}  // namespace

int32_t SpawnCashBonus(int32_t duration, int32_t delay)
{
    for (int32_t n = 0; n < CASH_ITEMS; ++n) {
        ItemRef cash = BONUS9->Copy();
        // Rand(1, 3) - 1 indexes the three kinds, 0 to 2.
        const TCashKind& kind = CASH_KINDS[Rand(1, 3) - 1];
        const float radius = RADIUS_PER_SCALE * kind.scale;
        cash->Sprite = CashSprite(kind, radius, duration, delay);
        cash->ShowLabel = "+" + std::to_string(kind.value);
        cash->Points = kind.value;
        // The rain radius is set once for each item, so the last item's kind decides the pick-up
        // radius for all of them.
        TItem::SetRainRadius(static_cast<int32_t>(radius));
        cash->CreatedLink = TItem::CreatedItems.AddLast(cash);
    }
    return 0;
}
