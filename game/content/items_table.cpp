// The items table: one row an item, built in the table's order.
#include "game/content/items_table.h"

#include <string>

#include "engine/assets/loader.h"
#include "game/base/globals.h"
#include "game/play/flow/item_callbacks.h"
#include "game/play/game_sounds.h"
#include "game/play/item_data.h"
#include "game/play/player_skin.h"

ItemRef BerserkMode;
ItemRef BONUS1;
ItemRef BONUS2;
ItemRef BONUS3;
ItemRef BONUS4;
ItemRef BONUS5;
ItemRef BONUS6;
ItemRef BONUS7;
ItemRef BONUS8;
ItemRef BONUS9;
AudioRef StarSound;

namespace {

// One bonus item. item is the global that NewBonus fills, and start becomes the item's
// FunctionStart.
struct TBonusRow {
    ItemRef* item;
    const char* label;
    const char* showLabel;
    int32_t points;
    TItemHook start;
    bool funnyEats;  // the two funny alternatives to the eat sound
};

// The rows before the star sound is loaded, then the rows after it.
const TBonusRow STARS_AND_DIAMOND[] = {
    {&BONUS1, "YELLOWSTAR", "+1000", 1000, &CashStart, true},
    {&BONUS2, "PURPLESTAR", "+1000", 1000, &CashStart, true},
    {&BONUS3, "GREENSTAR", "+1000", 1000, &CashStart, true},
    {&BONUS4, "DIAMOND", "+5000", 5000, &CashStart, false},
};
const TBonusRow OTHER_BONUSES[] = {
    {&BONUS5, "HEART", "ENERGY UP", 1500, &EnergyStart, false},
    {&BONUS6, "TIME", "EXTRA TIME", 50, &ExtraTimeStart, false},
    {&BONUS7, "FREEZE", "FREEZE", 50, &FreezeStart, false},
    {&BONUS8, "RANDOM", "", 0, &RandomStart, false},
};

const char* const FUNNY_EATS[] = {"media\\game\\audio\\funny_eat.ogg", "media\\game\\audio\\funny_eat_burp.ogg"};
// Passed as the first argument of AddRandomEatSound for each of the two funny sounds.
constexpr int32_t FUNNY_EAT_ONE_IN = 8;

// Every asset load is followed by dropping the loader's decoded data.
AudioRef LoadTableSound(const char* url, float volume)
{
    AudioRef sound = LoadAudio(PATH + url, volume);
    TLoader::ClearAll();
    return sound;
}

// Writes the new item into the caller's global and returns it, so the caller can go on setting
// fields on the same item.
ItemRef NewBonus(ItemRef& global, const char* label, const char* showLabel, int32_t points, const AudioRef& eatSound)
{
    global = TItemData::New();
    global->Label = label;
    global->ShowLabel = showLabel;
    global->Points = points;
    global->EatSound = eatSound;
    return global;
}

void BuildRows(const TBonusRow* begin, const TBonusRow* end)
{
    for (const TBonusRow* row = begin; row != end; ++row) {
        // Every row takes EatSound as it stands at this call.
        ItemRef item = NewBonus(*row->item, row->label, row->showLabel, row->points, EatSound);
        // Only the three stars set funnyEats. The diamond and the four later bonuses keep just
        // EatSound.
        if (row->funnyEats) {
            for (const char* url : FUNNY_EATS) {
                // The loader is cleared after each of the two loads, as LoadTableSound does.
                item->AddRandomEatSound(FUNNY_EAT_ONE_IN, PATH + url, 0.5f, nullptr);
                TLoader::ClearAll();
            }
        }
        item->FunctionStart = row->start;
        // Every table row goes on both skins.
        GlimoSkin->AddItem(item);
        BerserkSkin->AddItem(item);
    }
}

}  // namespace

int32_t BuildItemsTable()
{
    // The berserk item lasts 10000 with its start and end hooks. It is filed only on GlimoSkin,
    // never on BerserkSkin.
    BerserkMode = TItemData::New();
    BerserkMode->Label = "BERSERK";
    BerserkMode->ImageSheet = WeaponSheet;
    BerserkMode->Duration = 10000;
    BerserkMode->FunctionStart = &StartBerserk;
    BerserkMode->FunctionEnd = &EndBerserk;
    GlimoSkin->AddItem(BerserkMode);

    BuildRows(std::begin(STARS_AND_DIAMOND), std::end(STARS_AND_DIAMOND));
    StarSound = LoadTableSound("media\\game\\audio\\bonus_star.ogg", 0.7f);
    BuildRows(std::begin(OTHER_BONUSES), std::end(OTHER_BONUSES));

    // The cash of the bonus rounds has its own sound and sits on no skin.
    const AudioRef cashSound = LoadTableSound("media\\game\\audio\\special_bonus.ogg", 0.4f);
    // BONUS9 is worth 0 points, and its start hook is the bonus rounds' cash.
    NewBonus(BONUS9, "BONUS", "", 0, cashSound)->FunctionStart = &BonusCashStart;
    return 0;
}
