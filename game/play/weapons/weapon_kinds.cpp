// The weapon-kind registry's table and the creation of the default templates.
#include "game/play/weapons/weapon_kinds.h"

#include "game/play/bullet.h"
#include "game/play/item_data.h"
#include "game/play/weapons/bouncing_gun.h"
#include "game/play/weapons/eggs.h"
#include "game/play/weapons/ghost.h"
#include "game/play/weapons/guns.h"
#include "game/play/weapons/seeker_gun.h"
#include "game/play/weapons/shields.h"
#include "game/play/weapons/shockwave.h"
#include "game/play/weapons/spark_gun.h"
#include "game/play/weapons/trails.h"

namespace {

template <class Kind>
constexpr TWeaponKind Entry(TWeaponKindId id, const char* name)
{
    // The entry holds the addresses of the kind's static templates, so the registry writes into
    // the kind's own members.
    return {id, name, Kind::CHANNEL, &Kind::MasterItem, &Kind::WeaponData, &Kind::MasterBullet, &Kind::DefineFrames,
            &Kind::New};
}

template <class Kind>
constexpr TWeaponKind ItemOnlyEntry(TWeaponKindId id, const char* name)
{
    // With no WeaponData or MasterBullet address, CreateWeaponTemplates makes the MasterItem only.
    return {id, name, Kind::CHANNEL, &Kind::MasterItem, nullptr, nullptr, &Kind::DefineFrames, &Kind::New};
}

using Id = TWeaponKindId;

// WeaponKind indexes this array by the enum's value, so the entries must stay in TWeaponKindId's
// order, one for each of the 14 kinds.
const std::array<TWeaponKind, WEAPONKINDS> KINDS = {
    Entry<TSimpleWeapon>(Id::Simple, "TSimpleWeapon"),
    Entry<TYellowShieldWeapon>(Id::YellowShield, "TYellowShieldWeapon"),
    Entry<TRapidWeapon>(Id::Rapid, "TRapidWeapon"),
    Entry<TGlimoWeapon>(Id::Glimo, "TGlimoWeapon"),
    Entry<T2WayWeapon>(Id::TwoWay, "T2WayWeapon"),
    Entry<T4WayWeapon>(Id::FourWay, "T4WayWeapon"),
    Entry<TEggWeapon>(Id::Egg, "TEggWeapon"),
    ItemOnlyEntry<TShockwaveWeapon>(Id::Shockwave, "TShockwaveWeapon"),
    Entry<TGhostWeapon>(Id::Ghost, "TGhostWeapon"),
    Entry<TBouncingWeapon>(Id::Bouncing, "TBouncingWeapon"),
    Entry<TSparkWeapon>(Id::Spark, "TSparkWeapon"),
    Entry<TGlimoTrail>(Id::GlimoTrail, "TGlimoTrail"),
    Entry<TBerserkTrail>(Id::BerserkTrail, "TBerserkTrail"),
    Entry<TDarkShieldWeapon>(Id::DarkShield, "TDarkShieldWeapon"),
};

}  // namespace

bool TWeaponKind::Built() const
{
    // False before CreateWeaponTemplates, when the ItemRef is still empty, and false while the
    // label is empty.
    return *MasterItem && !(*MasterItem)->Label.empty();
}

const std::array<TWeaponKind, WEAPONKINDS>& WeaponKinds()
{
    return KINDS;
}

const TWeaponKind& WeaponKind(TWeaponKindId id)
{
    // The id is used as the index unchecked.
    return KINDS[static_cast<std::size_t>(id)];
}

int32_t CreateWeaponTemplates()
{
    // Every run replaces all templates with fresh default records, so a kind's New must run again
    // afterwards.
    for (const TWeaponKind& kind : KINDS) {
        *kind.MasterItem = TItemData::New();
        if (kind.WeaponData) *kind.WeaponData = TWeaponData::New();
        if (kind.MasterBullet) *kind.MasterBullet = TBullet::New();
    }
    return 0;
}

int32_t DefineSheetFrames(const SheetRef& sheet, std::span<const TFrameRect> frames)
{
    for (const TFrameRect& f : frames) sheet->SetImage(f.Name, f.X, f.Y, f.Width, f.Height);
    return 0;
}

int32_t DefineSheetFrames(const SheetRef& sheet, std::initializer_list<TFrameRect> frames)
{
    // The list is viewed as a span and defined by the overload above.
    return DefineSheetFrames(sheet, std::span<const TFrameRect>(frames.begin(), frames.size()));
}
