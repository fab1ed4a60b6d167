// Item channels: expiry in the frame after an item's time, pause and resume with the time shift,
// removal through an item's own node (templates held by several channels), shot order and
// the walk that survives hooks changing the list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/play/bullet.h"
#include "hero_fixture.h"

using testing_support::HeroTest;

namespace {

using Channel = HeroTest;

// Hook calls in order, as "end LABEL" or "remove LABEL". Tests clear it before the part they
// check.
std::vector<std::string> g_calls;
ItemRef g_other;  // what a hook takes out

// An end hook that only logs its item.
int32_t EndRecorded(const PlayerRef&, const ItemRef& item)
{
    g_calls.push_back("end " + item->Label);
    return 0;
}
// Logs, then takes g_other out of the same channel while that channel is walking its items.
int32_t EndTakesOtherOut(const PlayerRef& player, const ItemRef& item)
{
    g_calls.push_back("end " + item->Label);
    player->Channel(item->Channel)->RemoveItem(g_other);
    return 0;
}
// A RemoveAll hook that takes its own item out of the channel during the walk.
int32_t RemoveAllTakesItselfOut(const PlayerRef& player, const ItemRef& item)
{
    g_calls.push_back("remove " + item->Label);
    player->Channel(item->Channel)->RemoveItem(item);
    return 0;
}

// A fresh item with the given label, duration and start time, ending through the logging hook.
ItemRef TimedItem(const std::string& label, int32_t duration, int32_t started)
{
    ItemRef item = TItemData::New();
    item->Label = label;
    item->Duration = duration;
    item->ItemTimer = started;
    item->FunctionEnd = &EndRecorded;
    return item;
}

// The channel's item labels in list order.
std::vector<std::string> Labels(const TChannelData& channel)
{
    std::vector<std::string> out;
    channel.Items->ForEach([&](const ItemRef& item) { out.push_back(item->Label); });
    return out;
}

}  // namespace

TEST_F(Channel, AnItemEndsInTheFirstFrameAfterItsDuration)
{
    PlayerRef hero = MakeHero(500, 400, 500, 400);
    ChannelRef channel = hero->Channel(3);
    ItemRef item = TimedItem("EGG", 8000, Now());
    channel->AddItem(item);
    g_calls.clear();
    // At exactly 8000 ms elapsed the item isn't over. The first ms past it ends the item and runs
    // its end hook once.
    Advance(8000);
    TGlobalTimer::UpdateTiming();
    EXPECT_EQ(item->TimeOver(), 0);
    channel->Update(hero);
    EXPECT_EQ(channel->Items->Count(), 1u);
    Advance(1);
    TGlobalTimer::UpdateTiming();
    channel->Update(hero);
    EXPECT_TRUE(channel->Items->IsEmpty());
    EXPECT_EQ(g_calls, (std::vector<std::string>{"end EGG"}));

    // A FOREVER item never runs out, and a paused item doesn't either, even 100000 ms past a 10 ms
    // duration.
    ItemRef forever = TimedItem("TRAIL", FOREVER, Now() - 100000);
    EXPECT_EQ(forever->TimeOver(), 0);
    ItemRef paused = TimedItem("PAUSED", 10, Now() - 100000);
    paused->PauseTimer = Now() - 50000;
    EXPECT_EQ(paused->TimeOver(), 0);
}

TEST_F(Channel, APauseHoldsItemsAndTheResumeShiftsTheirTimeByThePausedSpan)
{
    PlayerRef hero = MakeHero(500, 400, 500, 400);
    ChannelRef channel = hero->Channel(6);
    const int32_t t0 = Now();
    ItemRef shield = TimedItem("SHIELD", 5000, t0);
    channel->AddItem(shield);
    channel->Resume();  // not paused: no change
    EXPECT_EQ(shield->ItemTimer, t0);

    // Pause stamps the current time. A second Pause keeps the first stamp.
    channel->Pause();
    EXPECT_EQ(channel->Paused, 1);
    EXPECT_EQ(channel->PausedTimer, t0);
    Advance(1000);
    TGlobalTimer::UpdateTiming();
    channel->Pause();  // already paused: the first time stamp stays
    EXPECT_EQ(channel->PausedTimer, t0);
    Advance(9000);
    TGlobalTimer::UpdateTiming();
    channel->Update(hero);  // paused: nothing expires
    EXPECT_EQ(channel->Items->Count(), 1u);
    // Resume shifts ItemTimer by now minus PausedTimer (10000), so the item's full 5000 ms lie
    // ahead again.
    channel->Resume();
    EXPECT_EQ(channel->Paused, 0);
    EXPECT_EQ(channel->PausedTimer, t0);
    EXPECT_EQ(shield->ItemTimer, t0 + 10000);
    Advance(5000);
    TGlobalTimer::UpdateTiming();
    channel->Update(hero);
    EXPECT_EQ(channel->Items->Count(), 1u);  // 5000 ms of its time left after the pause
    Advance(1);
    TGlobalTimer::UpdateTiming();
    channel->Update(hero);
    EXPECT_TRUE(channel->Items->IsEmpty());
}

TEST_F(Channel, RemovalGoesThroughTheItemsOwnNodeAndLeavesOtherChannelsAlone)
{
    PlayerRef hero = MakeHero(500, 400, 500, 400);
    ItemRef trail = TimedItem("TRAIL", FOREVER, Now());
    ItemRef berserk = TimedItem("BERSERK", 10000, Now());
    hero->Channel(0)->AddItem(trail);
    hero->Channel(0)->AddItem(berserk);
    hero->Channel(0)->RemoveItem(trail);
    // Removing an item no longer in the channel does nothing.
    hero->Channel(0)->RemoveItem(trail);  // no longer there: no change
    EXPECT_EQ(Labels(*hero->Channel(0)), (std::vector<std::string>{"BERSERK"}));

    // A template in two players' channels: each removal touches only its own channel.
    PlayerRef second = MakeHero(100, 100, 100, 100);
    hero->Channel(0)->AddItem(trail);
    second->Channel(0)->AddItem(trail);
    hero->Channel(0)->RemoveItem(trail);
    EXPECT_EQ(Labels(*hero->Channel(0)), (std::vector<std::string>{"BERSERK"}));
    EXPECT_EQ(Labels(*second->Channel(0)), (std::vector<std::string>{"TRAIL"}));
    second->Channel(0)->RemoveItem(trail);
    EXPECT_TRUE(second->Channel(0)->Items->IsEmpty());
    // After both removals neither channel's list holds a reference: only the local trail is left.
    EXPECT_EQ(trail.use_count(), 1) << "taking a template out keeps no reference and frees nothing";
}

TEST_F(Channel, TheExpiryWalkGoesOnPastItemsThatHooksTakeOut)
{
    PlayerRef hero = MakeHero(500, 400, 500, 400);
    ChannelRef channel = hero->Channel(0);
    const int32_t t0 = Now();
    ItemRef a = TimedItem("A", 100, t0), b = TimedItem("B", 100, t0), c = TimedItem("C", 100, t0);
    a->FunctionEnd = &EndTakesOtherOut;
    g_other = b;
    for (const ItemRef& item : {a, b, c}) channel->AddItem(item);
    Advance(200);
    TGlobalTimer::UpdateTiming();
    g_calls.clear();
    // A's end hook removes B before the walk reaches it. The walk goes on to C, and B's end hook
    // never runs.
    channel->Update(hero);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"end A", "end C"}));  // B left before the walk reached it
    EXPECT_TRUE(channel->Items->IsEmpty());
    g_other = nullptr;
}

TEST_F(Channel, RemoveAllItemsRunsEachRemoveHookAndEndsEmpty)
{
    PlayerRef hero = MakeHero(500, 400, 500, 400);
    ChannelRef channel = hero->Channel(6);
    ItemRef shield = TimedItem("SHIELD", 10000, Now());
    shield->RemoveAll = &RemoveAllTakesItselfOut;
    ItemRef plain = TimedItem("PLAIN", 10000, Now());
    channel->AddItem(shield);
    channel->AddItem(plain);
    g_calls.clear();
    // Only the shield has a RemoveAll hook. The channel ends empty even though that hook took the
    // shield out mid-walk.
    channel->RemoveAllItems(hero);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"remove SHIELD"}));
    EXPECT_TRUE(channel->Items->IsEmpty());
}

TEST_F(Channel, ShotsJoinAtTheEndOrTheFront)
{
    PlayerRef hero = MakeHero(500, 400, 500, 400);
    ChannelRef channel = hero->Channel(1);
    ItemRef gun = MakeWeapon(1, 100);
    EXPECT_TRUE(channel->BulletsType(gun)->IsEmpty());
    EXPECT_NE(channel->BulletsType(gun), channel->Bullets);

    BulletRef first = TBullet::New(), second = TBullet::New(), front = TBullet::New();
    // AddBullet with 0 appends and with 1 puts the shot at the front.
    for (const BulletRef& shot : {first, second}) channel->AddBullet(shot, 0);
    channel->AddBullet(front, 1);
    EXPECT_EQ(channel->Bullets->ToVector(), (std::vector<BulletRef>{front, first, second}));
    EXPECT_EQ(hero->BulletsInChannel(1), channel->Bullets);
    EXPECT_TRUE(front->Link.InList());
    // Unlinking through the shot's own Link takes it out of the channel's list.
    first->Link.Remove();
    EXPECT_EQ(channel->Bullets->ToVector(), (std::vector<BulletRef>{front, second}));
}
