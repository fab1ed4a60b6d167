// The harness: plays the real program in the test's own process, headless and faster than real
// time, and hands back what it printed, the steps it went through and the state it left.
//
// - A virtual millisecond clock moves on by a fixed step at every flip (and by the asked time
//   at every Delay); the flip's 60 Hz wait is off. Sound is mixed by the harness, frame by frame.
// - The input is scripted: before every frame the script is called and feeds the pointer,
//   buttons, keys, typed characters, suspension and the terminate request. SDL's own events are
//   not taken.
// - The launcher window comes first: its timers tick on the virtual clock, and the script is
//   called at every launcher wait that finds nothing to do (Step() is "LAUNCHER", Frame() 0).
//   Pointer, buttons, Terminate and CloseWindow then reach the launcher's window as the system's
//   events. Unless options.clickStart is false, the harness clicks START GAME itself once the main
//   page shows and the script fed nothing.
// - Likewise, unless options.startGames is false, the harness clicks the title screen's START as
//   soon as it takes clicks, in a frame in which the script fed no input (about 3300 ms after the
//   title screen begins, the game begins).
// - The score server is a fake that records every call (harness::TFakeScoreServer), unless
//   options.scoreHost names a real one (the test score peer) for the game's own HTTPS client.
// - The settings live in a temporary folder (XDG_CONFIG_HOME); GLIMO_SCORE_SECRET is set to
//   options.secret, so a test can look for it in the output.
// - The story intro is cut short unless options.skipIntro is off: its first run still shows the
//   logo slide (about 540 frames at 16 ms), later runs end about 70 frames after they begin.
// - The seeds of both random generators come from the virtual clock at start-up, so the same
//   options and script replay the same run.
//
// Writing a scenario (one test = one run: the program starts once per process):
//
//     TEST(Harness, PlaysAGame)
//     {
//         harness::TRunOptions options;
//         options.settings = "SCREENMODE = WINDOWED\r\n";     // optional glimo!.ini
//         options.server.list = {{"ANNA", "1200"}};          // what the fake server answers
//         const harness::TRunResult run = harness::Run([](harness::TFrameInput& in) {
//             if (in.Step() != "GAME") return;               // wait for the game
//             if (in.FramesInStep() == 1) in.Pointer(512, 384);
//             if (in.FramesInStep() == 30) in.Terminate();   // the game's own terminate path
//         }, options);
//         EXPECT_EQ(run.status, 0);
//         EXPECT_FALSE(run.timedOut);
//         // run.steps, run.trace, run.printed, run.server.calls, run.settingsFile, and every
//         // program global (GAMEMODEX, Player1, ScoreTable ...) can be checked now.
//     }
//
// The script may read any game state to aim (Player1, the enemy list ...). The trace has one
// line per step reached and per change of the game's state step; add a column for a new piece of
// state to kTraceFields in harness.cpp.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/frontend/highscore/score_client.h"
#include "support/golden_trace.h"

namespace harness {

// A score server that answers from its fields and records every request.
class TFakeScoreServer : public TScoreServer {
public:
    int32_t online = 0;         // the handshake's answer
    THighScoreList list;        // the table it sends
    int32_t accepts = 1;        // the answer to a score or a name
    std::vector<std::string> calls;  // "HandShake", "GetHighScore", "SaveScore 1200 7", "SaveName ANNA 1"

    int32_t HandShake() override;
    THighScoreList GetHighScore() override;
    int32_t SaveScore(int32_t score, int32_t level) override;
    int32_t SaveName(const std::string& name, int32_t validate) override;
};

// One frame's input, given to the script before the frame runs, and what the script may read.
class TFrameInput {
public:
    int32_t Frame() const;           // flips so far (1 is the wait screen's)
    int32_t Time() const;            // virtual ms since the run began
    const std::string& Step() const; // the last step the program reached
    int32_t FramesInStep() const;    // flips since that step began

    void Pointer(int32_t x, int32_t y);
    void Hold(int32_t button);       // 1 left, 2 right, 3 middle; stays down until Release
    void Release(int32_t button);
    void Click(int32_t button);      // pressed and let go before the frame
    void Key(int32_t key);           // hit once (platform::KEY_ESCAPE, 'M' ...)
    void Type(std::string_view characters);  // Latin-1; 8 is Backspace, 13 Return
    void Suspend(bool suspended);
    void Terminate();                // the application is told to terminate
    void CloseWindow();              // the launcher's close box

    // The launcher's page on show: "LOADING" while it loads, then "MAINMENU", "ABOUTMENU",
    // "HISCOREMENU" or "OPTIONSMENU"; empty without a launcher window.
    std::string LauncherPage() const;
};

using TScript = std::function<void(TFrameInput&)>;

struct TRunOptions {
    int32_t frameMs = 16;       // virtual time per flip
    int32_t startMs = 1000000;  // the virtual clock at the start (it never reads 0)
    int32_t maxFrames = 2000;   // a run still going then is told to terminate (timedOut)
    int32_t maxLauncherWaits = 20000;  // the same for the launcher's idle waits
    bool clickStart = true;     // the harness clicks the launcher's START GAME
    bool startGames = true;     // the harness clicks the title screen's START
    std::string settings;       // the settings file before the run; empty: a fresh install
    std::string secret = "Hx7SecretQ2";
    TFakeScoreServer server;
    // Non-empty: the game's HTTPS client talks to this host in place of the fake, trusting the CA
    // certificate in caFolder (a folder ending in "/", as testing_support::TScorePeer gives them).
    std::string scoreHost;
    std::string caFolder;
    // Cuts the story intro short as soon as it may be cut (a typed character before every frame
    // of its steps), so scenarios about later screens reach them quickly. Off: the intro plays
    // under the script alone.
    bool skipIntro = true;
    // Off: frames are built but not drawn or shown (faster; pixels cannot be read back).
    bool present = true;
    // Keeps a digest of every frame's state (TRunResult::digests).
    bool digests = false;
    // Non-empty: records the golden trace of the scenario so named (TRunResult::golden), to be
    // checked with EXPECT_TRUE(harness::MatchesGolden(run.golden)).
    std::string golden;
    // Run after the real start-up in place of the main cycle (a screen tried on its own); the
    // program ends with status 0 when it returns. Empty: the main cycle.
    std::function<void()> body;
};

struct TRunResult {
    int32_t status = -1;
    int32_t frames = 0;
    bool timedOut = false;
    std::vector<std::string> printed;  // standard output, a line each
    std::vector<std::string> steps;    // the program's steps in order
    std::vector<int32_t> stepTimes;    // the time base's reading (TGlobalTimer::_Time_) at each step
    std::vector<std::string> trace;    // "frame=N step=NAME" and the state columns
    // With options.digests, one a flip: the engine time, the state columns and the places (and
    // turns) of the hero, its ring, the enemies and the shots, hashed.
    std::vector<uint64_t> digests;
    TFakeScoreServer server;           // with its recorded calls
    std::string settingsFile;          // the settings file after the run
    TGoldenRun golden;                 // with options.golden
};

// A line of the script's own in the golden trace of the run under way, at the present time (what
// a scenario adds to the game, such as a cheat it registers); nothing without options.golden.
void Note(std::string_view what);

// Runs the real program (RunGlimo) under the script. Once per process.
TRunResult Run(const TScript& script, TRunOptions options = {});

}  // namespace harness
