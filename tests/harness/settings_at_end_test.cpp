// What the player set reaches the settings file however the program is ended: levels set on the
// title screen's options and then the window closed, or a termination signal sent (SIGTERM,
// SIGINT, SIGHUP), on each screen of the cycle, the intro the title falls back to and the name
// entry included, and during a score request that the server or the lookup of its name never
// answers; and a screen mode chosen on the launcher, whose end keeps the stored name and levels as
// they were. Each ends at once: the script is not called again.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/input.h"
#include "frontend/menu_script.h"
#include "game/base/globals.h"
#include "game/frontend/highscore/score_transport.h"
#include "game/frontend/menus/main_menu.h"
#include "game/frontend/menus/option_menu.h"
#include "game/frontend/menus/pause_menu.h"
#include "game/play/game_world.h"
#include "game/play/player.h"
#include "game/play/player_score.h"
#include "harness/game_script.h"
#include "support/harness.h"
#include "support/score_peer.h"

namespace {

using testing_support::ClickField;
using testing_support::TitleOpen;
using testing_support::TScenario;

enum class TWhere { INTRO, OPTIONS, TITLE, GAME, PAUSE, NAME_ENTRY };

struct TCloseCase {
    const char* name;
    TWhere where;
    int signal = 0;  // 0: the window is closed (the terminate request); else this signal is sent
};

// The program's end as the case says: the window closed, or the signal sent to the process.
void EndTheProgram(harness::TFrameInput& in, int signal)
{
    if (signal == 0) in.Terminate();
    else kill(getpid(), signal);
}

class SettingsAtEnd : public ::testing::TestWithParam<TCloseCase> {};

// Sound level 3 and music level 0 on the options' bars, then back on the title screen unless the
// window is to close on the options.
TScenario SetLevels(TWhere where)
{
    TScenario scenario;
    scenario.Then([](harness::TFrameInput& in) { return ClickField(in, *GlimoMenu, "OPTIONS"); })
        .Then([](harness::TFrameInput&) { return GlimoMenu->SubMenu && GlimoMenu->SubMenu->Fields->Fields[1]->Text->_Visible != 0; })
        .Do([](harness::TFrameInput& in) {
            in.Pointer(600, 283);
            in.Hold(1);
        })
        .Do([](harness::TFrameInput& in) { in.Pointer(540, 344); })
        .Do([](harness::TFrameInput& in) { in.Release(1); });
    if (where == TWhere::OPTIONS) return scenario;
    scenario.Then([](harness::TFrameInput& in) { return ClickField(in, *GlimoMenu->SubMenu, "DONE"); })
        .Then([](harness::TFrameInput&) { return GlimoMenu->Fields->Fields[0]->Text->_Visible != 0; });
    if (where == TWhere::GAME || where == TWhere::PAUSE || where == TWhere::NAME_ENTRY)
        scenario.Then([](harness::TFrameInput& in) { return ClickField(in, *GlimoMenu, "START"); });
    return scenario;
}

// Once the levels are set: true in the frame the window is to close.
bool TimeToClose(TWhere where, harness::TFrameInput& in)
{
    switch (where) {
    case TWhere::INTRO: return in.Step().starts_with("INTRO");  // after 30 s idle on the title
    case TWhere::OPTIONS:
    case TWhere::TITLE: return true;
    case TWhere::GAME: return in.Step() == "GAME" && in.FramesInStep() == 20;
    case TWhere::PAUSE:
        if (in.Step() != "GAME") return false;
        // Esc until the pause menu is up (not while the game's opening fade runs), then once it is open.
        if (TGameWorld::PauseTimer == 0) {
            if (in.FramesInStep() % 20 == 0) in.Key(platform::KEY_ESCAPE);
            return false;
        }
        return InGame->CommandName.empty();
    case TWhere::NAME_ENTRY:
        // A score for the table and the hero's last life lost: the name entry follows.
        if (game_script::InPlay(in) && Player1->Score->Value() == 0) {
            Player1->Score->AddScore(10000);
            game_script::KillHero(500);
        }
        return game_script::NameEntryOpen();
    }
    return false;
}

constexpr const char* kLevelsSet = "USERNAME   = GLIMO\r\nSOUNDLEVEL = 4\r\nMUSICLEVEL = 1\r\nSCREENMODE = FULLSCREEN\r\n";

TEST_P(SettingsAtEnd, LevelsSetOnTheOptionsAreSavedWhereverTheProgramEnds)
{
    const TWhere where = GetParam().where;
    harness::TRunOptions options;
    options.startGames = false;
    options.present = false;
    options.frameMs = 50;
    options.server.online = where == TWhere::NAME_ENTRY ? 1 : 0;  // a table to enter the name for
    TScenario scenario = SetLevels(where);
    bool closed = false;
    int32_t callsAfter = 0;
    const harness::TRunResult run = harness::Run(
        [&](harness::TFrameInput& in) {
            if (closed) {
                ++callsAfter;
            } else if (!scenario.Done()) {
                if (TitleOpen(in)) scenario(in);
            } else if (TimeToClose(where, in)) {
                closed = true;
                EndTheProgram(in, GetParam().signal);
            }
        },
        options);
    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(run.timedOut);
    ASSERT_TRUE(scenario.Done()) << "stopped at action " << scenario.Reached();
    EXPECT_TRUE(closed);
    EXPECT_EQ(callsAfter, 0);
    EXPECT_EQ(TGameWorld::PauseTimer != 0, where == TWhere::PAUSE);
    EXPECT_EQ(run.settingsFile, kLevelsSet);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, SettingsAtEnd,
    ::testing::Values(TCloseCase{"IntroAfterTheTitleFellBack", TWhere::INTRO}, TCloseCase{"Options", TWhere::OPTIONS},
                      TCloseCase{"Title", TWhere::TITLE}, TCloseCase{"Game", TWhere::GAME},
                      TCloseCase{"PauseMenu", TWhere::PAUSE}, TCloseCase{"NameEntry", TWhere::NAME_ENTRY},
                      TCloseCase{"SigintInTheIntroAfterTheTitleFellBack", TWhere::INTRO, SIGINT},
                      TCloseCase{"SighupOnTheOptions", TWhere::OPTIONS, SIGHUP},
                      TCloseCase{"SigtermOnTheTitle", TWhere::TITLE, SIGTERM},
                      TCloseCase{"SighupInTheGame", TWhere::GAME, SIGHUP},
                      TCloseCase{"SigintOnThePauseMenu", TWhere::PAUSE, SIGINT},
                      TCloseCase{"SigtermOnTheNameEntry", TWhere::NAME_ENTRY, SIGTERM}),
    [](const ::testing::TestParamInfo<TCloseCase>& info) { return std::string(info.param.name); });

// Once the levels are set and START clicked, lookups of the score server's name never answer.
std::atomic<bool> g_lookupsHang = false;
std::atomic<int32_t> g_lookupsHung = 0;

std::string LookUpUntilStart(const std::string&)
{
    if (!g_lookupsHang) return "127.0.0.1";
    ++g_lookupsHung;
    std::this_thread::sleep_for(std::chrono::seconds(60));
    return "";
}

// A START whose handshake gets no answer, from the server or from the lookup of its name: a signal
// abandons the request at once (not after the request's 10 s, nor the lookup's own 60 s), and the
// game it was to begin ends in its first frame.
class SignalDuringAScoreRequest : public ::testing::TestWithParam<bool> {};  // true: the lookup hangs

TEST_P(SignalDuringAScoreRequest, AbandonsItAndTheLevelsAreSaved)
{
    using Clock = std::chrono::steady_clock;
    const bool lookupHangs = GetParam();
    harness::TRunOptions options;
    options.startGames = false;
    options.present = false;
    options.frameMs = 50;
    testing_support::TScorePeer peer({testing_support::Reply().Silently().For("handshake")},
                                     testing_support::TPeerServer{std::string(40, 'k'), "4711", options.secret, {}});
    SetHostLookup(&LookUpUntilStart);
    options.scoreHost = peer.NamedHost();
    options.caFolder = peer.CaFolder();
    auto handShakeWaits = [&] {
        if (lookupHangs) return g_lookupsHung > 0;
        const auto bodies = peer.Bodies();
        return std::any_of(bodies.begin(), bodies.end(), [](const std::string& b) { return b.starts_with("function=handshake"); });
    };
    std::atomic<bool> ended = false;
    Clock::time_point sent{};
    std::thread signaller([&] {
        while (!ended) {
            if (handShakeWaits()) {
                sent = Clock::now();
                kill(getpid(), SIGHUP);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    TScenario scenario = SetLevels(TWhere::GAME);  // its last action clicks START
    const harness::TRunResult run = harness::Run(
        [&](harness::TFrameInput& in) {
            if (!scenario.Done() && TitleOpen(in)) scenario(in);
            g_lookupsHang = lookupHangs && scenario.Done();
        },
        options);
    const Clock::time_point end = Clock::now();
    ended = true;
    signaller.join();
    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(run.timedOut);
    ASSERT_NE(sent, Clock::time_point{}) << "the handshake never began to wait";
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(end - sent).count();
    EXPECT_LT(took, 5000) << "the program ended " << took << " ms after the signal";
    EXPECT_EQ(run.steps.back(), "GAME");
    EXPECT_EQ(run.settingsFile, kLevelsSet);
}

INSTANTIATE_TEST_SUITE_P(Waits, SignalDuringAScoreRequest, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
    return info.param ? std::string("ForTheLookup") : std::string("ForTheServer");
});

// A screen mode toggled on the launcher's options page is saved when the launcher ends there, by
// its close box or by signals (systemd's SIGTERM and SIGHUP together at a logout or shutdown are
// one request), and the stored name and levels are kept.
struct TLauncherEnd {
    const char* name;
    std::vector<int> signals;  // none: the close box
};

class LauncherScreenMode : public ::testing::TestWithParam<TLauncherEnd> {};

TEST_P(LauncherScreenMode, IsSavedAtTheLaunchersEndAndTheStoredValuesKept)
{
    const std::vector<int>& signals = GetParam().signals;
    harness::TRunOptions options;
    options.clickStart = false;
    options.settings = "USERNAME = ANNA\r\nSOUNDLEVEL = 4\r\n";
    int32_t clicks = 0, callsAfter = 0;
    const harness::TRunResult run = harness::Run(
        [&](harness::TFrameInput& in) {
            const std::string page = in.LauncherPage();
            // OPTIONS, the toggle, then the end.
            if (clicks == 3) ++callsAfter;
            else if (page == "MAINMENU" && clicks == 0) in.Pointer(160, 196);
            else if (page == "OPTIONSMENU" && clicks == 1) in.Pointer(215, 172);
            else if (page == "OPTIONSMENU" && clicks == 2) {
                ++clicks;
                if (signals.empty()) in.CloseWindow();
                for (const int signal : signals) kill(getpid(), signal);
                return;
            } else return;
            in.Click(1);
            ++clicks;
        },
        options);
    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(callsAfter, 0);
    EXPECT_EQ(run.steps.back(), "LAUNCHER");
    EXPECT_EQ(run.settingsFile, "USERNAME   = ANNA\r\nSOUNDLEVEL = 4\r\nMUSICLEVEL = 10\r\nSCREENMODE = WINDOWED\r\n");
}

INSTANTIATE_TEST_SUITE_P(Ends, LauncherScreenMode,
                         ::testing::Values(TLauncherEnd{"CloseBox", {}}, TLauncherEnd{"SIGINT", {SIGINT}},
                                           TLauncherEnd{"SigtermAndSighupTogether", {SIGTERM, SIGHUP}}),
                         [](const ::testing::TestParamInfo<TLauncherEnd>& info) { return std::string(info.param.name); });

}  // namespace
