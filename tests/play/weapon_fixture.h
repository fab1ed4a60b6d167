// Test fixture for the weapon kinds: the play fixture with a weapon sheet, every kind's templates
// made as at start-up and the kinds under test filled, test sounds in the kinds' sound globals,
// and a hero whose channels a game frame updates.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/base/globals.h"
#include "game/content/hero_table.h"
#include "game/play/channel.h"
#include "game/play/game_sounds.h"
#include "game/play/weapons/bouncing_gun.h"
#include "game/play/weapons/eggs.h"
#include "game/play/weapons/ghost.h"
#include "game/play/weapons/seeker_gun.h"
#include "game/play/weapons/shield_group.h"
#include "game/play/weapons/shields.h"
#include "game/play/weapons/shockwave.h"
#include "game/play/weapons/spark_gun.h"
#include "game/play/weapons/trails.h"
#include "game/play/weapons/weapon_kinds.h"
#include "play_fixture.h"

namespace testing_support {

class WeaponTest : public PlayTest {
protected:
    PlayerRef hero;

    void SetUp() override
    {
        PlayTest::SetUp();
        WeaponSheet = LoadImageSheet("WEAPONSHEET", TPixmap::Create(64, 64, PixelFormat::RGBA8888), 2, 0);
        GlimoSheet = LoadImageSheet("GLIMOSHEET", TPixmap::Create(64, 64, PixelFormat::RGBA8888), 2, 0);  // the trails'
        for (AudioRef* sound : KindSounds()) *sound = TestSound();
        CreateWeaponTemplates();
        for (const TWeaponKind& kind : WeaponKinds()) {
            kind.DefineFrames();
            kind.New();
            if (kind.Id == TWeaponKindId::Glimo) TGlimoData::Initialize();
        }
        // As the hero's table makes it: the spark's ray, never shown itself.
        SparkThunder = StageTile::New();
        SparkThunder->SetImageSheet(WeaponSheet);
        SparkThunder->SetFrames(std::vector<std::string>{"SPARKTHUNDER"});
        SparkThunder->Blend(4);
        hero = PlaceHero(512, 384, 25);
        hero->Sprite->Rotation(0);
        hero->Sprite->ImageRotation(0);
    }

    void TearDown() override
    {
        hero = nullptr;
        TShieldData::DataList.Clear();
        TGlimoData::DataList.Clear();
        TEggData::DataList.Clear();
        TGhostData::DataList.Clear();
        TTrailData::DataList.Clear();
        TEggData::Orbit = std::make_shared<tTHING_FX>();
        TGlimoData::TargetIndex = {};
        for (AudioRef* sound : KindSounds()) *sound = nullptr;
        CreateWeaponTemplates();  // drops the filled templates with their sounds
        WeaponSheet = nullptr;
        GlimoSheet = nullptr;
        SparkThunder = nullptr;
        PlayTest::TearDown();
    }

    static std::vector<AudioRef*> KindSounds()
    {
        return {&EatSound,        &GlimoShoot,    &BlueShoot,    &BounceSound,  &BubbleRepulsion,
                &YellowShieldEat, &DarkShieldEat, &EggEat,       &EggCreate,    &EggExplode,
                &GhostAppears,    &GhostDestroy,  &ShockExplode, &SparkShoot,   &SparkExplode,
                &TGameWorld::WallHitSound};
    }

    // The item of a kind as the hero holds it after eating a pick-up.
    ItemRef Eat(const TWeaponKind& kind)
    {
        ItemRef item = (*kind.MasterItem)->Copy();
        hero->EatItem(item);
        return item;
    }
    static const TWeaponKind& Kind(TWeaponKindId id) { return WeaponKind(id); }

    // The shots the item fires now, as the firing pass asks for them.
    int32_t Fire(const ItemRef& item) { return item->WeaponData->Shoot(hero, hero->Sprite); }

    // One game frame: the effects, the enemies, then every channel of the hero.
    void GameFrame(uint32_t ms = 16)
    {
        Frame(ms);
        TEnemy::UpdateAll();
        for (int32_t i = 0; i < TPlayer::CHANNELS; ++i) hero->Channel(i)->Update(hero);
    }
    void Play(uint32_t ms)
    {
        for (uint32_t t = 0; t < ms; t += 16) GameFrame();
    }

    TBulletList Shots(int32_t channel) const { return hero->Channel(channel)->Bullets; }
    int32_t Score() const { return hero->Score->Value(); }

    // Sprites on the layer showing the frame (effects and shots alike).
    static int32_t SpritesShowing(int32_t layer, const std::string& frame)
    {
        int32_t n = 0;
        Layer(layer)->_EntityList.ForEach([&](const EntityRef& e) {
            auto* sprite = dynamic_cast<TSprite*>(e.get());
            if (sprite && !sprite->ImageFrames.empty() && sprite->ImageFrames[0]->Name == frame) ++n;
        });
        return n;
    }
};

// A hero holding one gun of the kind from the start.
template <TWeaponKindId Id>
class GunTest : public WeaponTest {
protected:
    ItemRef gun;

    void SetUp() override
    {
        WeaponTest::SetUp();
        gun = Eat(Kind(Id));
    }
    void TearDown() override
    {
        gun = nullptr;
        WeaponTest::TearDown();
    }
    // One shot of the gun, on the shots' channel.
    BulletRef FireOne()
    {
        Fire(gun);
        return Shots(1)->Last();
    }
};

}  // namespace testing_support
