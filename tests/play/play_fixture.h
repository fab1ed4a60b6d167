// Test fixture for the gameplay records: the engine on a hand-moved clock with a recording
// driver, the nine enemy types built and given a sheet that has every frame they show, and
// helpers to place enemies, shots and a hero.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/audio.h"
#include "engine/graphics/effect.h"
#include "engine/graphics/image_sheet.h"
#include "engine/graphics/layer.h"
#include "engine/graphics/recording_driver.h"
#include "engine/platform/image.h"
#include "game/base/rand.h"
#include "game/content/enemy_types_table.h"
#include "game/play/bubble.h"
#include "game/play/bullet.h"
#include "game/play/enemy.h"
#include "game/play/game_world.h"
#include "game/play/item_data.h"
#include "game/play/player.h"
#include "game/play/player_score.h"
#include "game/play/player_skin.h"
#include "support/engine_fixture.h"
#include "support/test_sounds.h"

namespace testing_support {

class PlayTest : public EngineTest, public TestSounds {
protected:
    SheetRef sheet;

    void SetUp() override
    {
        EngineTest::SetUp();
        RECORDING_DRIVER::Install();
        TGlobalTimer::UpdateTiming();
        SeedRnd(1234);
        sheet = LoadImageSheet("ENEMYBONUSSHEET", TPixmap::Create(64, 64, PixelFormat::RGBA8888), 2, 0);
        const char* frames[] = {"TINYBUBBLE", "SMALLBUBBLE", "MEDIUMBUBBLE", "BIGBUBBLE", "TOXICBUBBLE",
                                "KRALLBUBBLE", "KRALLBULLETBUBBLE", "KRALLTOXICBUBBLE", "SPOTLIGHT",
                                "TOXICBUB", "TOXICRAY", "XBUBBLE", "KRALLSMOKE1", "KRALLSMOKE2", "KRALLSMOKE3",
                                "KRALLSMOKE4", "KRALLTOXICHOLE", "KRALLTOXICWARP"};
        for (const char* name : frames) sheet->SetImage(name, 0, 0, 16, 16);
        BuildEnemyTypes();
        for (const EnemyRef& type : TEnemy::EnemyType) type->ImageSheet = sheet;
        TGameWorld::GameModes = TGameWorld::RUNNINGMODE;
    }

    void TearDown() override
    {
        TEnemy::Enemies.Clear();
        TEnemy::EnemyType.clear();
        TEnemy::PauseTimer = 0;
        TPlayer::Players.Clear();
        tLAYER::RemoveAllEntity();
        EngineTest::TearDown();
    }

    // One game frame's share of the scene: the clock moves on and every effect runs.
    static void Frame(uint32_t ms = 16)
    {
        Advance(ms);
        tLAYER::UpdateAll();
    }
    // Frames of 10 ms until ms have passed.
    static void Run(uint32_t ms)
    {
        for (uint32_t t = 0; t < ms; t += 10) Frame(10);
    }

    // A plain enemy of radius r at (x, y), on the live list, already grown in.
    static EnemyRef PlaceEnemy(float x, float y, float r, int32_t life = 10)
    {
        EnemyRef type = TEnemyData::New();
        type->Label = "X";
        type->Life = life;
        type->Damage = 1;
        type->Points = 25;
        type->Duration = FOREVER;
        type->SetCollisionRadius(r);
        EnemyRef enemy = TEnemy::CreateBubble(static_cast<int32_t>(x), static_cast<int32_t>(y), type, 0, 0, 1.0f);
        enemy->Sprite->Position(x, y);
        return enemy;
    }

    // A shot of radius r at (x, y) fired by a weapon item, in a list of its own.
    BulletRef PlaceShot(float x, float y, float r, int32_t hitMode = 0)
    {
        if (!weapon) {
            weapon = TItemData::New();
            weapon->WeaponData = TWeaponData::New();
        }
        BulletRef shot = TBullet::New();
        shot->Item.Hold(weapon);
        shot->HitMode = hitMode;
        shot->Life = 1;
        shot->Damage = 1;
        shot->Points = 5;
        shot->Duration = FOREVER;
        shot->CollisionRadius = r;
        shot->Sprite = TSprite::New();
        shot->Sprite->AttachToLayer(3);
        shot->Sprite->Position(x, y);
        shot->Link = shots.AddLast(shot);
        return shot;
    }

    // A hero of contact radius r at (x, y) with 9 life points.
    static PlayerRef PlaceHero(float x, float y, float r)
    {
        PlayerRef player = TPlayer::New();
        player->Sprite = TSprite::New();
        player->Sprite->AttachToLayer(2);
        player->Sprite->Position(x, y);
        player->Life = TPlayerLife::New();
        player->Life->Value = 9;
        player->Score = TPlayerScore::New();
        player->Skin = std::make_shared<TPlayerSkin>();
        player->Skin->CollisionRadius = r;
        player->Skin->Damage = 1;
        return player;
    }


    static FxRef Effect(const SpriteRef& sprite, FxKeyword id) { return sprite->Fx_Find(id); }

    ItemRef weapon;
    TList<TBullet> shots;
};

}  // namespace testing_support
