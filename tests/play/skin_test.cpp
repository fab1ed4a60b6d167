// Skins (registry, filing of item kinds, animations) and the hero's skin changes: the request,
// the old skin's delay, and the pausing, removing and overriding of held items.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/log.h"
#include "game/play/channel.h"
#include "game/play/flow/item_callbacks.h"
#include "hero_fixture.h"
#include "support/fatal.h"

using testing_support::FatalOf;
using testing_support::HeroTest;

namespace {

std::vector<std::string> g_printed;
// Captures printed lines through the platform observer, so tests can check the exact skin-change
// messages.
void Capture(std::string_view line) { g_printed.emplace_back(line); }

std::vector<std::string> g_calls;
// Every kind made by Kind uses this hook. Removals during a skin change therefore appear in
// g_calls by label, in order, interleaved with the use calls.
int32_t RemoveRecorded(const PlayerRef&, const ItemRef& item)
{
    g_calls.push_back("remove " + item->Label);
    return 0;
}
int32_t UseCounted(const PlayerRef& player)
{
    // Reads the label from player->Skin, so the new skin must already be set when UseSkin runs.
    // The expected "use BERSERK" entries confirm this.
    g_calls.push_back("use " + player->Skin->Label);
    return 0;
}
int32_t TakesOffSlowly(const PlayerRef&)
{
    // The berserk skin's remove hook. Its 1500 becomes the delay a change away from berserk waits.
    return 1500;
}

class Skins : public HeroTest {
protected:
    void SetUp() override
    {
        HeroTest::SetUp();
        platform::SetPrintObserver(&Capture);
        g_printed.clear();
        g_calls.clear();
    }
    void TearDown() override
    {
        platform::SetPrintObserver(nullptr);
        // The skin list is global, so it is cleared to keep one test's skins from being found by
        // the next.
        TPlayerSkin::Skins.clear();
        HeroTest::TearDown();
    }

    // Counts exact matches, because repeated messages matter (see the second berserk item).
    static int32_t Printed(const std::string& line) { return static_cast<int32_t>(std::count(g_printed.begin(), g_printed.end(), line)); }
};

// The two hero skins with the item kinds filed as the game's table does, and the berserk item.
class SkinChanges : public Skins {
protected:
    SkinRef glimo, berserk;
    ItemRef gun, ghost, yellowShield, darkShield, glimoTrail, berserkTrail, berserkItem;
    PlayerRef hero;

    // Builds a bare kind with a label, channel and duration. RemoveAll is set to the recording
    // hook so removals are visible.
    static ItemRef Kind(const char* label, int32_t channel, int32_t duration)
    {
        ItemRef item = TItemData::New();
        item->Label = label;
        item->Channel = channel;
        item->Duration = duration;
        item->RemoveAll = &RemoveRecorded;
        return item;
    }

    void SetUp() override
    {
        Skins::SetUp();
        gun = MakeWeapon(1, 170, 8000);
        gun->Label = "RAPID";
        ghost = Kind("GHOST", 5, 8000);
        yellowShield = Kind("YELLOWSHIELD", 6, 20000);
        darkShield = Kind("DARKSHIELD", 6, 20000);
        glimoTrail = Kind("GLIMOTRAIL", 0, FOREVER);
        berserkTrail = Kind("BERSERKTRAIL", 0, FOREVER);
        berserkItem = Kind("BERSERK", 0, 10000);
        // The real berserk hooks: eating the item puts on the berserk skin, and its end asks for
        // the normal one, as the tests below show.
        berserkItem->FunctionStart = &StartBerserk;
        berserkItem->FunctionEnd = &EndBerserk;

        glimo = TPlayerSkin::NewSkin("glimo");
        glimo->Sheet = sheet;
        glimo->CollisionRadius = 25;
        glimo->UseSkin = &UseCounted;
        glimo->SetAnimWalk({"WALK1", "WALK2"});
        glimo->SetAnimShoot({"SHOOT1"});
        // With no action, AddItem files these items as active on glimo. The dark shield is removed
        // whenever glimo goes on.
        for (const ItemRef& item : {gun, ghost, yellowShield}) glimo->AddItem(item);
        glimo->AddItem(darkShield, std::string("REMOVE"));
        glimo->AddItem(berserkItem);
        berserk = TPlayerSkin::NewSkin("berserk");
        berserk->Sheet = LoadImageSheet("WEAPONSHEET", TPixmap::Create(32, 32, PixelFormat::RGBA8888), 2, 0);
        berserk->Sheet->SetImage("WALK", 0, 0, 32, 32);
        berserk->SetAnimWalk({"WALK"});
        berserk->SetAnimShoot({"WALK"});
        berserk->CollisionRadius = 46;
        berserk->UseSkin = &UseCounted;
        berserk->RemoveSkin = &TakesOffSlowly;
        // On berserk the gun and ghost pause, the yellow shield and glimo trail are removed, the
        // berserk trail overrides the glimo trail, and the dark shield stays active.
        berserk->AddItem(gun, std::string("PAUSE"));
        berserk->AddItem(yellowShield, std::string("REMOVE"));
        berserk->AddItem(ghost, std::string("PAUSE"));
        berserk->AddItem(glimoTrail, std::string("REMOVE"));
        berserk->AddItem(berserkTrail, glimoTrail);
        berserk->AddItem(darkShield);

        hero = MakeHero(500, 400, 500, 400);
        // Skin is nulled so SetSkin takes its first-skin path and applies at once. The call and
        // print logs are then wiped, so each test sees only its own.
        hero->Skin = nullptr;
        hero->SetSkin("GLIMO", nullptr);
        g_calls.clear();
        g_printed.clear();
    }

    // Eats a fresh copy of the kind as a pick-up would give it (no sprite: no sound, no score).
    ItemRef Eat(const ItemRef& kind)
    {
        // Eats a copy, so the kind itself stays unheld. Only the trail templates are placed in
        // channel 0 directly.
        ItemRef copy = kind->Copy();
        hero->EatItem(copy);
        return copy;
    }
    std::vector<std::string> Held(int32_t channel) const
    {
        std::vector<std::string> labels;
        hero->Channel(channel)->Items->ForEach([&](const ItemRef& item) { labels.push_back(item->Label); });
        return labels;
    }
    // Hero frames of 10 ms until ms have passed.
    void Play(int32_t ms)
    {
        // Each step moves the clock 10 ms and runs the hero's update, where item timers and the
        // pending skin delay are checked. A value of ms that is not a multiple of 10 rounds up to
        // the next whole step.
        for (int32_t t = 0; t < ms; t += 10) {
            Frame(10);
            hero->Update();
        }
    }
};

}  // namespace

TEST_F(Skins, SkinsAreRegisteredAndFoundByTheirUpperCaseLabel)
{
    // NewSkin upper-cases the label. A second skin with the same label is still registered, and
    // Find returns the first in registry order.
    SkinRef berserk = TPlayerSkin::NewSkin("berserk");
    EXPECT_EQ(berserk->Label, "BERSERK");
    SkinRef twin = TPlayerSkin::NewSkin("BERSERK");
    EXPECT_EQ(TPlayerSkin::Find("Berserk"), berserk) << "the older of two with one label";
    EXPECT_EQ(TPlayerSkin::Skins, (std::vector<SkinRef>{berserk, twin}));
    // A missing label is fatal. The message names the upper-cased label.
    EXPECT_EQ(FatalOf([] { TPlayerSkin::Find("ghostly"); }), "Skin GHOSTLY not found");

    EXPECT_EQ(berserk->CollisionRadius, 0.0f);
    EXPECT_EQ(berserk->Damage, 0);
    EXPECT_EQ(berserk->HitMode, 0);
    EXPECT_FALSE(berserk->HitSound);
    EXPECT_TRUE(berserk->AnimWalk.empty() && berserk->AnimHit.empty() && berserk->AnimShoot.empty());
    // Unset hooks default to functions that return 0, even for a null player.
    for (TSkinHook hook : {berserk->UseSkin, berserk->RemoveSkin, berserk->Die}) EXPECT_EQ(hook(nullptr), 0);
}

TEST_F(Skins, AddItemFilesByActionAndTheActionsKeepTheirCase)
{
    SkinRef skin = TPlayerSkin::NewSkin("GLIMO");
    ItemRef a = TItemData::New(), b = TItemData::New(), c = TItemData::New();
    skin->AddItem(a);
    skin->AddItem(c);
    // An empty TSkinAction files the item as active, the same as giving no action.
    skin->AddItem(b, TSkinAction{});
    EXPECT_EQ(skin->ActiveItems, (std::vector<ItemRef>{a, c, b}));
    skin->AddItem(a, std::string("PAUSE"));
    skin->AddItem(b, std::string("REMOVE"));
    // Lower-case "pause" is no action keyword, so c becomes an override pair with an empty second
    // slot.
    skin->AddItem(c, std::string("pause"));
    // Passing an item as the action makes a pair: slot 0 is the item put on and slot 1 is the one
    // it overrides.
    skin->AddItem(b, a);
    EXPECT_EQ(skin->PauseItems, (std::vector<ItemRef>{a}));
    EXPECT_EQ(skin->RemoveItems, (std::vector<ItemRef>{b}));
    ASSERT_EQ(skin->OverrideItems.size(), 2u);
    EXPECT_EQ(skin->OverrideItems[0][0], c);
    EXPECT_FALSE(skin->OverrideItems[0][1]) << "a text that is no action stands for no item";
    EXPECT_EQ(skin->OverrideItems[1][0], b);
    EXPECT_EQ(skin->OverrideItems[1][1], a);
}

TEST_F(Skins, AnimationsTakeTheSheetsFramesInOrderAndNeedTheSheet)
{
    SkinRef skin = TPlayerSkin::NewSkin("GLIMO");
    using Setter = int32_t (TPlayerSkin::*)(const std::vector<std::string>&);
    const struct {
        Setter set;
        TFrameArray TPlayerSkin::*field;
        const char* message;
    } rows[] = {
        {&TPlayerSkin::SetAnimHit, &TPlayerSkin::AnimHit, "TPlayerSkin:SetAnimHit - Sheet not defined"},
        {&TPlayerSkin::SetAnimWalk, &TPlayerSkin::AnimWalk, "TPlayerSkin:SetAnimWalk - Sheet not defined"},
        {&TPlayerSkin::SetAnimShoot, &TPlayerSkin::AnimShoot, "TPlayerSkin:SetAnimShoot - Sheet not defined"},
    };
    for (const auto& row : rows) {
        skin->Sheet = nullptr;
        // Each setter is fatal without a sheet, and the message names the setter.
        EXPECT_EQ(FatalOf([&] { ((*skin).*row.set)({"WALK1"}); }), row.message);
        skin->Sheet = sheet;
        ((*skin).*row.set)({"WALK2", "WALK1", "WALK2"});
        EXPECT_EQ((*skin).*row.field, (TFrameArray{sheet->GetFrame("WALK2"), sheet->GetFrame("WALK1"), sheet->GetFrame("WALK2")}));
    }
}

TEST_F(SkinChanges, TheFirstSkinGoesOnAtOnce)
{
    hero->Skin = nullptr;
    // The sprite starts on another skin's sheet, which shows that SetSkin replaces the sheet.
    hero->Sprite->SetImageSheet(berserk->Sheet);
    hero->SetSkin("glimo", nullptr);
    EXPECT_EQ(hero->Skin, glimo);
    EXPECT_FALSE(hero->NextSkin);
    EXPECT_EQ(hero->SkinRemoveTime, 0);
    EXPECT_EQ(hero->Sprite->ImageSheet, sheet);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"use GLIMO"}));
    EXPECT_EQ(g_printed, (std::vector<std::string>{"CHANGED TO SKIN GLIMO   override items: 0"}));
    EXPECT_EQ(FatalOf([&] { hero->SetSkin("Wizard", nullptr); }), "Skin WIZARD not found");
}

TEST_F(SkinChanges, BerserkOnPausesGunsDropsShieldAndTrailAndOverridesTheTrail)
{
    // The template itself goes in, not a copy, so the test can check that the override swaps in
    // the berserk template object.
    hero->Channel(0)->AddItem(glimoTrail);  // the template itself, as a game start gives it
    const ItemRef heldGun = Eat(gun);
    const ItemRef heldGhost = Eat(ghost);
    Eat(yellowShield);
    g_calls.clear();
    // Running 1000 ms first makes the pause time differ from the time the items were eaten.
    Play(1000);
    const int32_t now = Now();
    const ItemRef item = Eat(berserkItem);

    EXPECT_EQ(hero->Skin, berserk);
    EXPECT_EQ(hero->Sprite->ImageSheet, berserk->Sheet);
    // Both removals run before the new skin's use hook.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"remove YELLOWSHIELD", "remove GLIMOTRAIL", "use BERSERK"}));
    EXPECT_EQ(Held(0), (std::vector<std::string>{"BERSERK", "BERSERKTRAIL"}));
    EXPECT_EQ(hero->Channel(0)->Items->Last(), berserkTrail) << "the template itself";
    EXPECT_TRUE(Held(6).empty());
    EXPECT_EQ(heldGun->PauseTimer, now);
    EXPECT_EQ(heldGhost->PauseTimer, now);
    // The item that triggered the change is not paused by it.
    EXPECT_EQ(item->PauseTimer, 0);
    EXPECT_FALSE(hero->ItemRequestSkin);
    EXPECT_EQ(Printed("CHANGED TO SKIN BERSERK   override items: 1"), 1);
}

TEST_F(SkinChanges, BerserkOffWaitsForTheSkinsDelayThenRestoresEverything)
{
    hero->Channel(0)->AddItem(glimoTrail);
    const ItemRef heldGun = Eat(gun);
    const int32_t eaten = heldGun->ItemTimer;
    Play(2000);  // 2000 ms of the gun's 8000 gone
    Eat(berserkItem);
    Eat(darkShield);  // the berserk hero's own shield
    // 10010 ms passes the item's 10000 ms. Its end hook requests glimo, but the change waits for
    // berserk's remove delay.
    Play(10010);  // the item's 10000 ms are over: it leaves and asks for the normal skin
    EXPECT_TRUE(Held(0) == (std::vector<std::string>{"BERSERKTRAIL"}));
    EXPECT_EQ(hero->Skin, berserk);
    EXPECT_EQ(hero->NextSkin, glimo);
    // SkinRemoveTime takes the 1500 returned by the outgoing skin's remove hook.
    EXPECT_EQ(hero->SkinRemoveTime, 1500);
    const int32_t asked = hero->SkinRemoveTimer;
    g_calls.clear();
    while (Now() - asked < 1500) Play(10);
    // At exactly 1500 ms elapsed the change has not happened yet; it needs strictly more.
    EXPECT_EQ(hero->Skin, berserk) << "not before more than 1500 ms";
    Play(10);
    EXPECT_EQ(hero->Skin, glimo);
    EXPECT_EQ(hero->SkinRemoveTime, 0);
    EXPECT_EQ(Held(0), (std::vector<std::string>{"GLIMOTRAIL"}));
    EXPECT_EQ(hero->Channel(0)->Items->First(), glimoTrail);
    EXPECT_TRUE(Held(6).empty());
    EXPECT_EQ(g_calls, (std::vector<std::string>{"remove DARKSHIELD", "use GLIMO"}));
    EXPECT_EQ(heldGun->PauseTimer, 0);
    // The gun had 6000 ms left when it was paused and has them still.
    EXPECT_EQ(Now() - heldGun->ItemTimer, 2000);
    EXPECT_NE(heldGun->ItemTimer, eaten);
}

TEST_F(SkinChanges, ASecondBerserkItemDoesNotLengthenTheBerserkTime)
{
    const ItemRef first = Eat(berserkItem);
    Play(3000);
    const ItemRef second = Eat(berserkItem);
    EXPECT_EQ(Held(0), (std::vector<std::string>{"BERSERK", "BERSERK"}));
    // Both items are held, and the request now points at the newer one. Because the labels are
    // equal, the skin does not change a second time.
    EXPECT_EQ(hero->ItemRequestSkin, second);
    EXPECT_EQ(Printed("CHANGED TO SKIN BERSERK   override items: 1"), 1) << "equal labels: recorded, no change";
    Play(7010);  // the first item expires; its end hook's request takes the second one out
    EXPECT_TRUE(Held(0).empty());
    EXPECT_EQ(hero->NextSkin, glimo);
    // 1510 ms outlasts berserk's 1500 ms delay.
    Play(1510);
    EXPECT_EQ(hero->Skin, glimo);
}

TEST_F(SkinChanges, ABerserkItemDuringThePendingChangeRestartsTheDelay)
{
    const ItemRef held = Eat(gun);
    Eat(berserkItem);
    Play(10010);
    ASSERT_EQ(hero->NextSkin, glimo);
    Play(1000);
    const ItemRef again = Eat(berserkItem);
    // Eating during the pending change replaces the next skin with berserk and restarts the delay
    // from now.
    EXPECT_EQ(hero->NextSkin, berserk);
    EXPECT_EQ(hero->SkinRemoveTimer, Now());
    g_calls.clear();
    Play(1500);
    EXPECT_TRUE(g_calls.empty()) << "the delay started again";
    Play(10);
    EXPECT_EQ(hero->Skin, berserk);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"use BERSERK"}));
    EXPECT_EQ(held->PauseTimer, Now()) << "resumed and paused anew";
    EXPECT_EQ(Held(0), (std::vector<std::string>{"BERSERK"}));
    // The new item's own 10000 ms has only just begun.
    EXPECT_EQ(again->TimeOver(), 0);
}

TEST_F(SkinChanges, EveryRequestClearsTheHerosEffectsEvenForTheSkinWorn)
{
    hero->Sprite->Fx_Move(100, 0, 0, 400, 0);
    // Even a request for the worn skin clears the hero's effects and restarts the timer. Nothing
    // is printed because no change takes place.
    hero->SetSkin("GLIMO", nullptr);
    EXPECT_TRUE(hero->Sprite->_EffectList.IsEmpty());
    EXPECT_EQ(hero->Skin, glimo);
    EXPECT_EQ(hero->SkinRemoveTimer, Now());
    EXPECT_TRUE(g_printed.empty());
}

TEST_F(SkinChanges, AChangeWithNothingToPutOnOnlyEndsThePendingDelay)
{
    hero->SkinRemoveTime = 1500;
    hero->SkinRemoveTimer = Now();
    hero->NextSkin = nullptr;
    // With no next skin, ChangeSkin only zeroes the delay and leaves the worn skin on.
    hero->ChangeSkin();
    EXPECT_EQ(hero->SkinRemoveTime, 0);
    EXPECT_EQ(hero->Skin, glimo);
    hero->SkinRemoveTime = 1500;
    // When the delay runs out with nothing asked for, nothing is printed and no hook is called.
    Play(1600);  // the delay runs out with nothing asked for
    EXPECT_EQ(hero->Skin, glimo);
    EXPECT_TRUE(g_printed.empty());
    EXPECT_TRUE(g_calls.empty());
}
