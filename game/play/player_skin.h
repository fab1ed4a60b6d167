// TPlayerSkin: one look and one set of rules for the hero (frames, contact radius and damage,
// hit rules, the put-on, take-off and death hooks, and the item kinds it uses, pauses, removes or
// overrides), registered by its upper-case label.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/assets/audio.h"
#include "engine/graphics/image_sheet.h"
#include "game/play/play_types.h"

// Put on (result unused), taken off (result: the change's delay in ms), death (result: the
// length of the death sequence in ms).
using TSkinHook = int32_t (*)(const PlayerRef& player);

// What AddItem files an item kind as: none (active), "REMOVE", "PAUSE", or the item it stands for.
using TSkinAction = std::variant<std::monostate, std::string, ItemRef>;

class TPlayerSkin : public TPlayObject {
public:
    // Bits of HitMode.
    static constexpr int32_t NOLIFELOSS = 1;  // contact costs the hero no life
    static constexpr int32_t THROWBACK = 2;   // the hero is thrown back on contact
    static constexpr int32_t NOHARM = 4;      // contact does not hurt the enemy
    static constexpr int32_t FASTSPLIT = 16;  // handed on as the kill flag

    std::string Label;
    TFrameArray AnimHit;
    TFrameArray AnimWalk;
    TFrameArray AnimShoot;
    SheetRef Sheet;
    float CollisionRadius = 0.0f;
    int32_t Damage = 0;
    TSkinHook UseSkin = &TPlayerSkin::DummyFunction;
    TSkinHook RemoveSkin = &TPlayerSkin::DummyFunction;
    TSkinHook Die = &TPlayerSkin::DummyFunction;
    AudioRef HitSound;
    int32_t HitMode = 0;
    std::vector<ItemRef> ActiveItems;
    std::vector<ItemRef> RemoveItems;
    std::vector<ItemRef> PauseItems;
    std::vector<std::array<ItemRef, 2>> OverrideItems;  // [override item, item it stands for]

    // Every skin made by NewSkin, in creation order.
    static inline std::vector<SkinRef> Skins;

    TPlayerSkin() : TPlayObject("TPlayerSkin") {}

    static int32_t DummyFunction(const PlayerRef& player);
    int32_t AddItem(const ItemRef& item, const TSkinAction& action = {});
    static SkinRef NewSkin(std::string_view label);
    // The first skin of that label; none found is a fatal error.
    static SkinRef Find(std::string_view label);
    int32_t SetAnimHit(const std::vector<std::string>& frames);
    int32_t SetAnimWalk(const std::vector<std::string>& frames);
    int32_t SetAnimShoot(const std::vector<std::string>& frames);
};
