// The menu run loop under the harness clock (16 ms a frame): opening, a click's effect, sound and
// handler times, presses while a command is pending, two presses in one poll, closing, quitting
// and the terminate path, and the pointer while the application is suspended.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/audio.h"
#include "engine/assets/loader.h"
#include "engine/graphics/layer.h"
#include "engine/platform/input.h"
#include "game/base/globals.h"
#include "game/base/program_end.h"
#include "game/frontend/menus/text_effects.h"
#include "support/harness.h"
#include "test_menu.h"

namespace {

using testing_support::TTestMenu;

// Where the scenarios put their fields: one per spot, centred on it.
constexpr int32_t kLeftX = 300, kRightX = 700, kFieldY = 300;

std::shared_ptr<TTestMenu> g_menu;
int32_t g_result = 0;
bool g_returned = false;
std::vector<int32_t> g_handled;  // engine times at which the left field's handler ran

int32_t Record(TGameMenu&)
{
    g_handled.push_back(TGlobalTimer::_Time_);
    return 0;
}
int32_t ReturnTwo(TGameMenu&) { return 2; }
int32_t CloseIn500(TGameMenu& menu)
{
    g_handled.push_back(TGlobalTimer::_Time_);
    menu.Close(500);
    return 0;
}
int32_t CloseAndQuit(TGameMenu& menu)
{
    g_handled.push_back(TGlobalTimer::_Time_);
    menu.Close(1300);
    menu.Quit();
    return 0;
}
int32_t QuitAtOnce(TGameMenu& menu)
{
    g_handled.push_back(TGlobalTimer::_Time_);
    menu.Quit();
    return 0;
}

// Builds the test menu with a left and a right field and runs it.
void RunMenu(TMenuHandler left, TMenuHandler right, int32_t delay, bool music)
{
    ReachStep("TEST MENU");
    ClickSound = LoadAudio(PATH + "media\\game\\audio\\button.ogg", 0.7f);
    g_menu = std::make_shared<TTestMenu>();
    if (music) g_menu->BackgroundMusic = LoadMusic(PATH + "media\\game\\audio\\menu.ogg", 0.3f);
    TLoader::ClearAll();
    g_menu->Fields->MouseOver = &TextSelectedFX;
    g_menu->Fields->MouseClick = &TextClickedFX;
    g_menu->AddField("left", left)->SetPosition(kLeftX, kFieldY);
    g_menu->AddField("right", right)->SetPosition(kRightX, kFieldY);
    g_result = g_menu->Run(delay);
    g_returned = true;
}

bool Printed(const harness::TRunResult& run, const std::string& line)
{
    return std::find(run.printed.begin(), run.printed.end(), line) != run.printed.end();
}

TEST(MenuRun, AClickAnswersAtOnceSoundsAfter100AndIsHandledAfter300)
{
    harness::TRunOptions options;
    options.body = [] { RunMenu(&Record, &ReturnTwo, 0, false); };
    int32_t clickTime = 0, soundQueuedAt = 0, soundStartedAt = 0, secondPressAt = 0, doubleAt = 0;
    bool effectAtOnce = false;
    const harness::TRunResult run = harness::Run(
        [&](harness::TFrameInput& in) {
            if (in.Step() != "TEST MENU") return;
            const int32_t now = TGlobalTimer::_Time_;  // the time of the frame just shown
            const int32_t f = in.FramesInStep();
            if (f == 1) in.Pointer(kLeftX, kFieldY);
            if (f == 3) {
                in.Click(1);
                clickTime = -1;
            } else if (clickTime == -1) {
                // The frame after the click: the command is pending and the click effect runs.
                clickTime = now;
                effectAtOnce = g_menu->CommandName == "CLICKING" && g_menu->FieldClicked == g_menu->Fields->Fields[0] &&
                               g_menu->Fields->Fields[0]->TextBright->Fx_Get("SMOOTHBLINK") != nullptr;
                if (auto entry = ClickSound->FadeList->First()) soundQueuedAt = entry->StartTime;
            }
            if (clickTime > 0 && soundStartedAt == 0 && ClickSound->Channel->Playing()) soundStartedAt = now;
            // A second press while the command is pending.
            if (clickTime > 0 && secondPressAt == 0 && now >= clickTime + 50) {
                in.Click(1);
                secondPressAt = now;
            }
            // After both handlers: two presses in one poll are no click.
            if (g_handled.size() == 2 && doubleAt == 0 && g_menu->CommandName.empty()) {
                in.Click(1);
                in.Click(1);
                doubleAt = now;
            } else if (doubleAt > 0 && now > doubleAt + 100) {
                in.Pointer(kRightX, kFieldY);
                in.Click(1);
            }
        },
        options);
    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(run.timedOut);
    ASSERT_TRUE(g_returned);
    EXPECT_EQ(g_result, 2);  // the right field's handler result ends the run, without Closed
    EXPECT_TRUE(g_menu->closedAt.empty());
    EXPECT_TRUE(Printed(run, "NO BACK MUSIC"));
    ASSERT_EQ(g_menu->openedAt.size(), 1u);

    EXPECT_TRUE(effectAtOnce);
    EXPECT_EQ(soundQueuedAt, clickTime + 100);
    EXPECT_GE(soundStartedAt, clickTime + 100);
    EXPECT_LT(soundStartedAt, clickTime + 100 + 16);
    ASSERT_EQ(g_handled.size(), 2u);
    EXPECT_GE(g_handled[0], clickTime + 300);
    EXPECT_LT(g_handled[0], clickTime + 300 + 16);
    // The press made while the command was pending is read by the first poll after it fired,
    // one frame later, and is a click of its own.
    EXPECT_GE(g_handled[1], g_handled[0] + 16 + 300);
    EXPECT_LT(g_handled[1], g_handled[0] + 16 + 300 + 16);
    // Update saw 0 while a command was pending, and the double press's hit count of 2.
    EXPECT_NE(std::find(g_menu->hits.begin(), g_menu->hits.end(), 2), g_menu->hits.end());
    EXPECT_EQ(std::count_if(g_menu->hits.begin(), g_menu->hits.end(), [](int32_t h) { return h == 1 || h == 3; }), 0);
}

TEST(MenuRun, OpensAfterItsDelayAndClosesWithOne)
{
    harness::TRunOptions options;
    options.body = [] { RunMenu(&CloseIn500, &ReturnTwo, 1000, true); };
    int32_t start = 0, clickTime = 0, shownAt = 0, playingAt = 0;
    float volumeAt2000 = -1.0f, volumeBeforeClose = -1.0f, volumeClosing = -1.0f;
    const harness::TRunResult run = harness::Run(
        [&](harness::TFrameInput& in) {
            if (in.Step() != "TEST MENU") return;
            const int32_t now = TGlobalTimer::_Time_;
            const int32_t f = in.FramesInStep();
            if (f == 1) {
                start = now;
                in.Pointer(kLeftX, kFieldY);
            }
            if (f > 1 && shownAt == 0 && g_menu->Fields->Fields[0]->Text->_Visible != 0) shownAt = now;
            if (f > 1 && playingAt == 0 && g_menu->BackgroundMusic->Channel->Playing()) playingAt = now;
            if (now >= start + 900 && now < start + 950) in.Key('A');  // flushed when the menu opens
            if (volumeAt2000 < 0 && now >= start + 2000 + 16) volumeAt2000 = g_menu->BackgroundMusic->Volume;
            if (f > 1 && clickTime == 0 && now >= start + 2500) {
                in.Click(1);
                clickTime = now;
                volumeBeforeClose = g_menu->BackgroundMusic->Volume;
            }
            if (!g_handled.empty() && volumeClosing < 0 && now >= g_handled[0] + 400)
                volumeClosing = g_menu->BackgroundMusic->Volume;
        },
        options);
    ASSERT_TRUE(g_returned);
    EXPECT_EQ(g_result, 1);
    EXPECT_FALSE(Printed(run, "NO BACK MUSIC"));
    // The first frame is the one with the start time; the menu opened with the run.
    ASSERT_EQ(g_menu->openedAt.size(), 1u);
    EXPECT_GE(g_menu->openedAt[0] - start, 1000 - 16);
    EXPECT_LT(g_menu->openedAt[0] - start, 1000 + 16);
    EXPECT_EQ(g_menu->keysAfterOpening, 0);
    EXPECT_EQ(shownAt, g_menu->openedAt[0]);
    EXPECT_EQ(playingAt, g_menu->openedAt[0]);
    EXPECT_NEAR(volumeAt2000, 0.3f, 0.01f);
    EXPECT_NEAR(volumeBeforeClose, 0.3f, 0.001f);
    // Close(500) fades the music over 1500 ms from the handler on: 400 ms in, 0.3 x (1 - 0.27).
    EXPECT_NEAR(volumeClosing, 0.3f * (1.0f - 400.0f / 1500.0f), 0.01f);
    ASSERT_EQ(g_handled.size(), 1u);
    ASSERT_EQ(g_menu->closedAt.size(), 1u);
    EXPECT_GE(g_menu->closedAt[0], g_handled[0] + 500);
    EXPECT_LT(g_menu->closedAt[0], g_handled[0] + 500 + 16);
    EXPECT_FALSE(platform::MouseShown());  // hidden as the run ends
}

TEST(MenuRun, QuitEndsTheProgramWhenTheClosingWouldHaveFallenDue)
{
    harness::TRunOptions options;
    options.body = [] {
        SoundLevel = 3;
        MusicLevel = 6;
        RunMenu(&CloseAndQuit, &ReturnTwo, 0, true);
    };
    const harness::TRunResult run = harness::Run(
        [](harness::TFrameInput& in) {
            if (in.Step() != "TEST MENU") return;
            if (in.FramesInStep() == 1) in.Pointer(kLeftX, kFieldY);
            if (in.FramesInStep() == 3) in.Click(1);
        },
        options);
    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(run.timedOut);
    EXPECT_FALSE(g_returned);
    ASSERT_EQ(g_handled.size(), 1u);
    ASSERT_EQ(g_menu->closedAt.size(), 1u);
    EXPECT_GE(g_menu->closedAt[0], g_handled[0] + 1300);
    EXPECT_LT(g_menu->closedAt[0], g_handled[0] + 1300 + 16);
    EXPECT_NE(run.settingsFile.find("SOUNDLEVEL = 4\r\nMUSICLEVEL = 7\r\n"), std::string::npos) << run.settingsFile;
    EXPECT_TRUE(Layer(6)->_EntityList.IsEmpty());
    EXPECT_FALSE(g_menu->BackgroundMusic->Channel->Playing());
}

TEST(MenuRun, QuitWithNothingPendingEndsTheProgramInTheNextFrame)
{
    harness::TRunOptions options;
    options.body = [] { RunMenu(&QuitAtOnce, &ReturnTwo, 0, false); };
    int32_t framesAfter = -1;
    const harness::TRunResult run = harness::Run(
        [&](harness::TFrameInput& in) {
            if (in.Step() != "TEST MENU") return;
            if (in.FramesInStep() == 1) in.Pointer(kLeftX, kFieldY);
            if (in.FramesInStep() == 3) in.Click(1);
            if (!g_handled.empty()) ++framesAfter;
        },
        options);
    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(g_returned);
    ASSERT_EQ(g_handled.size(), 1u);
    EXPECT_EQ(framesAfter, 0);  // the handler's frame was the last one flipped
    ASSERT_EQ(g_menu->closedAt.size(), 1u);
    EXPECT_EQ(g_menu->closedAt[0], g_handled[0] + 16);
}

TEST(MenuRun, PointerShowsWhileSuspendedInAWindowAndTerminateSavesTheSettings)
{
    harness::TRunOptions options;
    options.settings = "SCREENMODE = WINDOWED\r\n";
    options.body = [] {
        SoundLevel = 2;
        RunMenu(&Record, &ReturnTwo, 0, false);
    };
    std::vector<bool> shown;
    const harness::TRunResult run = harness::Run(
        [&](harness::TFrameInput& in) {
            if (in.Step() != "TEST MENU") return;
            const int32_t f = in.FramesInStep();
            if (f >= 2) shown.push_back(platform::MouseShown());
            if (f == 3) in.Suspend(true);
            if (f == 5) in.Suspend(false);
            if (f == 7) in.Terminate();
        },
        options);
    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(run.timedOut);
    EXPECT_FALSE(g_returned);
    // Seen after frames 1 to 6: suspended during frames 3 and 4.
    EXPECT_EQ(shown, (std::vector<bool>{false, false, true, true, false, false}));
    EXPECT_NE(run.settingsFile.find("SOUNDLEVEL = 3\r\n"), std::string::npos) << run.settingsFile;
}

}  // namespace
