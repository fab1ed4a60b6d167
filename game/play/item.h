// TItem, the manager of the pick-ups on the field (creation at a shot bubble, the per-frame
// pick-up test, clearing), and the bonus roulette BonusRandomMode that chooses what drops.
#pragma once

#include <cstdint>
#include <optional>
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
    // The pick-up radius before a bonus rain widened it; none while no rain's radius holds.
    static inline std::optional<int32_t> RadiusBeforeRain;

    static int32_t Pause(std::string_view name);
    static int32_t Resume(std::string_view name);
    static int32_t UpdateAll();
    // Takes every pick-up off the field (they fade out); a bonus rain's radius ends with them.
    static int32_t RemoveAllItems();
    // The pick-up radius of a bonus rain's items, in force until the field is cleared after the
    // rain (RemoveAllItems, or the game's tear-down through EndRainRadius).
    static int32_t SetRainRadius(int32_t radius);
    // The radius from before the rain is back; no change when no rain set one.
    static int32_t EndRainRadius();
    // Drops a pick-up at the sprite (item none: the drop chance and the roulette choose); 1 when
    // a pick-up was created.
    static int32_t CreateItem(const PlayerRef& player, const SpriteRef& source, const ItemRef& item);
};

// The next template from the roulette; reads only the player's current skin.
ItemRef BonusRandomMode(const PlayerRef& player);
