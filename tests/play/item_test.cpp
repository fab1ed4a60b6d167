// Items and their weapon records (copies, the shot gate, eat sounds, the pick-up test), the drops
// with the bonus roulette, pick-ups' lifetimes, and the items table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/loader.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "game/content/items_table.h"
#include "game/play/bullet.h"
#include "game/play/flow/item_callbacks.h"
#include "game/play/game_sounds.h"
#include "game/play/weapons/weapon_kinds.h"
#include "hero_fixture.h"
#include "support/asset_files.h"
#include "support/scripted_rand.h"

using testing_support::HeroTest;

namespace {

using testing_support::g_script;
using testing_support::Scripted;

// Every line sent through the print observer, so tests can check the roulette and removal
// messages.
std::vector<std::string> g_printed;
void Capture(std::string_view line) { g_printed.emplace_back(line); }

// Hook calls in order. CreateRecorded logs the weapon's RemainBullets at the moment of the call,
// and StartRecorded logs the item's label.
std::vector<std::string> g_calls;
int32_t CreateRecorded(const PlayerRef&, const WeaponDataRef& weapon, const EntityRef&)
{
    g_calls.push_back("shot " + std::to_string(weapon->RemainBullets));
    return 0;
}
int32_t StartRecorded(const PlayerRef&, const ItemRef& item)
{
    g_calls.push_back("start " + item->Label);
    return 0;
}

// Fixture that resets the item statics: 8000 ms lifetime, roulette slot and toggle at 0, no last
// drop, pick-up radius 22. TearDown restores the real random source and print observer and clears
// the bonus, berserk and skin globals.
class Items : public HeroTest {
protected:
    void SetUp() override
    {
        HeroTest::SetUp();
        platform::SetPrintObserver(&Capture);
        g_printed.clear();
        g_calls.clear();
        g_script.clear();
        TItem::LifeTime = 8000;
        TItem::RouletteSlot = 0;
        TItem::RouletteToggle = 0;
        TItem::LastCreated = nullptr;
        TItemData::CollisionRadius = 22;
    }
    void TearDown() override
    {
        platform::SetStdRandSource(nullptr);
        platform::SetPrintObserver(nullptr);
        for (ItemRef* bonus : Bonuses()) *bonus = nullptr;
        BerserkMode = nullptr;
        BerserkSkin = GlimoSkin = nullptr;
        TItem::LastCreated = nullptr;
        HeroTest::TearDown();
    }

    static std::vector<ItemRef*> Bonuses()
    {
        return {&BONUS1, &BONUS2, &BONUS3, &BONUS4, &BONUS5, &BONUS6, &BONUS7, &BONUS8, &BONUS9};
    }
    // From here on, draws come from the list in order. The tests' comments read a value v as
    // Rand(lo, hi) = lo + v, so with 0, Rand(1, 8) gives 1.
    static void Script(std::initializer_list<int32_t> values)
    {
        g_script = values;
        platform::SetStdRandSource(&Scripted);
    }

    // Every weapon kind built (labelled) and the bonus items, all on the test sheet.
    void MakeTemplates()
    {
        // The labels are assigned in WeaponKinds() order, so the array needs at least WEAPONKINDS
        // entries. The roulette tests then read drops by these labels.
        CreateWeaponTemplates();
        const char* labels[] = {"SIMPLE", "YELLOWSHIELD", "RAPID", "GLIMO", "2WAY", "4WAY", "EGG", "SHOCKWAVE", "GHOST",
                                "BLUE", "SPARK", "GLIMOTRAIL", "BERSERKTRAIL", "DARKSHIELD"};
        for (size_t i = 0; i < WEAPONKINDS; ++i) {
            const ItemRef& item = *WeaponKinds()[i].MasterItem;
            item->Label = labels[i];
            item->ImageSheet = sheet;
        }
        const char* bonusLabels[] = {"YELLOWSTAR", "PURPLESTAR", "GREENSTAR", "DIAMOND", "HEART",
                                     "TIME", "FREEZE", "RANDOM", "BONUS"};
        // BONUS1 to BONUS9 become fresh items on the test sheet, labelled in order.
        for (size_t i = 0; i < 9; ++i) {
            *Bonuses()[i] = TItemData::New();
            (*Bonuses()[i])->Label = bonusLabels[i];
            (*Bonuses()[i])->ImageSheet = sheet;
        }
        BerserkMode = TItemData::New();
        BerserkMode->Label = "BERSERK";
        BerserkMode->ImageSheet = sheet;
        // A drop shows the frame named after its label plus "ICON", as the RAPIDICON check below
        // expects, so every label needs its icon on the sheet.
        for (const char* name : {"SIMPLEICON", "YELLOWSHIELDICON", "RAPIDICON", "GLIMOICON", "2WAYICON", "4WAYICON",
                                 "EGGICON", "SHOCKWAVEICON", "GHOSTICON", "BLUEICON", "SPARKICON", "DARKSHIELDICON",
                                 "YELLOWSTARICON", "PURPLESTARICON", "GREENSTARICON", "DIAMONDICON", "HEARTICON",
                                 "TIMEICON", "FREEZEICON", "RANDOMICON", "BONUSICON", "BERSERKICON"}) {
            sheet->SetImage(name, 0, 0, 16, 16);
        }
    }

    // A pick-up of a new kind lying at (x, y).
    static ItemRef PickUp(float x, float y)
    {
        // A plain pick-up with no hooks, linked into the created list with its link kept so that
        // eating it can unlink it.
        ItemRef item = TItemData::New();
        item->Label = "ICON";
        item->Sprite = TSprite::New();
        item->Sprite->AttachToLayer(LAYER_PLAYFIELD);
        item->Sprite->Position(x, y);
        item->CreatedLink = TItem::CreatedItems.AddLast(item);
        return item;
    }
};

// Maps items to their labels, writing "none" for a null entry so that missing draws still compare.
std::vector<std::string> Labels(const std::vector<ItemRef>& items)
{
    std::vector<std::string> out;
    for (const ItemRef& item : items) out.push_back(item ? item->Label : "none");
    return out;
}

}  // namespace

// Copy keeps the template's kind, data and hooks, but gives the copy its own weapon record and no
// per-instance state.
TEST_F(Items, ACopyIsOfItsTemplatesKindWithItsOwnWeaponRecord)
{
    ItemRef master = MakeWeapon(1, 150, 12000);
    master->ShowLabel = "FAST";
    master->Points = 10;
    master->ImageSheet = sheet;
    master->EatSound = TestSound();
    master->AddRandomEatSound(8, TSoundSource(TestSound()->Sound), 0.5f, nullptr);
    master->FunctionStart = &StartRecorded;
    master->ItemTimer = 77;
    master->PauseTimer = 88;
    master->Sprite = TSprite::New();
    master->WeaponData->RemainBullets = 3;
    master->WeaponData->NextShootTime = 999;
    master->WeaponData->CreateBullet = &CreateRecorded;
    master->WeaponData->MasterBullet = TBullet::New();
    master->WeaponData->MasterBullet->Item.Watch(master);

    // The copy carries the template's UID, and the template's UID equals its ObjectText while the
    // copy's does not. This lets copies of one template be matched by UID.
    ItemRef copy = master->Copy();
    EXPECT_NE(copy, master);
    EXPECT_EQ(copy->UID, master->UID);
    EXPECT_NE(copy->UID, copy->ObjectText());
    EXPECT_EQ(master->UID, master->ObjectText());
    EXPECT_EQ(copy->Label, master->Label);
    EXPECT_EQ(copy->Channel, 1);
    EXPECT_EQ(copy->ShowLabel, "FAST");
    EXPECT_EQ(copy->Duration, 12000);
    EXPECT_EQ(copy->Points, 10);
    EXPECT_EQ(copy->ImageSheet, sheet);
    EXPECT_EQ(copy->EatSound, master->EatSound);
    EXPECT_EQ(copy->RandomEatSound, master->RandomEatSound);  // the arrays themselves
    EXPECT_EQ(copy->RandomEatFlags, master->RandomEatFlags);
    EXPECT_EQ(copy->FunctionStart, &StartRecorded);
    // Per-instance state is not copied: the copy has no sprite, and ItemTimer and PauseTimer are
    // 0.
    EXPECT_FALSE(copy->Sprite);
    EXPECT_EQ(copy->ItemTimer, 0);
    EXPECT_EQ(copy->PauseTimer, 0);

    const WeaponDataRef& weapon = copy->WeaponData;
    ASSERT_TRUE(weapon);
    EXPECT_NE(weapon, master->WeaponData);
    EXPECT_EQ(weapon->ShootInterval, 150);
    EXPECT_EQ(weapon->RemainBullets, 3);
    EXPECT_EQ(weapon->NextShootTime, 0);  // a fresh copy fires at its first trigger
    EXPECT_EQ(weapon->CreateBullet, &CreateRecorded);
    ASSERT_TRUE(weapon->MasterBullet);
    // The master bullet is copied too. Its Item refers to the copy, while the template's bullet
    // still refers to the template.
    EXPECT_NE(weapon->MasterBullet, master->WeaponData->MasterBullet);
    EXPECT_EQ(weapon->MasterBullet->Item.Get(), copy);  // its shots refer to the live item
    EXPECT_EQ(master->WeaponData->MasterBullet->Item.Get(), master);

    // Set from an item without weapon data keeps the weapon record; a later alternative eat
    // sound gives the template new arrays and leaves the copy's as they were.
    ItemRef plain = TItemData::New();
    // Set overwrites the label with the plain item's empty one, but keeps the weapon record
    // because the plain item has none.
    copy->Set(*plain);
    EXPECT_EQ(copy->WeaponData, weapon);
    EXPECT_EQ(copy->Label, "");
    // This copy is taken before the second alternative sound is added, so it keeps the one-entry
    // arrays.
    ItemRef second = master->Copy();
    master->AddRandomEatSound(4, TSoundSource(TestSound()->Sound), 0.5f, nullptr);
    EXPECT_EQ(master->RandomEatSound->size(), 2u);
    EXPECT_EQ(master->RandomEatFlags->size(), 2u);
    EXPECT_EQ((*master->RandomEatFlags)[1], 4);
    EXPECT_EQ(second->RandomEatSound->size(), 1u);
}

TEST_F(Items, TheShotGateFiresOncePerIntervalButEveryEmitterInOneFrame)
{
    // A fresh copy, so NextShootTime is 0 and the first trigger fires.
    ItemRef gun = MakeWeapon(1, 100)->Copy();
    const WeaponDataRef& weapon = gun->WeaponData;
    weapon->CreateBullet = &CreateRecorded;
    PlayerRef hero = MakeHero(500, 400, 500, 400);
    EXPECT_EQ(weapon->Shoot(hero, hero->Sprite), 1);
    EXPECT_EQ(weapon->NextShootTime, Now() + 100);
    // A call in the frame that set NextShootTime still fires. At exactly NextShootTime, 100 ms
    // later, nothing fires; 1 ms after that, the gun fires again.
    EXPECT_EQ(weapon->Shoot(hero, hero->Sprite), 1) << "a ghost firing the same record in the same frame";
    Advance(100);
    // UpdateTiming after each Advance moves the timer's time, which the gate reads.
    TGlobalTimer::UpdateTiming();
    EXPECT_EQ(weapon->Shoot(hero, hero->Sprite), 0);
    Advance(1);
    TGlobalTimer::UpdateTiming();
    EXPECT_EQ(weapon->Shoot(hero, hero->Sprite), 1);
    // Three shots from 0 give 0 → −1 → −2 → −3, and the trigger stays on AutoShoot.
    EXPECT_EQ(weapon->RemainBullets, -3);  // starting at 0: never stops
    EXPECT_EQ(weapon->ShootTrigger, &TWeaponData::AutoShoot);

    // With 2 bullets, each 101 ms step passes the gate. The hook sees 2 and then 1; the count ends
    // at 0 and the trigger switches to DontShoot, which returns 0.
    weapon->RemainBullets = 2;
    g_calls.clear();
    for (int shot = 0; shot < 2; ++shot) {
        Advance(101);
        TGlobalTimer::UpdateTiming();
        EXPECT_EQ(weapon->Shoot(hero, hero->Sprite), 1);
    }
    EXPECT_EQ(g_calls, (std::vector<std::string>{"shot 2", "shot 1"})) << "each shot is made before the count drops";
    EXPECT_EQ(weapon->RemainBullets, 0);
    EXPECT_EQ(weapon->ShootTrigger, &TWeaponData::DontShoot);
    EXPECT_EQ(weapon->ShootTrigger(hero, weapon), 0);
}

TEST_F(Items, TheEatSoundPicksAnAlternativeThenPlaysItOnOneDrawInN)
{
    ItemRef star = TItemData::New();
    star->EatSound = TestSound();
    const AudioRef funny = TestSound(), burp = TestSound();
    star->AddRandomEatSound(8, TSoundSource(funny->Sound), 0.5f, nullptr);
    star->AddRandomEatSound(8, TSoundSource(burp->Sound), 0.5f, nullptr);
    // Plays are counted on the audio objects stored in the arrays, not on funny and burp
    // themselves.
    const AudioRef& funnyAlt = (*star->RandomEatSound)[0];
    const AudioRef& burpAlt = (*star->RandomEatSound)[1];

    Script({1, 0});  // i = Rand(0, 1) = 1, r = Rand(1, 8) = 1: the burp plays
    star->PlayEatSound();
    EXPECT_EQ(Plays(burpAlt), 1);
    EXPECT_EQ(Plays(star->EatSound), 0);
    Script({0, 7});  // i = 0, r = 8: the normal sound
    star->PlayEatSound();
    EXPECT_EQ(Plays(funnyAlt), 0);
    EXPECT_EQ(Plays(star->EatSound), 1);
    Script({0, 0});
    star->PlayEatSound();
    EXPECT_EQ(Plays(funnyAlt), 1);
    // Each eat that has alternatives prints the chosen index as the slot and r − 1 as pos.
    EXPECT_EQ(g_printed, (std::vector<std::string>{"ruleta slot: 1   pos:0", "ruleta slot: 0   pos:7",
                                                   "ruleta slot: 0   pos:0"}));

    // Back to the seeded random source for a count over many eats.
    platform::SetStdRandSource(nullptr);
    SeedRnd(99);
    ItemRef heart = TItemData::New();
    heart->EatSound = TestSound();
    heart->AddRandomEatSound(8, TSoundSource(funny->Sound), 0.5f, nullptr);
    // With flag 8, about 4000 / 8 = 500 eats play the alternative, so the bounds are 400 to 600.
    for (int eat = 0; eat < 4000; ++eat) heart->PlayEatSound();
    const int alternative = Plays((*heart->RandomEatSound)[0]);
    EXPECT_GT(alternative, 400);  // about one eat in eight (500)
    EXPECT_LT(alternative, 600);
    // Each eat plays exactly one of the two sounds.
    EXPECT_EQ(alternative + Plays(heart->EatSound), 4000);

    // An item with neither an eat sound nor alternatives.
    ItemRef silent = TItemData::New();
    g_printed.clear();
    silent->PlayEatSound();  // nothing to play, nothing printed
    EXPECT_TRUE(g_printed.empty());
}

TEST_F(Items, APickUpIsEatenOnlyInsideBothRadiiByTheFirstPlayer)
{
    PlayerRef first = MakeHero(500, 400, 500, 400);
    PlayerRef second = MakeHero(500, 400, 500, 400);
    ItemRef far = PickUp(547, 400);  // 22 + 25: not eaten
    ItemRef near = PickUp(546.9f, 400);  // truncated to 46: eaten
    ItemRef hidden = PickUp(500, 400);
    hidden->Sprite->Hide();
    near->FunctionStart = &StartRecorded;
    far->FunctionStart = &StartRecorded;
    hidden->FunctionStart = &StartRecorded;
    first->Score->Reset();
    second->Score->Reset();
    near->Points = 5;
    // Only the pick-up at 46.9 px is eaten, and only by the first hero. The hidden one is not
    // eaten even though it sits at the hero's centre.
    TItem::UpdateAll();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"start ICON"}));
    // The eaten item is unlinked, and the other two keep their order.
    EXPECT_EQ(TItem::CreatedItems.ToVector(), (std::vector<ItemRef>{far, hidden}));
    // The points go to the hero that ate the item, and the removal is printed once.
    EXPECT_EQ(first->Score->Value(), 5);
    EXPECT_EQ(second->Score->Value(), 0);
    EXPECT_EQ(std::count(g_printed.begin(), g_printed.end(), "REMOVE from created items"), 1);

    first->Skin->CollisionRadius = 46;  // the berserk hero reaches 68
    // 67.9 px truncates to 67, inside 22 + 46 = 68, so the far pick-up is eaten now; the hidden
    // one stays.
    far->Sprite->Position(567.9f, 400);
    TItem::UpdateAll();
    EXPECT_EQ(TItem::CreatedItems.ToVector(), (std::vector<ItemRef>{hidden}));
}

TEST_F(Items, ThreeDrawsInTenDropNothingAndLeaveTheRouletteAlone)
{
    MakeTemplates();
    PlayerRef hero = MakeHero(500, 400, 500, 400);
    TItem::ItemSound = TestSound();
    SpriteRef bubble = TSprite::New();
    bubble->Position(300, 200);
    // The drop draw is Rand(1, 10). Values 8, 9 and 10 drop nothing, leave the roulette slot alone
    // and play no sound.
    for (int32_t r : {8, 9, 10}) {
        Script({r - 1});
        EXPECT_EQ(TItem::CreateItem(hero, bubble, nullptr), 0);
    }
    EXPECT_EQ(TItem::RouletteSlot, 0);
    EXPECT_TRUE(TItem::CreatedItems.IsEmpty());
    EXPECT_EQ(Plays(TItem::ItemSound), 0);
    Script({6});  // r = 7: drops; the roulette's slot 0 gives the rapid gun (first choice)
    EXPECT_EQ(TItem::CreateItem(hero, bubble, nullptr), 1);
    EXPECT_EQ(TItem::RouletteSlot, 1);
    EXPECT_EQ(Plays(TItem::ItemSound), 1);
    ASSERT_EQ(TItem::CreatedItems.Count(), 1u);
    const ItemRef drop = TItem::CreatedItems.First();
    // The drop is a copy of the rapid gun's template, so it has the same UID. It lies at the
    // bubble's position on the play field and shows RAPIDICON.
    EXPECT_EQ(drop->UID, (*WeaponKind(TWeaponKindId::Rapid).MasterItem)->UID);
    EXPECT_EQ(drop->Sprite->_X, 300.0f);
    EXPECT_EQ(drop->Sprite->_Y, 200.0f);
    EXPECT_EQ(drop->Sprite->_Layer->_ID, LAYER_PLAYFIELD);
    EXPECT_EQ(drop->Sprite->ImageFrames, sheet->GetFrames(std::vector<std::string>{"RAPIDICON"}));
    // LastCreated holds the template, not the copy that was dropped.
    EXPECT_EQ(TItem::LastCreated, *WeaponKind(TWeaponKindId::Rapid).MasterItem);

    // Draws 1 to 7 drop, so 2000 real draws give about 1400 drops.
    platform::SetStdRandSource(nullptr);
    int drops = 0;
    for (int i = 0; i < 2000; ++i) drops += TItem::CreateItem(hero, bubble, nullptr);
    EXPECT_GT(drops, 1300);  // seven in ten: 1400
    EXPECT_LT(drops, 1500);
}

TEST_F(Items, OneTurnOfTheRouletteInNormalAndBerserkMode)
{
    MakeTemplates();
    PlayerRef hero = MakeHero(500, 400, 500, 400);
    BerserkSkin = MakeSkin(46);

    // One turn is 18 slots, and the slot is back at 0 afterwards. Each slot's draws are scripted
    // with the same option number; four draws cover any slot.
    auto turn = [&](int32_t value) {
        std::vector<ItemRef> out;
        for (int slot = 0; slot < 18; ++slot) {
            g_script.assign(4, value);  // every draw of the slot gives the same option number
            out.push_back(BonusRandomMode(hero));
        }
        return out;
    };
    platform::SetStdRandSource(&Scripted);
    using V = std::vector<std::string>;
    EXPECT_EQ(Labels(turn(0)), (V{"RAPID", "2WAY", "GHOST", "BLUE", "EGG", "YELLOWSTAR", "FREEZE", "RAPID", "2WAY",
                                  "BLUE", "EGG", "RAPID", "2WAY", "YELLOWSTAR", "HEART", "DIAMOND", "BERSERK", "TIME"}));
    EXPECT_EQ(Labels(turn(1)), (V{"GLIMO", "4WAY", "GHOST", "YELLOWSHIELD", "SHOCKWAVE", "PURPLESTAR", "FREEZE",
                                  "GLIMO", "4WAY", "YELLOWSHIELD", "SHOCKWAVE", "GLIMO", "4WAY", "PURPLESTAR",
                                  "RANDOM", "DIAMOND", "SPARK", "TIME"}));
    EXPECT_EQ(Labels(turn(2)).at(5), "GREENSTAR");
    EXPECT_EQ(TItem::RouletteSlot, 0);

    // Three turns so far: slot 16 gave the berserk item, the spark gun, the berserk item. It goes
    // on alternating whatever the skin: the spark gun, then the blue gun for the berserk item.
    hero->Skin = BerserkSkin;
    // With the berserk skin, option 1 gives the spark gun instead of the yellow shield at slots 3
    // and 9, and the extra time instead of the shockwave at slots 4 and 10.
    EXPECT_EQ(Labels(turn(1)), (V{"GLIMO", "4WAY", "GHOST", "SPARK", "TIME", "PURPLESTAR", "FREEZE", "GLIMO", "4WAY",
                                  "SPARK", "TIME", "GLIMO", "4WAY", "PURPLESTAR", "RANDOM", "DIAMOND", "SPARK",
                                  "TIME"}));
    EXPECT_EQ(Labels(turn(0)), (V{"RAPID", "2WAY", "GHOST", "BLUE", "EGG", "YELLOWSTAR", "FREEZE", "RAPID", "2WAY",
                                  "BLUE", "EGG", "RAPID", "2WAY", "YELLOWSTAR", "HEART", "DIAMOND", "BLUE",
                                  "TIME"}));
    g_script = {1, 0};  // the berserk else-branch draws twice: 2 then 1
    // Slot 3 and then slot 4, each drawing from {1, 0}.
    TItem::RouletteSlot = 3;
    EXPECT_EQ(BonusRandomMode(hero)->Label, "DARKSHIELD");
    g_script = {1, 0};
    EXPECT_EQ(BonusRandomMode(hero)->Label, "HEART");
}

TEST_F(Items, ADropNeverRepeatsTheLastTemplateNorTheDefaultWeaponsKind)
{
    MakeTemplates();
    PlayerRef hero = MakeHero(500, 400, 500, 400);
    SpriteRef bubble = TSprite::New();
    hero->SetDefaultWeapon(*WeaponKind(TWeaponKindId::Rapid).MasterItem);
    Script({0, 0, 0, 0});  // drop; slot 0 gives the rapid gun (the default's kind): drawn again
    EXPECT_EQ(TItem::CreateItem(hero, bubble, nullptr), 1);
    // The skipped rapid gun costs slot 0, and slot 1 gives 2WAY, so the slot ends at 2.
    EXPECT_EQ(TItem::CreatedItems.Last()->Label, "2WAY");
    EXPECT_EQ(TItem::RouletteSlot, 2);

    TItem::RouletteSlot = 7;  // 2WAY again at slot 8 after a rapid skip at slot 7
    hero->SetDefaultWeapon(nullptr);
    // The first value drops, and the second picks GLIMO at slot 7.
    Script({0, 1, 0});  // drop; slot 7 gives GLIMO
    EXPECT_EQ(TItem::CreateItem(hero, bubble, nullptr), 1);
    EXPECT_EQ(TItem::CreatedItems.Last()->Label, "GLIMO");
    TItem::RouletteSlot = 7;
    Script({0, 1, 0});  // slot 7 gives GLIMO again, the last drop: slot 8 gives 2WAY instead
    EXPECT_EQ(TItem::CreateItem(hero, bubble, nullptr), 1);
    EXPECT_EQ(TItem::CreatedItems.Last()->Label, "2WAY");
    // Two slots were used, 7 and 8, leaving the roulette at 9.
    EXPECT_EQ(TItem::RouletteSlot, 9);

    // A kind not built yet only costs its slot; a given item always drops, repeats allowed.
    (*WeaponKind(TWeaponKindId::Ghost).MasterItem)->Label.clear();
    TItem::RouletteSlot = 2;
    Script({0, 0});
    EXPECT_EQ(TItem::CreateItem(hero, bubble, nullptr), 1);
    EXPECT_EQ(TItem::CreatedItems.Last()->Label, "BLUE");
    // A given item drops without any draw, twice in a row, and becomes LastCreated.
    EXPECT_EQ(TItem::CreateItem(hero, bubble, BONUS4), 1);
    EXPECT_EQ(TItem::CreateItem(hero, bubble, BONUS4), 1);
    EXPECT_EQ(TItem::CreatedItems.Last()->Label, "DIAMOND");
    EXPECT_EQ(TItem::LastCreated, BONUS4);
}

TEST_F(Items, APickUpDriftsForSevenSecondsBlinksShrinksAndGoesAtEight)
{
    MakeTemplates();
    PlayerRef hero = MakeHero(900, 700, 900, 700);
    SpriteRef bubble = TSprite::New();
    bubble->Position(200, 300);
    Script({0, 0, 89});  // drop, slot 0's first option, drift heading Rand(1, 360) = 90: downwards
    const int32_t t0 = Now();
    ASSERT_EQ(TItem::CreateItem(hero, bubble, nullptr), 1);
    const SpriteRef sprite = TItem::CreatedItems.First()->Sprite;
    const FxRef blink = sprite->Fx_Find(FxKeyword::SMOOTHBLINK);
    // The blink covers the last 1000 ms of the 8000 ms lifetime.
    EXPECT_EQ(blink->start - t0, 7000);
    EXPECT_EQ(blink->stop - t0, 8000);
    const FxRef shrink = sprite->Fx_Find(FxKeyword::SCALETO);
    // The shrink covers the final 100 ms, eased with x2 0.2.
    EXPECT_EQ(shrink->start - t0, 7900);
    EXPECT_EQ(shrink->stop - t0, 8000);
    EXPECT_EQ(shrink->Easing()->x2, 0.2f);
    EXPECT_EQ(sprite->Fx_Find(FxKeyword::AUTOREMOVE)->start - t0, 8000);
    // The custom tag runs from the drop until the shrink begins.
    const FxRef tag = sprite->Fx_Find(FxKeyword::CUSTOM);
    EXPECT_EQ(tag->start - t0, 0);
    EXPECT_EQ(tag->stop - t0, 7900);
    EXPECT_EQ(sprite->_EffectList.Last(), sprite->Fx_Find(FxKeyword::WRAPZONE)) << "drift and wrap come last";
    const FxRef pulse = sprite->Fx_Find(FxKeyword::SCALE);
    // The pulse runs for as long as the sprite exists.
    EXPECT_EQ(pulse->stop, tTHING_FX::NEVER);
    const FxRef drift = sprite->Fx_Find(FxKeyword::MOVE);
    // A heading of 90 degrees at 50 px/s gives a = 50 × cos 90° ≈ 0 and b = 50 × sin 90° = 50:
    // straight down.
    EXPECT_NEAR(drift->a, 0.0f, 1e-3);
    EXPECT_NEAR(drift->b, 50.0f, 1e-3);
    const FxRef wrap = sprite->Fx_Find(FxKeyword::WRAPZONE);
    // The wrap zone is −r, −r, 1024 + 2r, 768 + 2r, so with r = 22 it is −22, −22, 1068, 812.
    EXPECT_EQ(std::vector<float>({wrap->a, wrap->b, wrap->c, wrap->d}), (std::vector<float>{-22, -22, 1068, 812}));

    // After 7890 ms of 10 ms frames: y ≈ 300 + 50 × 7.89 = 694.5, and the sprite is still visible.
    for (int t = 0; t < 7890; t += 10) Frame(10);
    EXPECT_NE(sprite->_Visible, 0);
    EXPECT_NEAR(sprite->_Y, 300.0f + 50.0f * 7.89f, 1.0f);
    // By 8010 the sprite has been auto-removed, but the item stays in the list until the hero's
    // update.
    for (int t = 0; t < 120; t += 10) Frame(10);
    EXPECT_NE(sprite->Removed(), 0);
    EXPECT_EQ(TItem::CreatedItems.Count(), 1u);
    hero->Update();  // the hero's frame drops pick-ups whose sprite went
    EXPECT_TRUE(TItem::CreatedItems.IsEmpty());

    // With r = 30 the wrap zone widens to −30, 1084, 828.
    TItemData::CollisionRadius = 30;
    Script({0, 0, 0, 0});
    TItem::CreateItem(hero, bubble, nullptr);
    const FxRef wider = TItem::CreatedItems.First()->Sprite->Fx_Find(FxKeyword::WRAPZONE);
    EXPECT_EQ(std::vector<float>({wider->a, wider->c, wider->d}), (std::vector<float>{-30, 1084, 828}));
}

TEST_F(Items, ClearingFadesEveryPickUpOutAndPauseShiftsTheirTimers)
{
    ItemRef a = PickUp(10, 10), b = PickUp(20, 20);
    // A running blink, so the test can see pause and resume reach the sprite's effects.
    a->Sprite->Fx_SmoothBlink(0.5f, 1.0f, 200, 1000, 0);
    a->ItemTimer = 100;
    // Pause records the current time and pauses the items' effects.
    TItem::Pause("ALL");
    const int32_t paused = TItem::PauseTimer;
    EXPECT_EQ(paused, Now());
    EXPECT_NE(a->Sprite->Fx_Find(FxKeyword::SMOOTHBLINK)->pause, 0);
    Advance(3000);
    TGlobalTimer::UpdateTiming();
    TItem::Pause("ALL");  // already paused
    EXPECT_EQ(TItem::PauseTimer, paused);
    TItem::Resume("ALL");
    EXPECT_EQ(TItem::PauseTimer, 0);
    // Resume shifts ItemTimer by the 3000 ms spent paused (100 → 3100), clears PauseTimer and
    // unpauses the blink.
    EXPECT_EQ(a->ItemTimer, 3100);
    EXPECT_EQ(a->Sprite->Fx_Find(FxKeyword::SMOOTHBLINK)->pause, 0);

    const int32_t t0 = Now();
    // RemoveAllItems empties the list at once and pauses running effects such as the blink. Each
    // sprite fades out over 800 ms and is removed at 800.
    TItem::RemoveAllItems();
    EXPECT_TRUE(TItem::CreatedItems.IsEmpty());
    EXPECT_NE(a->Sprite->Fx_Find(FxKeyword::SMOOTHBLINK)->pause, 0);
    for (const ItemRef& item : {a, b}) {
        EXPECT_EQ(item->Sprite->Fx_Find(FxKeyword::ALPHAFADE)->stop - t0, 800);
        EXPECT_EQ(item->Sprite->Fx_Find(FxKeyword::AUTOREMOVE)->start - t0, 800);
    }
    TItem::RemoveAllItems();  // an empty list only stays empty
    EXPECT_TRUE(TItem::CreatedItems.IsEmpty());
}

TEST_F(Items, TheRandomItemDropsANewDrawWhereItWasEaten)
{
    MakeTemplates();
    PlayerRef hero = MakeHero(500, 400, 500, 400);
    // A copy of BONUS8 wired to the random hook, lying at (700, 100).
    ItemRef random = BONUS8->Copy();
    random->FunctionStart = &RandomStart;
    random->Sprite = TSprite::New();
    random->Sprite->AttachToLayer(LAYER_PLAYFIELD);
    random->Sprite->Position(700, 100);  // away from the hero, where the pick-up was eaten
    random->CreatedLink = TItem::CreatedItems.AddLast(random);
    Script({0, 0, 0});
    hero->Score->Reset();
    // The new draw, slot 0's option 0, gives the rapid gun at the eaten item's spot. The score
    // stays 0 because this BONUS8 has no points.
    hero->EatItem(random);
    ASSERT_EQ(TItem::CreatedItems.Count(), 1u);
    const ItemRef drop = TItem::CreatedItems.First();
    EXPECT_EQ(drop->Label, "RAPID");
    EXPECT_EQ(drop->Sprite->_X, 700.0f);
    EXPECT_EQ(drop->Sprite->_Y, 100.0f);
    EXPECT_EQ(hero->Score->Value(), 0);
}

TEST_F(Items, TheTableBuildsTheBerserkItemAndTheNineBonusItems)
{
    testing_support::TempDir dir;
    // The same tone is written under each audio name the table loads, all inside a temporary PATH.
    PATH = dir.Path() + "/";
    const auto tone = testing_support::ReadAll(testing_support::TestData("tone.ogg"));
    for (const char* name : {"funny_eat.ogg", "funny_eat_burp.ogg", "bonus_star.ogg", "special_bonus.ogg"}) {
        TLoader::ToLoad("GAME", dir.Write(std::string("media/game/audio/") + name, tone));
    }
    TLoader::LoadAll("GAME", 0);
    // Globals the table reads: the eat sound, the weapon sheet and both skins.
    EatSound = TestSound();
    WeaponSheet = sheet;
    GlimoSkin = MakeSkin();
    BerserkSkin = MakeSkin(46);

    BuildItemsTable();
    // The berserk item lasts 10000 ms on channel 0, has start and end hooks and no eat sound.
    EXPECT_EQ(BerserkMode->Label, "BERSERK");
    EXPECT_EQ(BerserkMode->ImageSheet, sheet);
    EXPECT_EQ(BerserkMode->Duration, 10000);
    EXPECT_EQ(BerserkMode->Channel, 0);
    EXPECT_EQ(BerserkMode->FunctionStart, &StartBerserk);
    EXPECT_EQ(BerserkMode->FunctionEnd, &EndBerserk);
    EXPECT_FALSE(BerserkMode->EatSound);

    struct TRow {
        const ItemRef& item;
        const char* label;
        const char* show;
        int32_t points;
        TItemHook start;
        size_t funny;
    };
    // Only the three stars get alternative eat sounds, two each, at flag 8 and volume 0.5.
    for (const TRow& row : {TRow{BONUS1, "YELLOWSTAR", "+1000", 1000, &CashStart, 2},
                            TRow{BONUS2, "PURPLESTAR", "+1000", 1000, &CashStart, 2},
                            TRow{BONUS3, "GREENSTAR", "+1000", 1000, &CashStart, 2},
                            TRow{BONUS4, "DIAMOND", "+5000", 5000, &CashStart, 0},
                            TRow{BONUS5, "HEART", "ENERGY UP", 1500, &EnergyStart, 0},
                            TRow{BONUS6, "TIME", "EXTRA TIME", 50, &ExtraTimeStart, 0},
                            TRow{BONUS7, "FREEZE", "FREEZE", 50, &FreezeStart, 0},
                            TRow{BONUS8, "RANDOM", "", 0, &RandomStart, 0},
                            TRow{BONUS9, "BONUS", "", 0, &BonusCashStart, 0}}) {
        SCOPED_TRACE(row.label);
        ASSERT_TRUE(row.item);
        EXPECT_EQ(row.item->Label, row.label);
        EXPECT_EQ(row.item->ShowLabel, row.show);
        EXPECT_EQ(row.item->Points, row.points);
        EXPECT_EQ(row.item->Duration, 0);
        EXPECT_EQ(row.item->FunctionStart, row.start);
        EXPECT_EQ(row.item->FunctionEnd, &TItemData::DummyCall);
        EXPECT_FALSE(row.item->WeaponData);
        EXPECT_EQ(row.item->RandomEatSound->size(), row.funny);
        EXPECT_EQ(*row.item->RandomEatFlags, std::vector<int32_t>(row.funny, 8));
        for (const AudioRef& alt : *row.item->RandomEatSound) EXPECT_EQ(alt->Volume, 0.5f);
        // BONUS9 gets its own eat sound at volume 0.4, so the shared one is not checked for it.
        if (row.item != BONUS9) {
            EXPECT_EQ(row.item->EatSound, EatSound);
        }
    }
    EXPECT_NE(BONUS9->EatSound, EatSound);
    EXPECT_FLOAT_EQ(BONUS9->EatSound->Volume, 0.4f);
    // Each star gets its own alternative objects: 3 × 2 = 6.
    EXPECT_NE((*BONUS1->RandomEatSound)[0], (*BONUS2->RandomEatSound)[0]) << "six sound objects";
    ASSERT_TRUE(StarSound);
    EXPECT_FLOAT_EQ(StarSound->Volume, 0.7f);
    // Filed with no action; the berserk item on the normal hero only, the cash on neither.
    const std::vector<ItemRef> bonuses = {BONUS1, BONUS2, BONUS3, BONUS4, BONUS5, BONUS6, BONUS7, BONUS8};
    // The normal skin lists the berserk item first, then BONUS1 to BONUS8.
    std::vector<ItemRef> glimo = {BerserkMode};
    glimo.insert(glimo.end(), bonuses.begin(), bonuses.end());
    EXPECT_EQ(GlimoSkin->ActiveItems, glimo);
    EXPECT_EQ(BerserkSkin->ActiveItems, bonuses);
    for (const SkinRef& skin : {GlimoSkin, BerserkSkin}) {
        EXPECT_TRUE(skin->PauseItems.empty() && skin->RemoveItems.empty() && skin->OverrideItems.empty());
    }
    // TearDown does not clear these, so the test resets them itself.
    PATH.clear();
    EatSound = nullptr;
    WeaponSheet = nullptr;
    StarSound = nullptr;
}
