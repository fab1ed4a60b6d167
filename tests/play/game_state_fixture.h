// Test fixture for the game's state: the engine on a hand-moved clock, the top display's fader,
// one player with its ring, sprite, hearts and score, printed lines captured, and frames of the
// state machine run as the game driver runs them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/audio.h"
#include "engine/graphics/global_timer.h"
#include "engine/graphics/image_sheet.h"
#include "engine/graphics/layer.h"
#include "engine/graphics/shape.h"
#include "engine/graphics/sprite.h"
#include "engine/platform/log.h"
#include "engine/platform/mixer.h"
#include "engine/platform/pixmap.h"
#include "game/base/globals.h"
#include "game/play/game_world.h"
#include "game/play/player.h"
#include "game/play/player_score.h"
#include "game/play/world_data.h"
#include "support/engine_fixture.h"

namespace testing_support {

inline std::vector<std::string> g_printed;
inline void KeepPrinted(std::string_view line) { g_printed.emplace_back(line); }

class GameStateTest : public EngineTest {
protected:
    PlayerRef player;

    void SetUp() override
    {
        EngineTest::SetUp();
        TGlobalTimer::ResetTiming();
        TGameWorld::New();
        // The logo sheet's frames the game's displays use, on a blank picture.
        LogoSheet = LoadImageSheet("LOGOSHEET", TPixmap::Create(512, 512, PixelFormat::RGBA8888), 2, 0);
        for (const char* frame : {"HEARTIMAGE", "CLOCK", "ALARM1", "ALARM2"}) LogoSheet->SetImage(frame, 0, 0, 64, 64);
        player = TPlayer::New();
        player->Ring = Shape::Load("DOTRING", 35, 5, 10);
        player->Sprite = TSprite::New();
        player->Life = TPlayerLife::New();
        player->Score = TPlayerScore::New();
        g_printed.clear();
        platform::SetPrintObserver(&KeepPrinted);
    }
    void TearDown() override
    {
        platform::SetPrintObserver(nullptr);
        EngineTest::TearDown();
    }

    static int32_t Now() { return TGlobalTimer::_Time_; }
    // One frame of the game driver after ms: the time base and effects, the sounds, the state.
    static int32_t Frame(uint32_t ms = 16)
    {
        Advance(ms);
        tLAYER::UpdateAll();
        TAudio::UpdateAll();
        return TGameWorld::Update();
    }
    // A frame of a screen that stops the game (the pause screen): the scene and sounds only.
    static void Wait(uint32_t ms)
    {
        Advance(ms);
        tLAYER::UpdateAll();
        TAudio::UpdateAll();
    }
    // Frames until GAMEMODEX names the step, at most limit of them; the frames taken.
    static int32_t FramesUntil(std::string_view mode, int32_t limit = 2000, uint32_t ms = 16)
    {
        for (int32_t n = 1; n <= limit; ++n) {
            Frame(ms);
            if (GAMEMODEX == mode) return n;
        }
        return -1;
    }
    static bool Printed(std::string_view line)
    {
        for (const std::string& l : g_printed)
            if (l == line) return true;
        return false;
    }
    // A short tone the audio layer can play.
    static platform::SoundRef Tone(int32_t flags = 0)
    {
        auto sample = std::make_shared<TAudioSample>();
        sample->pcm.assign(4410, 1000);
        return platform::LoadSound(sample, flags);
    }
    // A world of n levels with no hooks, registered as the next world.
    static WorldRef AddWorld(int32_t levels)
    {
        WorldRef world = TWorldData::New();
        for (int32_t n = 0; n < levels; ++n) world->AddLevel(TLevelData::New());
        return world;
    }
};

}  // namespace testing_support
