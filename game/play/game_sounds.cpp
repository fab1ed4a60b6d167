// Loading, handing over and releasing the pass's game sounds and the enemy sheet.
#include "game/play/game_sounds.h"

#include <string>
#include <vector>

#include "engine/assets/loader.h"
#include "game/base/archive_sounds.h"
#include "game/base/globals.h"
#include "game/content/enemy_types_table.h"
#include "game/content/items_table.h"
#include "game/play/enemy.h"
#include "game/play/game_world.h"
#include "game/play/item.h"
#include "game/play/item_data.h"
#include "game/play/sheet_frames.h"
#include "game/play/weapons/weapon_kinds.h"

namespace {

using Id = TWeaponKindId;

// One loaded sound: the global it fills, the file and volume given to LoadArchiveSound, and the
// weapon kinds whose master item takes it as eat sound.
struct TSoundRow {
    AudioRef* sound;
    const char* file;
    float volume;
    std::vector<Id> eatenBy;  // the kinds whose template is eaten with it
};

// The pass's sounds after the hit sound, in load order.
const std::vector<TSoundRow>& EffectRows()
{
    // Built once, on the first call; this one order drives both the load in LoadGameSounds and the
    // release in ReleaseGameSounds. "special_shield.ogg" and "glimo_shoot.ogg" each appear in two
    // rows, and each row makes its own LoadArchiveSound call into its own global.
    static const std::vector<TSoundRow> rows = {
        {&BubbleExplode, "bubble_explode.ogg", 0.7f, {}},
        {&ToxicExplode, "toxic_explode.ogg", 0.4f, {}},
        {&EatSound, "bonus_eat.ogg", 0.7f, {Id::Simple, Id::Rapid, Id::Glimo, Id::TwoWay, Id::FourWay, Id::Bouncing, Id::Spark}},
        {&TwoWayShoot, "xtraweapon01.ogg", 0.4f, {}},
        {&DarkShieldEat, "special_shield.ogg", 0.7f, {Id::DarkShield}},
        {&BlueShoot, "glimo_shoot.ogg", 1.0f, {}},
        {&BounceSound, "projectile_bounce.ogg", 0.4f, {}},
        {&EggEat, "eggbonus.ogg", 0.7f, {Id::Egg}},
        {&EggCreate, "eggrelease.ogg", 0.3f, {}},
        {&EggExplode, "eggplosion.ogg", 0.4f, {}},
        {&GhostAppears, "ghost_appears.ogg", 0.4f, {}},
        {&GhostDestroy, "ghost_destroyed.ogg", 0.4f, {}},
        {&GlimoShoot, "xtraweapon03.ogg", 0.4f, {}},
        {&RapidShoot, "xtraweapon04.ogg", 0.6f, {}},
        {&YellowShieldEat, "special_shield.ogg", 0.7f, {Id::YellowShield}},
        {&BubbleRepulsion, "bubble_repulsion.ogg", 0.7f, {}},
        {&ShockExplode, "special_shockwave.ogg", 0.7f, {}},
        {&SimpleShoot, "glimo_shoot.ogg", 1.0f, {}},
        {&SparkShoot, "xtraweapon02.ogg", 0.4f, {}},
        {&SparkExplode, "spark_explode.ogg", 0.4f, {}},
    };
    return rows;
}

// The loader's queue is cleared right after the load; the handle is centred and the frames named
// before the sheet is marked ready. LogoSheet, when loaded, is marked ready here too.
void LoadEnemySheet()
{
    EnemyBonusSheet = LoadImageSheet("ENEMYBONUSSHEET", PATH + "media\\game\\image\\enemy_bonus.png", 2, 1);
    TLoader::ClearAll();
    EnemyBonusSheet->SetMidHandle();
    DefineSheetFrames(EnemyBonusSheet, ENEMY_BONUS_FRAMES);
    EnemyBonusSheet->SetReady();
    if (LogoSheet) LogoSheet->SetReady();
}

// The hit sound and the sheet go to the enemy types and the bonus items.
void HandOverHitSoundAndSheet()
{
    // The wall hits share the very reference the enemy types take below.
    TGameWorld::WallHitSound = BubbleHitSound;
    for (EnemyRef* type : {&TINY, &SMALL, &MEDIUM, &BIG, &TOXIC, &KRALL, &KRALLBULLET, &TOXICHOLE, &TOXICHOLE2}) {
        if (!*type) continue;
        (*type)->ImageSheet = EnemyBonusSheet;
        // Null prototypes are skipped; KRALL and KRALLBULLET take the sheet but keep their own hit
        // sound.
        if (type != &KRALL && type != &KRALLBULLET) (*type)->HitSound = BubbleHitSound;
    }
    // All nine bonus items take the sheet, each only when set.
    for (ItemRef* bonus : {&BONUS1, &BONUS2, &BONUS3, &BONUS4, &BONUS5, &BONUS6, &BONUS7, &BONUS8, &BONUS9}) {
        if (*bonus) (*bonus)->ImageSheet = EnemyBonusSheet;
    }
}

// Runs right after its row's load, so the item receives the freshly loaded reference.
void HandOverEatSound(const TSoundRow& row)
{
    for (Id id : row.eatenBy) {
        // An unset master item is skipped.
        if (const ItemRef& item = *WeaponKind(id).MasterItem) item->EatSound = *row.sound;
    }
    // Only the general eat sound also goes to the bonus items, BONUS1 to BONUS8.
    if (row.sound != &EatSound) return;
    for (ItemRef* bonus : {&BONUS1, &BONUS2, &BONUS3, &BONUS4, &BONUS5, &BONUS6, &BONUS7, &BONUS8}) {
        if (*bonus) (*bonus)->EatSound = EatSound;
    }
}

}  // namespace

int32_t LoadGameSounds()
{
    TItem::ItemSound = LoadArchiveSound("bonus_appears.ogg", 0.7f);
    // The three channels are packed into FreezeRGB: (166, 210, 255) becomes 0xA6D2FF.
    TGameWorld::SetFreezeColor1(166, 210, 255);
    TGameWorld::SetFreezeAudio(ArchiveAudioPath("freeze.ogg"), 0.2f, nullptr);
    TGameWorld::SetToxicAudio(ArchiveAudioPath("ohno_toxicbubbles.ogg"), 0.5f, nullptr);
    TGameWorld::SetToxicMusic(ArchiveAudioPath("toxic_round.ogg"), 0.1f, nullptr);
    ClickSound = LoadArchiveSound("button.ogg", 0.7f);
    LoadEnemySheet();
    BubbleHitSound = LoadArchiveSound("bubble_hit.ogg", 0.5f);
    // Must follow both the sheet load and the hit sound load, since it hands both out.
    HandOverHitSoundAndSheet();
    for (const TSoundRow& row : EffectRows()) {
        *row.sound = LoadArchiveSound(row.file, row.volume);
        // FourWayShoot aliases the two-way gun's sound rather than loading a second copy.
        if (row.sound == &TwoWayShoot) FourWayShoot = TwoWayShoot;  // one instance for both spreads
        HandOverEatSound(row);
    }
    return 0;
}

int32_t ReleaseGameSounds()
{
    for (AudioRef* sound : {&TItem::ItemSound, &TGameWorld::FreezeAudio, &TGameWorld::ToxicAudio,
                            &TGameWorld::ToxicMusic, &ClickSound}) {
        ReleaseSound(*sound);
    }
    // The sheet is removed and its global nulled; the prototypes still hold their own references.
    if (EnemyBonusSheet) EnemyBonusSheet->Remove();
    EnemyBonusSheet = nullptr;
    // Shared with the wall hits and the enemy types, which keep it until the next load.
    if (BubbleHitSound) BubbleHitSound->Remove();
    BubbleHitSound = nullptr;
    // Same table order as the load; FourWayShoot is only nulled below, not released on its own.
    for (const TSoundRow& row : EffectRows()) ReleaseSound(*row.sound);
    FourWayShoot = nullptr;  // the two-way gun's, already removed
    return 0;
}
