// The pause menu on its own under the harness (16 ms frames), as the game runs it: Esc and NO
// close it, YES leaves the game behind a covered screen and silence, the bar moves both levels
// by its steps, the speaker toggles the sound and its icon outlives a short run.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/audio.h"
#include "engine/graphics/global_timer.h"
#include "engine/graphics/layer.h"
#include "engine/graphics/shape.h"
#include "engine/platform/display.h"
#include "engine/platform/input.h"
#include "game/base/archive_sounds.h"
#include "game/base/frame_step.h"
#include "game/base/globals.h"
#include "game/base/program_end.h"
#include "game/frontend/menus/pause_menu.h"
#include "game/play/game_sounds.h"
#include "game/play/game_world.h"
#include "game/shell/app_functions.h"
#include "game/shell/main_cycle.h"
#include "menu_script.h"
#include "support/harness.h"

namespace {

using testing_support::BarX;
using testing_support::ClickField;
using testing_support::TScenario;

// When each run of the menu returned (engine time).
std::vector<int32_t> g_returnedAt;
int32_t g_runs = 1;
AudioRef g_music;
// Run in the program before the menu opens (levels the start-up would otherwise overwrite).
void (*g_setUp)() = nullptr;
PixmapRef g_afterYes;
int32_t g_watchUntil = 0;

// Frames of the game screen until the engine time reaches g_watchUntil.
void WatchFrames()
{
    ReachStep("AFTER");
    TScreenFrame frame;
    frame.Update = [](void*) { return TGlobalTimer::_Time_ >= g_watchUntil ? 1 : 0; };
    RunScreen(frame);
}

// A pass's set-up, a white backdrop and playing music, then the menu run g_runs times.
void RunPauseMenu()
{
    SetUpPlayer();
    LoadGameSounds();
    if (!ClickSound) ClickSound = LoadArchiveSound("button.ogg", 0.7f);
    auto backdrop = Shape::Load("RECTANGLE", 1024, 768, 0);
    backdrop->Position(512, 384);
    backdrop->AttachToLayer(1);
    g_music = LoadArchiveMusic("menu.ogg", 0.3f);
    g_music->Play(0);
    InGame = std::make_shared<InGameEscape>();
    InGame->Initialize();
    if (g_setUp) g_setUp();
    ReachStep("PAUSE MENU");
    for (int32_t i = 0; i < g_runs; ++i) {
        EXPECT_EQ(InGame->Run(0), 1);
        g_returnedAt.push_back(TGlobalTimer::_Time_);
    }
    if (GAMEMODEX == "ESCAPE GAME") {
        platform::Cls();
        tLAYER::DrawAll();
        g_afterYes = platform::GrabPixels(0, 0, 1024, 768);
    }
    if (g_watchUntil != 0) WatchFrames();
}

harness::TRunOptions PauseOptions(int32_t runs)
{
    g_runs = runs;
    harness::TRunOptions options;
    options.body = &RunPauseMenu;
    return options;
}

// Script only while the menu is open and has opened.
bool MenuOpen(const harness::TFrameInput& in) { return in.Step() == "PAUSE MENU" && InGame && InGame->AudioBar; }

std::string FrameOf(const TSprite& sprite) { return sprite.ImageFrames.empty() ? "" : sprite.ImageFrames[0]->Name; }

// After the menu closed: (ms since the close, the icon's alpha or -1 once it is gone).
using TIconAlphas = std::vector<std::pair<int32_t, float>>;

// Records the icon's alpha in the frames after the first run of the menu returned.
void RecordIconAfterClose(const harness::TFrameInput& in, TIconAlphas& alphas)
{
    if (in.Step() != "AFTER" || g_returnedAt.empty()) return;
    const SpriteRef& icon = InGameEscape::Speaker;
    const bool gone = !icon || icon->Removed() != 0;
    alphas.emplace_back(TGlobalTimer::_Time_ - g_returnedAt[0], gone ? -1.0f : icon->_Alpha);
}

// The icon kept at the close stays, fades from 850 ms after the close and is gone at 1250.
void ExpectFadedAndGone(const TIconAlphas& alphas)
{
    ASSERT_FALSE(alphas.empty());
    for (const auto& [since, alpha] : alphas) {
        if (since < 850) {
            EXPECT_EQ(alpha, 1.0f) << since;
        } else if (since >= 850 + 16 && since < 1250 - 16) {
            EXPECT_TRUE(alpha > 0.0f && alpha < 1.0f) << since << " " << alpha;
        } else if (since >= 1250 + 16) {
            EXPECT_EQ(alpha, -1.0f) << since;
        }
    }
    EXPECT_EQ(alphas.back().second, -1.0f);
}

TEST(PauseMenu, EscClosesItInTheNextFrameAndNoAbout300MsAfterTheClick)
{
    int32_t escAt = 0, clickAt = 0;
    TScenario scenario;
    scenario.Wait(100)
        .Do([&](harness::TFrameInput& in) {
            in.Key(platform::KEY_ESCAPE);
            escAt = TGlobalTimer::_Time_;
        })
        .Then([](harness::TFrameInput&) { return g_returnedAt.size() == 1; })
        .Wait(100)
        .Then([&](harness::TFrameInput& in) {
            if (!ClickField(in, *InGame, "NO")) return false;
            clickAt = TGlobalTimer::_Time_;
            return true;
        });
    const harness::TRunResult run = harness::Run(
        [&](harness::TFrameInput& in) {
            if (MenuOpen(in)) scenario(in);
        },
        PauseOptions(2));
    EXPECT_EQ(run.status, 0);
    ASSERT_EQ(g_returnedAt.size(), 2u);
    // Esc is read in the next frame and the menu closes in the one after.
    EXPECT_EQ(g_returnedAt[0], escAt + 32);
    EXPECT_GE(g_returnedAt[1] - clickAt, 16 + 300 + 16);
    EXPECT_LT(g_returnedAt[1] - clickAt, 16 + 300 + 16 + 16);
    EXPECT_EQ(GAMEMODEX, "");
    EXPECT_EQ(TGameMenu::Cursor, nullptr);
    EXPECT_EQ(InGame->AudioBar, nullptr);
    EXPECT_TRUE(InGame->TemporalSprites.empty());
}

TEST(PauseMenu, YesLeavesTheGameWhenTheScreenIsCoveredAndEverySoundSilent)
{
    int32_t clickAt = 0;
    TScenario scenario;
    scenario.Wait(100).Then([&](harness::TFrameInput& in) {
        if (!ClickField(in, *InGame, "YES")) return false;
        clickAt = TGlobalTimer::_Time_;
        return true;
    });
    const harness::TRunResult run = harness::Run(
        [&](harness::TFrameInput& in) {
            if (MenuOpen(in)) scenario(in);
        },
        PauseOptions(1));
    EXPECT_EQ(run.status, 0);
    ASSERT_EQ(g_returnedAt.size(), 1u);
    // The click's 300 ms, then 1500 ms to the covered screen.
    EXPECT_GE(g_returnedAt[0] - clickAt, 16 + 300 + 1500);
    EXPECT_LT(g_returnedAt[0] - clickAt, 16 + 300 + 1500 + 32);
    EXPECT_EQ(GAMEMODEX, "ESCAPE GAME");
    EXPECT_EQ(TGameWorld::ChangeTimer, 1);
    EXPECT_EQ(g_music->Volume, 0.0f);
    ASSERT_TRUE(g_afterYes);
    for (auto [x, y] : {std::pair{64, 64}, {190, 190}, {512, 384}, {900, 700}, {1000, 20}})
        EXPECT_EQ(g_afterYes->ReadPixel(x, y) & 0xFFFFFF, 0u) << x << "," << y;
}

TEST(PauseMenu, TheBarMovesBothLevelsByItsStepsAndTheVolumesFollowTheLevels)
{
    g_setUp = [] {
        SoundLevel = 3;
        MusicLevel = 8;
        AverageLevel = 5;
    };
    int32_t at9[3] = {}, at5[3] = {}, at0[3] = {};
    float volumes9[2] = {}, volumes5[2] = {};
    int32_t muteAfterPress = -1;
    TScenario scenario;
    auto y = [] { return static_cast<int32_t>(InGame->Speaker->_Y) - 5; };
    auto record = [](int32_t* levels) {
        levels[0] = SoundLevel;
        levels[1] = MusicLevel;
        levels[2] = AverageLevel;
    };
    scenario.Wait(100)
        .Do([&](harness::TFrameInput& in) {
            // Muted before: a press on the bar brings the sound back.
            TGameMenu::Mute = 1;
            TAudio::ForceVolume(0.0f);
            in.Pointer(BarX(*InGame->AudioBar, 9, y()), y());
            in.Hold(1);
        })
        .Do([&](harness::TFrameInput& in) {
            record(at9);
            volumes9[0] = TAudio::SoundVolume;
            volumes9[1] = TAudio::MusicVolume;
            muteAfterPress = TGameMenu::Mute;
            in.Pointer(BarX(*InGame->AudioBar, 5, y()), y());
        })
        .Do([&](harness::TFrameInput& in) {
            record(at5);
            volumes5[0] = TAudio::SoundVolume;
            volumes5[1] = TAudio::MusicVolume;
            in.Pointer(BarX(*InGame->AudioBar, 0, y()), y());
        })
        .Do([&](harness::TFrameInput& in) {
            record(at0);
            in.Release(1);
            in.Key(platform::KEY_ESCAPE);
        });
    const harness::TRunResult run = harness::Run(
        [&](harness::TFrameInput& in) {
            if (MenuOpen(in)) scenario(in);
        },
        PauseOptions(1));
    EXPECT_EQ(run.status, 0);
    ASSERT_TRUE(scenario.Done());
    EXPECT_EQ(muteAfterPress, 0);
    EXPECT_EQ(TAudio::CurrentVolume, TAudio::GeneralVolume);
    // 5 to 9: both up by four, the music kept at 9; its volume stops at 0.9 as in the options.
    EXPECT_EQ(std::vector<int32_t>(at9, at9 + 3), (std::vector<int32_t>{7, 9, 9}));
    EXPECT_FLOAT_EQ(volumes9[0], 0.7f);
    EXPECT_FLOAT_EQ(volumes9[1], 0.9f);
    // Back to 5: the music comes down from 9, so the two are now apart by two.
    EXPECT_EQ(std::vector<int32_t>(at5, at5 + 3), (std::vector<int32_t>{3, 5, 5}));
    EXPECT_FLOAT_EQ(volumes5[0], 0.3f);
    EXPECT_FLOAT_EQ(volumes5[1], 0.5f);
    EXPECT_EQ(std::vector<int32_t>(at0, at0 + 3), (std::vector<int32_t>{0, 0, 0}));
    EXPECT_EQ(TAudio::SoundVolume, 0.0f);
    EXPECT_EQ(TAudio::MusicVolume, 0.0f);
}

TEST(PauseMenu, TheSpeakerTogglesWithinItsRadiusAndItsIconOutlivesAShortRun)
{
    int32_t muteNear = -1, muteFar = -1, muteByKey = -1, escAt = 0;
    float masterMuted = -1, layerAlpha = -1;
    std::string frameMuted, frameByKey;
    TIconAlphas alphas;
    g_watchUntil = 1;
    TScenario scenario;
    scenario.Wait(100)
        .Do([](harness::TFrameInput& in) {
            in.Pointer(32 + 23, 736);
            in.Click(1);
        })
        .Do([&](harness::TFrameInput& in) {
            muteNear = TGameMenu::Mute;
            masterMuted = TAudio::CurrentVolume;
            frameMuted = FrameOf(*InGameEscape::Speaker);
            in.Pointer(32 + 24, 736);
            in.Click(1);
        })
        .Wait(320)
        .Do([&](harness::TFrameInput& in) {
            muteFar = TGameMenu::Mute;
            layerAlpha = Layer(9)->_Alpha;  // the pointer is near the bottom: on its way up from 0.5
            in.Key('M');
        })
        .Do([&](harness::TFrameInput&) {
            muteByKey = TGameMenu::Mute;
            frameByKey = FrameOf(*InGameEscape::Speaker);
        })
        .Wait(100)
        .Do([&](harness::TFrameInput& in) {
            in.Key(platform::KEY_ESCAPE);
            escAt = TGlobalTimer::_Time_;
            g_watchUntil = escAt + 32 + 1400;
        });
    const harness::TRunResult run = harness::Run(
        [&](harness::TFrameInput& in) {
            if (MenuOpen(in)) scenario(in);
            RecordIconAfterClose(in, alphas);
        },
        PauseOptions(1));
    EXPECT_EQ(run.status, 0);
    ASSERT_TRUE(scenario.Done());
    EXPECT_EQ(muteNear, 1);
    EXPECT_EQ(masterMuted, 0.0f);
    EXPECT_EQ(frameMuted, "MUTEON");
    EXPECT_EQ(muteFar, 1);  // 24 px away: no toggle
    EXPECT_GT(layerAlpha, 0.8f);
    EXPECT_EQ(muteByKey, 0);
    EXPECT_EQ(frameByKey, "MUTEOFF");
    EXPECT_EQ(TAudio::CurrentVolume, TAudio::GeneralVolume);
    // Closed 132 ms after the key: the icon stays for its fade.
    ExpectFadedAndGone(alphas);
}

// The bar's pop has no fade of its own: the icon kept at the close gets the mute toggle's, and
// once it is gone the mute key works again.
TEST(PauseMenu, AnIconKeptAfterAVolumeChangeFadesAndGoesAndTheMuteKeyThenWorks)
{
    g_setUp = [] { AverageLevel = 5; };
    TIconAlphas alphas;
    int32_t muteBeforeKey = -1, muteAfterKey = -1;
    g_watchUntil = 1;
    TScenario scenario;
    auto y = [] { return static_cast<int32_t>(InGame->Speaker->_Y) - 5; };
    scenario.Wait(100)
        .Do([&](harness::TFrameInput& in) {
            in.Pointer(BarX(*InGame->AudioBar, 7, y()), y());
            in.Hold(1);
        })
        .Do([&](harness::TFrameInput& in) { in.Pointer(BarX(*InGame->AudioBar, 8, y()), y()); })
        .Do([&](harness::TFrameInput& in) {
            in.Release(1);
            in.Key(platform::KEY_ESCAPE);
            g_watchUntil = TGlobalTimer::_Time_ + 32 + 1400;
        });
    const harness::TRunResult run = harness::Run(
        [&](harness::TFrameInput& in) {
            if (MenuOpen(in)) scenario(in);
            if (muteBeforeKey < 0) RecordIconAfterClose(in, alphas);
            // The game's mute key, well after the icon's 1250 ms (its own icon is not watched).
            if (!alphas.empty() && alphas.back().first >= 1300 && muteBeforeKey < 0) {
                muteBeforeKey = TGameMenu::Mute;
                SetMute();
                muteAfterKey = TGameMenu::Mute;
            }
        },
        PauseOptions(1));
    EXPECT_EQ(run.status, 0);
    ASSERT_TRUE(scenario.Done());
    EXPECT_EQ(AverageLevel, 8);
    ExpectFadedAndGone(alphas);
    EXPECT_EQ(muteBeforeKey, 0);
    EXPECT_EQ(muteAfterKey, 1);
}

}  // namespace
