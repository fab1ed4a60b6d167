// The registry of weapon and trail kinds: every kind's class-wide templates (MasterItem,
// WeaponData, MasterBullet) and the two functions that fill them, in the order the start-up
// creates them. The skins' table and the roulette ask the registry and never name a kind's file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>

#include "engine/graphics/image_sheet.h"
#include "game/play/play_types.h"
#include "game/play/sheet_frames.h"

// The class-wide templates of one kind (TSimpleWeapon::MasterItem ...); the start-up makes them
// as default records, the kind's New fills them.
template <class Kind>
class TWeaponKindTemplates {
public:
    static inline ItemRef MasterItem;
    static inline WeaponDataRef WeaponData;
    static inline BulletRef MasterBullet;
};

// The kinds in creation order (the order of the hero's weapon table).
enum class TWeaponKindId {
    Simple, YellowShield, Rapid, Glimo, TwoWay, FourWay, Egg, Shockwave, Ghost, Bouncing, Spark,
    GlimoTrail, BerserkTrail, DarkShield
};
inline constexpr std::size_t WEAPONKINDS = 14;

struct TWeaponKind {
    TWeaponKindId Id;
    const char* Name;  // the kind's class name
    int32_t Channel;   // the kind's CHANNEL
    ItemRef* MasterItem;
    WeaponDataRef* WeaponData;  // none for the shockwave, which has MasterItem only
    BulletRef* MasterBullet;    // none for the shockwave
    int32_t (*DefineFrames)();  // the kind's frames on its sheet, defined just before New
    int32_t (*New)();           // fills the templates and stores the kind's hooks in them

    // True once New has filled the item template (a kind not built yet leaves it empty).
    bool Built() const;
};

// Every kind, in creation order.
const std::array<TWeaponKind, WEAPONKINDS>& WeaponKinds();
const TWeaponKind& WeaponKind(TWeaponKindId id);
// Makes every kind's templates as default records; run once, before any kind's New.
int32_t CreateWeaponTemplates();

// Defines the frames on the sheet in the given order (a name already there is redefined in place).
int32_t DefineSheetFrames(const SheetRef& sheet, std::span<const TFrameRect> frames);
int32_t DefineSheetFrames(const SheetRef& sheet, std::initializer_list<TFrameRect> frames);
