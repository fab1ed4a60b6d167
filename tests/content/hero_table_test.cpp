// The hero's table (sheets, frames, sounds, skins, the weapon kinds on the skins) and the game
// sounds with the enemy sheet that every pass of the main cycle loads, hands over and releases,
// built from the game's own media.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/loader.h"
#include "engine/graphics/font_image.h"
#include "engine/graphics/recording_driver.h"
#include "game/base/globals.h"
#include "game/content/enemy_types_table.h"
#include "game/content/hero_table.h"
#include "game/content/items_table.h"
#include "game/play/enemy.h"
#include "game/play/flow/skin_callbacks.h"
#include "game/play/game_sounds.h"
#include "game/play/game_world.h"
#include "game/play/item.h"
#include "game/play/item_data.h"
#include "game/play/player_skin.h"
#include "game/play/weapons/weapon_kinds.h"
#include "support/asset_files.h"
#include "support/engine_fixture.h"

namespace {

using Id = TWeaponKindId;

// Fixture that copies the game's media into a temporary folder, with every sound replaced by one
// short test tone, loads it, and then builds the weapon templates, enemy types, hero table and
// items table in that order.
class HeroTable : public testing_support::EngineTest {
protected:
    // The temporary folder's path becomes PATH, so every later load reads from the copy and not
    // from the real media.
    testing_support::TempDir dir;

    void SetUp() override
    {
        EngineTest::SetUp();
        // The recording driver is installed before anything is loaded, so the images loaded below
        // go through it.
        RECORDING_DRIVER::Install();
        // The game's pictures and, under every sound's name, a short tone, in a folder of our own
        // (the loader lower-cases every path).
        const std::filesystem::path media = std::filesystem::path(GLIMO_TEST_DATA) / ".." / ".." / "media" / "game";
        // Read once and written out under every audio file's name.
        const auto tone = testing_support::ReadAll(testing_support::TestData("tone.ogg"));
        for (const char* kind : {"audio", "image"}) {
            for (const auto& file : std::filesystem::directory_iterator(media / kind)) {
                // Keeps each file's own name under media/game/<kind>/, so the copies sit where
                // PATH plus the game's own path finds them.
                const std::string rel = std::string("media/game/") + kind + "/" + file.path().filename().string();
                const bool sound = std::string(kind) == "audio";
                // Audio files get the tone's bytes and images their real bytes; every file is
                // queued in the one "GAME" group.
                TLoader::ToLoad("GAME", dir.Write(rel, sound ? tone : testing_support::ReadAll(file.path().string())));
            }
        }
        // Loads everything queued in the "GAME" group before any table is built.
        TLoader::LoadAll("GAME", 0);
        // The trailing slash lets game paths be appended directly, as with the font path below.
        PATH = dir.Path() + "/";
        GameFont = TFontImage::New();
        // Loaded before the tables, because the hero table is expected to reuse this same sheet as
        // GlimoSheet.
        GameFont->ImageSheet = LoadImageSheet("FONT", PATH + "media\\game\\image\\font_glimo.png", 2, 1);
        // Weapon templates come first: Kind below reads each kind's MasterItem, which the hero and
        // items tables then file on the skins.
        CreateWeaponTemplates();
        BuildEnemyTypes();
        BuildHeroTable();
        BuildItemsTable();
    }

    // The master item of one weapon kind.
    static ItemRef Kind(Id id) { return *WeaponKind(id).MasterItem; }
    // Keeps the order of the ids, since the skins' lists are compared in order.
    static std::vector<ItemRef> Kinds(std::initializer_list<Id> ids)
    {
        std::vector<ItemRef> items;
        for (Id id : ids) items.push_back(Kind(id));
        return items;
    }
    // The eight bonus items BONUS1 to BONUS8; BONUS9 is added separately where a check needs it.
    static std::vector<ItemRef> Bonuses() { return {BONUS1, BONUS2, BONUS3, BONUS4, BONUS5, BONUS6, BONUS7, BONUS8}; }
    // Takes a by value and appends b, e.g. {A, B} joined with {C} gives {A, B, C}.
    static std::vector<ItemRef> Joined(std::vector<ItemRef> a, const std::vector<ItemRef>& b)
    {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
    // The pass's sheet on all nine enemy types, and its hit sound, the walls' one, on all but the
    // villain and its shot.
    static void ExpectEnemyTypesHandedOver()
    {
        // hitSound is false for KRALL and KRALLBULLET only, whose HitSound must stay null.
        const struct {
            const char* name;
            EnemyRef type;
            bool hitSound;
        } rows[] = {
            {"TINY", TINY, true},
            {"SMALL", SMALL, true},
            {"MEDIUM", MEDIUM, true},
            {"BIG", BIG, true},
            {"TOXIC", TOXIC, true},
            {"KRALL", KRALL, false},
            {"KRALLBULLET", KRALLBULLET, false},
            {"TOXICHOLE", TOXICHOLE, true},
            {"TOXICHOLE2", TOXICHOLE2, true},
        };
        // ASSERT so that the comparisons below never hold up a null sound as a match.
        ASSERT_TRUE(BubbleHitSound);
        // The walls use the very same sound object as the bubbles, not a copy.
        EXPECT_EQ(TGameWorld::WallHitSound, BubbleHitSound);
        for (const auto& row : rows) {
            SCOPED_TRACE(row.name);
            EXPECT_EQ(row.type->ImageSheet, EnemyBonusSheet);
            EXPECT_EQ(row.type->HitSound, row.hitSound ? BubbleHitSound : nullptr);
        }
    }
    // A frame's rectangle on its sheet, as the UV of a probe frame defined there.
    static void ExpectRect(const SheetRef& sheet, const char* name, int32_t x, int32_t y, int32_t w, int32_t h)
    {
        SCOPED_TRACE(name);
        // ASSERT stops the check for this frame when the name is unknown, before its UV is read.
        const FrameRef frame = sheet->GetFrame(name);
        ASSERT_TRUE(frame);
        // Defining a probe at the expected rectangle lets the sheet do its own UV conversion, so
        // equal UVs mean the frame lies exactly there without working the UVs out here.
        const FrameRef probe = sheet->SetImage("PROBE", x, y, w, h);
        EXPECT_EQ(frame->UV, probe->UV);
        EXPECT_EQ(frame->Width, w);
        EXPECT_EQ(frame->Height, h);
    }
};

}  // namespace

TEST_F(HeroTable, TheTwoSkinsCarryTheirValuesHooksAndAnimations)
{
    // Lookup by label returns the very objects the table built.
    EXPECT_EQ(TPlayerSkin::Find("GLIMO"), GlimoSkin);
    EXPECT_EQ(TPlayerSkin::Find("BERSERK"), BerserkSkin);
    // One row per skin: the sheet it draws from, its numbers, its hit sound and its three hooks.
    const struct {
        SkinRef skin;
        SheetRef sheet;
        int32_t damage;
        float radius;
        int32_t hitMode;
        AudioRef hitSound;
        TSkinHook use, remove, die;
    } rows[] = {
        {GlimoSkin, GlimoSheet, 0, 25, 10, GlimoHitSound, &UseSkinGlimo, &TPlayerSkin::DummyFunction, &GlimoDie},
        {BerserkSkin, WeaponSheet, 10, 46, 17, nullptr, &UseSkinBerserk, &RemoveSkinBerserk, &TPlayerSkin::DummyFunction},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.skin->Label);
        EXPECT_EQ(row.skin->Sheet, row.sheet);
        EXPECT_EQ(row.skin->Damage, row.damage);
        EXPECT_EQ(row.skin->CollisionRadius, row.radius);
        EXPECT_EQ(row.skin->HitMode, row.hitMode);
        EXPECT_EQ(row.skin->HitSound, row.hitSound);
        EXPECT_EQ(row.skin->UseSkin, row.use);
        EXPECT_EQ(row.skin->RemoveSkin, row.remove);
        EXPECT_EQ(row.skin->Die, row.die);
    }
    // Glimo's sheet is the font sheet loaded in SetUp, not a second copy.
    EXPECT_EQ(GlimoSheet, GameFont->ImageSheet);
    // The walk runs up from WALK0 to WALK7 and back down to WALK1, 14 frames, so a loop never
    // shows WALK0 or WALK7 twice in a row.
    EXPECT_EQ(GlimoSkin->AnimWalk,
              GlimoSheet->GetFrames(std::vector<std::string>{"WALK0", "WALK1", "WALK2", "WALK3", "WALK4", "WALK5", "WALK6",
                                                             "WALK7", "WALK6", "WALK5", "WALK4", "WALK3", "WALK2", "WALK1"}));
    EXPECT_EQ(GlimoSkin->AnimHit, GlimoSheet->GetFrames(std::vector<std::string>{"HIT1", "HIT2"}));
    EXPECT_EQ(GlimoSkin->AnimShoot, GlimoSheet->GetFrames(std::vector<std::string>{"WALK1", "SHOOT1", "SHOOT2"}));
    // Berserk uses the single WALK frame of the weapon sheet for walking, being hit and shooting
    // alike.
    const TFrameArray walk = WeaponSheet->GetFrames(std::vector<std::string>{"WALK"});
    EXPECT_EQ(BerserkSkin->AnimWalk, walk);
    EXPECT_EQ(BerserkSkin->AnimHit, walk);
    EXPECT_EQ(BerserkSkin->AnimShoot, walk);
    EXPECT_FLOAT_EQ(GlimoHitSound->Volume, 0.4f);
    EXPECT_FLOAT_EQ(GlimoDieSound->Volume, 1.0f);
    EXPECT_FLOAT_EQ(BerserkUseSound->Volume, 0.5f);
    EXPECT_FLOAT_EQ(BerserkRemoveSound->Volume, 0.5f);
}

TEST_F(HeroTable, EachSkinFilesTheKindsAndThenTheBonusItems)
{
    // Glimo's active items are eleven weapon kinds in this order, then BerserkMode, then the eight
    // bonuses: twenty in all.
    EXPECT_EQ(GlimoSkin->ActiveItems,
              Joined(Kinds({Id::Simple, Id::YellowShield, Id::Rapid, Id::Glimo, Id::TwoWay, Id::FourWay, Id::Egg,
                            Id::Shockwave, Id::Ghost, Id::Bouncing, Id::Spark}),
                     Joined({BerserkMode}, Bonuses())));
    // DarkShield is the only kind Glimo removes; it pauses and overrides nothing.
    EXPECT_EQ(GlimoSkin->RemoveItems, Kinds({Id::DarkShield}));
    EXPECT_TRUE(GlimoSkin->PauseItems.empty());
    EXPECT_TRUE(GlimoSkin->OverrideItems.empty());

    // Berserk keeps only Egg, Shockwave and DarkShield active, followed by the same eight bonuses.
    EXPECT_EQ(BerserkSkin->ActiveItems, Joined(Kinds({Id::Egg, Id::Shockwave, Id::DarkShield}), Bonuses()));
    EXPECT_EQ(BerserkSkin->PauseItems, Kinds({Id::Simple, Id::Rapid, Id::Glimo, Id::TwoWay, Id::FourWay, Id::Ghost,
                                              Id::Bouncing, Id::Spark}));
    // The reverse of Glimo's list: Berserk drops YellowShield and GlimoTrail.
    EXPECT_EQ(BerserkSkin->RemoveItems, Kinds({Id::YellowShield, Id::GlimoTrail}));
    // Exactly one override pair, in which BerserkTrail comes first and GlimoTrail second.
    ASSERT_EQ(BerserkSkin->OverrideItems.size(), 1u);
    EXPECT_EQ(BerserkSkin->OverrideItems[0][0], Kind(Id::BerserkTrail));
    EXPECT_EQ(BerserkSkin->OverrideItems[0][1], Kind(Id::GlimoTrail));
}

TEST_F(HeroTable, TheFramesLieWhereTheTableSays)
{
    // WALK0 to WALK7 lie on row y 384 in 64-pixel cells, x being (n % 4) * 64, so WALK5 sits at x
    // 64 like WALK1.
    for (int32_t n = 0; n < 8; ++n) {
        ExpectRect(GlimoSheet, ("WALK" + std::to_string(n)).c_str(), (n % 4) * 64, 384, 64, 64);
    }
    ExpectRect(GlimoSheet, "HIT2", 64, 448, 64, 64);
    ExpectRect(GlimoSheet, "SHOOT1", 128, 448, 64, 64);
    ExpectRect(GlimoSheet, "DIE3", 384, 480, 32, 32);
    ExpectRect(GlimoSheet, "DIE4", 416, 480, 32, 32);
    ExpectRect(GlimoSheet, "TRAIL2", 320, 448, 64, 64);
    ExpectRect(WeaponSheet, "WALK", 192, 320, 128, 128);
    ExpectRect(WeaponSheet, "BERSERKICON", 192, 448, 64, 64);
    ExpectRect(WeaponSheet, "SIMPLEBULLET", 384, 256, 32, 32);
    // SIMPLEICON and RAPIDICON share one rectangle at the sheet's origin.
    ExpectRect(WeaponSheet, "SIMPLEICON", 0, 0, 64, 64);
    ExpectRect(WeaponSheet, "RAPIDICON", 0, 0, 64, 64);
    ExpectRect(WeaponSheet, "4WAYBULLET", 192, 64, 64, 64);
    ExpectRect(WeaponSheet, "SHOCKWAVEBIGCLOUD", 192, 128, 128, 128);
    ExpectRect(WeaponSheet, "SPARKTHUNDER", 448, 0, 64, 384);
    ExpectRect(WeaponSheet, "DARKSHIELDBULLET", 256, 256, 64, 64);
    // Both sheets put their frames' handles at the centre.
    EXPECT_EQ(WeaponSheet->OrigHandleX, 0.5f);
    EXPECT_EQ(GlimoSheet->OrigHandleY, 0.5f);
    // The walk frame comes before the kinds' frames on the weapon sheet, the berserk icon after.
    EXPECT_LT(WeaponSheet->GetFrameNum("WALK"), WeaponSheet->GetFrameNum("SIMPLEBULLET"));
    EXPECT_GT(WeaponSheet->GetFrameNum("BERSERKICON"), WeaponSheet->GetFrameNum("DARKSHIELDBULLET"));

    // ASSERT before SparkThunder is dereferenced below.
    ASSERT_TRUE(SparkThunder);
    EXPECT_EQ(SparkThunder->_Layer, nullptr);
    EXPECT_EQ(SparkThunder->_Blend, 4);
    EXPECT_EQ(SparkThunder->ImageFrames, WeaponSheet->GetFrames(std::vector<std::string>{"SPARKTHUNDER"}));
}

TEST_F(HeroTable, APassLoadsItsSoundsAndSheetAndHandsThemToThePrototypes)
{
    // Counted before the pass, so the release can be checked to bring the audio list back to this
    // size.
    const size_t soundsBefore = TAudio::AudioList.Count();
    LoadGameSounds();
    ASSERT_TRUE(EnemyBonusSheet);
    // TINYBUBBLE's number marks the first frame this pass defines on the sheet.
    const int32_t first = EnemyBonusSheet->GetFrameNum("TINYBUBBLE");
    // The sheet's size less first - 1 counts the frames from TINYBUBBLE to the end: 29
    // definitions, three of them SPOTLIGHT, leave 27.
    EXPECT_EQ(EnemyBonusSheet->ImageIndex.size() - static_cast<size_t>(first - 1), 27u)
        << "29 definitions, SPOTLIGHT redefined twice";
    // A redefined name keeps the number its first definition gave it, right after TINYBUBBLE.
    EXPECT_EQ(EnemyBonusSheet->GetFrameNum("SPOTLIGHT"), first + 1) << "where its first definition put it";
    ExpectRect(EnemyBonusSheet, "SPOTLIGHT", 352, 352, 64, 64);
    ExpectRect(EnemyBonusSheet, "KRALLTOXICWARP", 352, 416, 64, 32);
    ExpectRect(EnemyBonusSheet, "BONUSICON", 384, 0, 64, 64);

    EXPECT_FLOAT_EQ(TItem::ItemSound->Volume, 0.7f);
    EXPECT_FLOAT_EQ(ClickSound->Volume, 0.7f);
    ExpectEnemyTypesHandedOver();
    // BONUS9 is added here, so all nine bonus items draw from the pass's sheet.
    for (const ItemRef& bonus : Joined(Bonuses(), {BONUS9})) EXPECT_EQ(bonus->ImageSheet, EnemyBonusSheet);
    // BerserkMode is the one item here that keeps the weapon sheet.
    EXPECT_EQ(BerserkMode->ImageSheet, WeaponSheet);

    ASSERT_TRUE(EatSound);
    // Eight bonuses and seven kinds share the one EatSound object; BONUS9 below does not.
    for (const ItemRef& item : Joined(Bonuses(), Kinds({Id::Simple, Id::Rapid, Id::Glimo, Id::TwoWay, Id::FourWay,
                                                        Id::Bouncing, Id::Spark}))) {
        EXPECT_EQ(item->EatSound, EatSound);
    }
    EXPECT_NE(BONUS9->EatSound, EatSound);
    EXPECT_EQ(Kind(Id::DarkShield)->EatSound, DarkShieldEat);
    EXPECT_EQ(Kind(Id::Egg)->EatSound, EggEat);
    EXPECT_EQ(Kind(Id::YellowShield)->EatSound, YellowShieldEat);
    // One object serves both names, which is why the release must remove it only once.
    EXPECT_EQ(FourWayShoot, TwoWayShoot);
    EXPECT_NE(DarkShieldEat, YellowShieldEat);
    EXPECT_NE(SimpleShoot, BlueShoot);
    EXPECT_FLOAT_EQ(TwoWayShoot->Volume, 0.4f);
    EXPECT_FLOAT_EQ(BubbleHitSound->Volume, 0.5f);
    EXPECT_FLOAT_EQ(SparkExplode->Volume, 0.4f);

    // Kept across the release, so the old objects can still be inspected afterwards and compared
    // with the next pass's.
    const AudioRef twoWay = TwoWayShoot, eat = EatSound, hit = BubbleHitSound;
    ReleaseGameSounds();
    // Every global listed is reset to null by the release.
    for (const AudioRef* sound : {&TItem::ItemSound, &ClickSound, &BubbleHitSound, &EatSound, &TwoWayShoot, &FourWayShoot,
                                  &SparkExplode, &SimpleShoot}) {
        EXPECT_FALSE(*sound);
    }
    EXPECT_FALSE(EnemyBonusSheet);
    EXPECT_EQ(TAudio::AudioList.Count(), soundsBefore) << "every sound of the pass removed, the shared one once";
    // The kept object lives on through twoWay, but its Sound handle has been cleared.
    EXPECT_FALSE(twoWay->Sound);
    // A prototype still holding a released sound plays nothing and does not fail.
    EXPECT_EQ(BONUS1->EatSound, eat);
    // The test only requires that Play and PlayNow on a released sound return without failing.
    BONUS1->EatSound->Play(0);
    BONUS1->EatSound->PlayNow();

    // A second pass makes new objects and must hand them to the prototypes again.
    LoadGameSounds();
    EXPECT_NE(BubbleHitSound, hit);
    ExpectEnemyTypesHandedOver();
    EXPECT_NE(EatSound, eat);
    EXPECT_EQ(BONUS1->EatSound, EatSound) << "the next pass hands over its own";
    EXPECT_EQ(Kind(Id::Simple)->EatSound, EatSound);
    // Released at the end, so no sound of this pass outlives the test.
    ReleaseGameSounds();
}
