// The hero table: sheets, frames, sounds, the two skins and the weapon kinds on them.
#include "game/content/hero_table.h"

#include <string>
#include <vector>

#include "engine/assets/loader.h"
#include "engine/graphics/font_image.h"
#include "game/base/archive_sounds.h"
#include "game/base/globals.h"
#include "game/play/flow/skin_callbacks.h"
#include "game/play/item_data.h"
#include "game/play/player_skin.h"
#include "game/play/weapons/seeker_gun.h"
#include "game/play/weapons/weapon_kinds.h"

SheetRef GlimoSheet;
AudioRef GlimoHitSound;
AudioRef GlimoDieSound;
AudioRef BerserkUseSound;
AudioRef BerserkRemoveSound;
StageTileRef SparkThunder;

namespace {

using Id = TWeaponKindId;

// How a skin files a kind.
enum class TFiling { Active, Pause, Remove, NotFiled, InPlaceOfGlimoTrail };

// The two filings of one kind. FileKind applies them in KIND_ROWS order, GLIMO first.
struct TKindRow {
    Id kind;
    TFiling glimo;
    TFiling berserk;
};

// The kinds in creation order with what each skin does with them.
const TKindRow KIND_ROWS[] = {
    {Id::Simple, TFiling::Active, TFiling::Pause},
    {Id::YellowShield, TFiling::Active, TFiling::Remove},
    {Id::Rapid, TFiling::Active, TFiling::Pause},
    {Id::Glimo, TFiling::Active, TFiling::Pause},
    {Id::TwoWay, TFiling::Active, TFiling::Pause},
    {Id::FourWay, TFiling::Active, TFiling::Pause},
    {Id::Egg, TFiling::Active, TFiling::Active},
    {Id::Shockwave, TFiling::Active, TFiling::Active},
    {Id::Ghost, TFiling::Active, TFiling::Pause},
    {Id::Bouncing, TFiling::Active, TFiling::Pause},
    {Id::Spark, TFiling::Active, TFiling::Pause},
    {Id::GlimoTrail, TFiling::NotFiled, TFiling::Remove},
    {Id::BerserkTrail, TFiling::NotFiled, TFiling::InPlaceOfGlimoTrail},
    {Id::DarkShield, TFiling::Remove, TFiling::Active},
};

// Pause and Remove file the item under the action names "PAUSE" and "REMOVE". InPlaceOfGlimoTrail
// files it against the GlimoTrail kind's master item, so GlimoTrail's row must come earlier in
// KIND_ROWS, as it does. NotFiled leaves the skin untouched.
void FileKind(TPlayerSkin& skin, const ItemRef& item, TFiling filing)
{
    switch (filing) {
    case TFiling::Active: skin.AddItem(item); break;
    case TFiling::Pause: skin.AddItem(item, std::string("PAUSE")); break;
    case TFiling::Remove: skin.AddItem(item, std::string("REMOVE")); break;
    case TFiling::InPlaceOfGlimoTrail: skin.AddItem(item, *WeaponKind(Id::GlimoTrail).MasterItem); break;
    case TFiling::NotFiled: break;
    }
}

void DefineHeroFrames()
{
    // Eight walk names share the four 64-pixel cells of the row at y 384. n % 4 makes WALK4 to
    // WALK7 reuse the cells of WALK0 to WALK3; for example, WALK5 sits at x 64.
    for (int32_t n = 0; n < 8; ++n) GlimoSheet->SetImage("WALK" + std::to_string(n), (n % 4) * 64, 384, 64, 64);
    // The four DIE frames are 32-pixel cells in a 2 by 2 block at x 384 and 416, y 448 and 480.
    DefineSheetFrames(GlimoSheet, {
        {"HIT1", 0, 448, 64, 64},
        {"HIT2", 64, 448, 64, 64},
        {"SHOOT1", 128, 448, 64, 64},
        {"SHOOT2", 192, 448, 64, 64},
        {"DIE1", 384, 448, 32, 32},
        {"DIE2", 416, 448, 32, 32},
        {"DIE3", 384, 480, 32, 32},
        {"DIE4", 416, 480, 32, 32},
    });
}

void BuildGlimoSkin()
{
    GlimoSkin = TPlayerSkin::NewSkin("GLIMO");
    GlimoSkin->Sheet = GlimoSheet;
    GlimoSkin->Damage = 0;
    GlimoSkin->CollisionRadius = 25;
    GlimoSkin->HitMode = 10;
    GlimoSkin->HitSound = GlimoHitSound;
    GlimoSkin->UseSkin = &UseSkinGlimo;
    GlimoSkin->Die = &GlimoDie;
    // Forward and back without repeating the end frames.
    GlimoSkin->SetAnimWalk({"WALK0", "WALK1", "WALK2", "WALK3", "WALK4", "WALK5", "WALK6", "WALK7", "WALK6", "WALK5",
                            "WALK4", "WALK3", "WALK2", "WALK1"});
    GlimoSkin->SetAnimHit({"HIT1", "HIT2"});
    // The shoot cycle starts on a walk frame, then plays the two shoot frames.
    GlimoSkin->SetAnimShoot({"WALK1", "SHOOT1", "SHOOT2"});
}

void BuildBerserkSkin()
{
    BerserkSkin = TPlayerSkin::NewSkin("BERSERK");
    // This skin draws from WeaponSheet, so "WALK" must be defined there before this runs. Its
    // walk, hit and shoot all use that single 128-pixel frame.
    BerserkSkin->Sheet = WeaponSheet;
    BerserkSkin->Damage = 10;
    BerserkSkin->CollisionRadius = 46;
    BerserkSkin->HitMode = 17;
    BerserkSkin->UseSkin = &UseSkinBerserk;
    BerserkSkin->RemoveSkin = &RemoveSkinBerserk;
    BerserkSkin->SetAnimWalk({"WALK"});
    BerserkSkin->SetAnimHit({"WALK"});
    BerserkSkin->SetAnimShoot({"WALK"});
}

void BuildSparkThunder()
{
    SparkThunder = StageTile::New();
    SparkThunder->SetImageSheet(WeaponSheet);
    SparkThunder->SetFrames(std::vector<std::string>{"SPARKTHUNDER"});
    SparkThunder->Blend(4);
}

// Each kind: its frames, its templates filled, then its filing on the two skins.
void BuildWeaponKinds()
{
    for (const TKindRow& row : KIND_ROWS) {
        const TWeaponKind& kind = WeaponKind(row.kind);
        kind.DefineFrames();
        // SparkThunder is built between the spark kind's DefineFrames and its New.
        if (row.kind == Id::Spark) BuildSparkThunder();
        kind.New();
        // Runs once, right after the Glimo kind's templates are made and before that kind is
        // filed.
        if (row.kind == Id::Glimo) TGlimoData::Initialize();
        // With NotFiled, the call changes neither skin.
        FileKind(*GlimoSkin, *kind.MasterItem, row.glimo);
        FileKind(*BerserkSkin, *kind.MasterItem, row.berserk);
    }
}

}  // namespace

int32_t BuildHeroTable()
{
    // Each load is followed by TLoader::ClearAll, as everywhere in the content tables.
    WeaponSheet = LoadImageSheet("WEAPONSHEET", PATH + "media\\game\\image\\power_ups.png", 2, 1);
    TLoader::ClearAll();
    WeaponSheet->SetMidHandle();
    GlimoSheet = GameFont->ImageSheet;
    GlimoSheet->SetMidHandle();
    // The frames are defined before BuildGlimoSkin, because its animations name them.
    DefineHeroFrames();
    GlimoHitSound = LoadArchiveSound("glimo_hit.ogg", 0.4f);
    GlimoDieSound = LoadArchiveSound("glimo_dying.ogg", 1.0f);
    BuildGlimoSkin();
    // Defined after the Glimo skin and before BuildBerserkSkin, whose three animations all name
    // "WALK".
    WeaponSheet->SetImage("WALK", 192, 320, 128, 128);
    BerserkUseSound = LoadArchiveSound("berserk_on.ogg", 0.5f);
    BerserkRemoveSound = LoadArchiveSound("berserk_off.ogg", 0.5f);
    BuildBerserkSkin();
    // Kinds come after both skins exist, because every row is filed on both.
    BuildWeaponKinds();
    // Set last; nothing in this file reads BERSERKICON.
    WeaponSheet->SetImage("BERSERKICON", 192, 448, 64, 64);
    return 0;
}
