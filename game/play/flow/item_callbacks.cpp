// The bonus items' hooks and their star burst and floating label.
#include "game/play/flow/item_callbacks.h"

#include <string>
#include <vector>

#include "game/base/archive_sounds.h"
#include "game/content/items_table.h"
#include "game/play/angles.h"
#include "game/play/flow/sequence_text.h"
#include "game/play/game_clock.h"
#include "game/play/game_sounds.h"
#include "game/play/game_world.h"
#include "game/play/item.h"
#include "game/play/item_data.h"
#include "game/play/player.h"
#include "game/play/player_score.h"

namespace {

// Ten stars at 36 degrees apart cover the full circle evenly; the step 36 is written out in
// ShowStarts, so changing this count alone leaves a gap or overlap in the burst.
constexpr int32_t STARS = 10;
constexpr float STAR_SPEED = 200.0f;
constexpr int32_t LIGHT_BLEND = 4;
constexpr int32_t FREEZE_TIME = 9000;
constexpr int32_t EXTRA_SECONDS = 5;
// The label goes this many layer numbers above the sprite's layer; a sprite on no layer gives
// LayerOf 0, so its label lands on layer 2.
constexpr int32_t LABEL_LAYERS_ABOVE = 2;

// A label in the colour that fades to white within a second.
void ShowTintedLabel(const ItemRef& item, const PlayerRef& player, int32_t r, int32_t g, int32_t b)
{
    // ShowLabel is called first so the label exists and can be tinted; the tint then fades to
    // white over 1000 ms while the label itself lives 1500 ms.
    const TextRef label = ShowLabel(item->ShowLabel, player->Sprite);
    label->Color(r, g, b);
    label->Fx_ColorFade(MakeRGB(255, 255, 255), 1000, 0);
}

}  // namespace

int32_t ShowStarts(const SpriteRef& sprite)
{
    for (int32_t i = 0; i < STARS; ++i) {
        const SpriteRef star = TSprite::New();
        star->AttachToLayer(LayerOf(*sprite));
        star->GoFront();
        star->SetImageSheet(EnemyBonusSheet);
        star->SetFrames(std::vector<std::string>{"STAR"});
        star->Blend(LIGHT_BLEND);
        star->Position(sprite->_X, sprite->_Y);
        // The star keeps its size until 800 ms and shrinks to nothing by 1000 ms; the half-alpha
        // fade from 500 ms also ends at 1000 ms, when the star is removed.
        star->Fx_ScaleTo(0.0f, 0.0f, 0, 0, 200, 800);
        star->Fx_AlphaFade(0.5f, 500, 500);
        star->Fx_AutoRemove(1000);
        // Star i leaves at 36·i degrees: i = 2 gives 72°, so it moves by 200·(cos 72°, sin 72°),
        // about (61.8, 190.2).
        const int32_t angle = 36 * i;
        star->Fx_Move(STAR_SPEED * CosDegF(angle), STAR_SPEED * SinDegF(angle), 0,
                      -1, 0);
    }
    return 0;
}

TextRef ShowLabel(std::string_view text, const SpriteRef& sprite)
{
    const TextRef label =
        NewSequenceText(text, 0, LayerOf(*sprite) + LABEL_LAYERS_ABOVE, sprite->_X, sprite->_Y - 20.0f, 0.6f);
    // The label drifts upward for its whole life, fades out over its last 200 ms (1300 to 1500)
    // and is removed at 1500 ms.
    label->Fx_Move(0.0f, -30.0f, 0, -1, 0);
    label->Fx_AlphaFade(0.0f, 200, 1300);
    label->Fx_AutoRemove(1500);
    return label;
}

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

int32_t CashStart(const PlayerRef& player, const ItemRef& item)
{
    // The burst, the star sound and the floating label all start at once, at the hero's sprite.
    ShowStarts(player->Sprite);
    PlaySound(StarSound, 0);
    ShowLabel(item->ShowLabel, player->Sprite);
    return 0;
}

int32_t EnergyStart(const PlayerRef& player, const ItemRef& item)
{
    // A heart shows the same burst, sound and label as cash, then adds the life.
    CashStart(player, item);
    player->Life->AddLifeRounded(3);
    return 0;
}

// Only a running clock takes the time; the item still scores through the eating.
int32_t ExtraTimeStart(const PlayerRef& player, const ItemRef& item)
{
    // AddTime on a stopped clock would set Timer to now and start a five-second count, so a level
    // without time would suddenly get a countdown.
    if (TGameClock::MaxTime == 0) return 0;
    ShowTintedLabel(item, player, 255, 0, 0);
    TGameClock::AddTime(EXTRA_SECONDS);
    return 0;
}

int32_t FreezeStart(const PlayerRef& player, const ItemRef& item)
{
    ShowTintedLabel(item, player, 0, 255, 255);
    TGameWorld::Freeze(FREEZE_TIME);
    return 0;
}

int32_t RandomStart(const PlayerRef& player, const ItemRef& item)
{
    // The new draw falls where the random item was eaten.
    TItem::CreateItem(player, item->Sprite, nullptr);
    return 0;
}

int32_t BonusCashStart(const PlayerRef& player, const ItemRef& item)
{
    // Bonus cash shows only the label, with no star burst or sound.
    ShowLabel(item->ShowLabel, player->Sprite);
    return 0;
}
