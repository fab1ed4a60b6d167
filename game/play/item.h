// TItem, the manager of the pick-ups on the field (creation at a shot bubble, the per-frame
// pick-up test, clearing), and the bonus roulette BonusRandomMode that chooses what drops.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/assets/audio.h"
#include "engine/graphics/sprite.h"
#include "game/play/play_types.h"

// Never instantiated.
class TItem {
public:
    static inline AudioRef ItemSound;  // played when a pick-up appears
    static inline int32_t LifeTime = 0;  // ms a pick-up stays on the field
    static inline int32_t PauseTimer = 0;
    static inline TList<TItemData> CreatedItems;  // the live pick-ups, oldest first
    // Kept for the whole run, never reset by a game: the template of the last drop, the
    // roulette's slot 0 to 17 and its slot-16 toggle.
    static inline ItemRef LastCreated;
    static inline int32_t RouletteSlot = 0;
    static inline int32_t RouletteToggle = 0;

    static int32_t Pause(std::string_view name);
    static int32_t Resume(std::string_view name);
    static int32_t UpdateAll();
    static int32_t RemoveAllItems();
    // Drops a pick-up at the sprite (item none: the drop chance and the roulette choose); 1 when
    // a pick-up was created.
    static int32_t CreateItem(const PlayerRef& player, const SpriteRef& source, const ItemRef& item);
};

// The next template from the roulette; reads only the player's current skin.
ItemRef BonusRandomMode(const PlayerRef& player);
