// Test fixture for the hero: the engine on a hand-moved clock with a recording driver, a sheet
// with the heart, walk, shoot and hit frames (also standing in for the logo sheet), and helpers
// that make a hero on its layers, a skin, items and weapons.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/audio.h"
#include "engine/graphics/effect.h"
#include "engine/graphics/global_timer.h"
#include "engine/graphics/image_sheet.h"
#include "engine/graphics/layer.h"
#include "engine/graphics/recording_driver.h"
#include "engine/platform/audio_sample.h"
#include "engine/platform/image.h"
#include "engine/platform/mixer.h"
#include "game/base/globals.h"
#include "game/base/layers.h"
#include "game/base/rand.h"
#include "game/play/game_world.h"
#include "game/play/item.h"
#include "game/play/item_data.h"
#include "game/play/player.h"
#include "game/play/player_score.h"
#include "game/play/player_skin.h"
#include "support/engine_fixture.h"
#include "support/test_sounds.h"

namespace testing_support {

class HeroTest : public EngineTest, public TestSounds {
protected:
    SheetRef sheet;

    void SetUp() override
    {
        EngineTest::SetUp();
        RECORDING_DRIVER::Install();
        TGlobalTimer::UpdateTiming();
        SeedRnd(1234);
        sheet = LoadImageSheet("LOGOSHEET", TPixmap::Create(64, 64, PixelFormat::RGBA8888), 2, 0);
        for (const char* name : {"HEARTIMAGE", "WALK1", "WALK2", "SHOOT1", "SHOOT2", "SHOOT3", "HIT1", "ICON"}) {
            sheet->SetImage(name, 0, 0, 16, 16);
        }
        LogoSheet = sheet;
        TGameWorld::New();  // the top display's fader, which the game's end fades out
        TGameWorld::GameModes = TGameWorld::RUNNINGMODE;  // a level in play: weapons on, edges bounce
    }

    void TearDown() override
    {
        TPlayer::Players.Clear();
        TItem::CreatedItems.Clear();
        tLAYER::RemoveAllEntity();
        LogoSheet = nullptr;
        EngineTest::TearDown();
    }

    // One frame of the scene: the clock moves on and every effect runs.
    static void Frame(uint32_t ms = 10)
    {
        Advance(ms);
        tLAYER::UpdateAll();
    }
    static int32_t Now() { return TGlobalTimer::_Time_; }

    // The normal hero's skin: contact radius 25, walk, shoot and hit frames, no hooks.
    SkinRef MakeSkin(float radius = 25.0f)
    {
        auto skin = std::make_shared<TPlayerSkin>();
        skin->Label = "TEST";
        skin->Sheet = sheet;
        skin->CollisionRadius = radius;
        skin->Damage = 1;
        skin->AnimWalk = sheet->GetFrames(std::vector<std::string>{"WALK1", "WALK2"});
        skin->AnimShoot = sheet->GetFrames(std::vector<std::string>{"SHOOT1", "SHOOT2", "SHOOT3"});
        skin->AnimHit = sheet->GetFrames(std::vector<std::string>{"HIT1"});
        return skin;
    }

    // A hero at (x, y) on its layer with its ring on the play field at (rx, ry), a skin, 9 life
    // points and a reset score.
    PlayerRef MakeHero(float x, float y, float rx, float ry)
    {
        PlayerRef hero = TPlayer::New();
        hero->Initialize();
        hero->Sprite->AttachToLayer(LAYER_HERO);
        hero->Sprite->SetImageSheet(sheet);
        hero->Sprite->Show();
        hero->SetPosition(x, y);
        hero->Ring->AttachToLayer(LAYER_PLAYFIELD);
        hero->Ring->Show();
        hero->RingPosition(rx, ry);
        hero->Skin = MakeSkin();
        hero->Life->Value = 9;
        return hero;
    }

    // An item of the channel that runs for duration ms, with a weapon firing every interval ms.
    static ItemRef MakeWeapon(int32_t channel, int32_t interval, int32_t duration = 10000)
    {
        ItemRef item = TItemData::New();
        item->Label = "ICON";
        item->Channel = channel;
        item->Duration = duration;
        item->WeaponData = TWeaponData::New();
        item->WeaponData->ShootInterval = interval;
        return item;
    }
};

}  // namespace testing_support
