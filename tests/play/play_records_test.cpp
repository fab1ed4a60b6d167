// The gameplay records' shared plumbing: the link handle that takes a record out of any game
// list, the shot's hold on its item, object texts, and the registries filled by construction.
#include <gtest/gtest.h>

#include <set>

#include "game/play/bullet.h"
#include "game/play/enemy.h"
#include "game/play/game_world.h"
#include "game/play/item_data.h"
#include "game/play/player.h"
#include "game/play/weapons/guns.h"
#include "game/play/weapons/shockwave.h"
#include "game/play/weapons/weapon_kinds.h"
#include "game/play/world_data.h"

TEST(RecordLink, TakesARecordOutOfItsTypedListOnceWhileAWalkGoesOn)
{
    TList<TEnemyData> enemies;
    TList<TBullet> shots;
    EnemyRef a = TEnemyData::New(), b = TEnemyData::New(), c = TEnemyData::New();
    for (const EnemyRef& e : {a, b, c}) e->Link = enemies.AddLast(e);
    BulletRef shot = TBullet::New();
    shot->Link = shots.AddLast(shot);

    std::vector<EnemyRef> seen;
    enemies.ForEach([&](const EnemyRef& e) {
        seen.push_back(e);
        if (e == a) b->Link.Remove();  // a hook takes out an element not reached yet
    });
    EXPECT_EQ(seen, (std::vector<EnemyRef>{a, c}));
    EXPECT_FALSE(b->Link.InList());
    b->Link.Remove();  // no longer in its list: nothing changes
    EXPECT_EQ(enemies.Count(), 2u);

    shot->Link.Remove();
    EXPECT_TRUE(shots.IsEmpty());
    EXPECT_TRUE(a->Link.InList());
}

TEST(BulletItem, ATemplateBulletWatchesItsItemAndALiveShotHoldsIt)
{
    std::weak_ptr<TItemData> gone;
    BulletRef live = TBullet::New();
    {
        ItemRef item = TItemData::New();
        item->WeaponData = TWeaponData::New();
        item->WeaponData->MasterBullet = TBullet::New();
        item->WeaponData->MasterBullet->Item.Watch(item);  // no cycle: freed with its last holder
        live->Item.Hold(item);
        gone = item;
    }
    EXPECT_FALSE(gone.expired());  // the shot in flight keeps its item
    EXPECT_EQ(live->Item.Get(), gone.lock());
    live->Item.Hold(nullptr);
    EXPECT_TRUE(gone.expired());
}

TEST(PlayObject, EveryRecordHasItsOwnTextAndANewItemTakesItAsUID)
{
    std::set<std::string> texts;
    for (int i = 0; i < 3; ++i) {
        texts.insert(TItemData::New()->ObjectText());
        texts.insert(TEnemyData::New()->ObjectText());
    }
    EXPECT_EQ(texts.size(), 6u);
    ItemRef item = TItemData::New();
    EXPECT_EQ(item->UID, item->ObjectText());
    EXPECT_EQ(item->UID.rfind("TItemData#", 0), 0u);
}

TEST(Construction, APlayerJoinsPlayersWithTenChannelsAndAWorldTakesTheNextNumber)
{
    PlayerRef player = TPlayer::New();
    EXPECT_EQ(TPlayer::Players.Last(), player);
    for (int32_t i = 0; i < TPlayer::CHANNELS; ++i) {
        ASSERT_TRUE(player->Channel(i));
        EXPECT_TRUE(player->Channel(i)->Items->IsEmpty());
    }
    EXPECT_NE(player->Channel(0), player->Channel(1));

    const std::size_t before = TGameWorld::WorldIndex.size();
    WorldRef world = TWorldData::New();
    EXPECT_EQ(TGameWorld::WorldIndex.size(), before + 1);
    EXPECT_EQ(TGameWorld::WorldIndex.back(), world);
    EXPECT_EQ(TGameWorld::WorldIndex[0], nullptr);
    EXPECT_EQ(world->LevelIndex.size(), 1u);
}

TEST(WeaponKinds, TheRegistryListsEveryKindInCreationOrderWithItsTemplates)
{
    const auto& kinds = WeaponKinds();
    for (std::size_t i = 0; i < kinds.size(); ++i) EXPECT_EQ(static_cast<std::size_t>(kinds[i].Id), i);
    EXPECT_STREQ(WeaponKind(TWeaponKindId::Simple).Name, "TSimpleWeapon");
    EXPECT_STREQ(WeaponKind(TWeaponKindId::DarkShield).Name, "TDarkShieldWeapon");
    EXPECT_EQ(WeaponKind(TWeaponKindId::Egg).Channel, 3);

    CreateWeaponTemplates();
    EXPECT_EQ(*WeaponKind(TWeaponKindId::Simple).MasterItem, TSimpleWeapon::MasterItem);
    ASSERT_TRUE(TSimpleWeapon::WeaponData);
    EXPECT_TRUE(TSimpleWeapon::MasterBullet);
    EXPECT_TRUE(TShockwaveWeapon::MasterItem);
    EXPECT_FALSE(TShockwaveWeapon::WeaponData);  // the shockwave has an item template only
    EXPECT_FALSE(WeaponKind(TWeaponKindId::Simple).Built());  // its New has not filled it
    TSimpleWeapon::MasterItem->Label = "SIMPLE";
    EXPECT_TRUE(WeaponKind(TWeaponKindId::Simple).Built());
}
