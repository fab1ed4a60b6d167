// The main cycle under the harness: games started from the main menu, the high-score refresh
// after a normal end, the settings written on the terminate path, and a replay that matches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/input.h"
#include "game/base/globals.h"
#include "game/base/rand.h"
#include "game/frontend/highscore/score_table.h"
#include "harness/game_script.h"
#include "support/child_run.h"
#include "support/harness.h"

namespace {

TEST(MainCycle, AGameEndedNormallyRefreshesTheTableAndTheMenusStartTheNext)
{
    harness::TRunOptions options;
    options.server.online = 1;
    options.server.list = {{"ANNA", "1200"}, {"BEN", "900x"}, {"CARL", "15000"}};
    options.maxFrames = 4000;  // the game over alone holds the screen for 9.5 s
    int32_t games = 0;
    bool named = false;
    const harness::TRunResult run = harness::Run(
        [&](harness::TFrameInput& in) {
            // Three rows leave room for any score: the name entry comes up.
            game_script::EnterNameOnce(in, "anna", named);
            if (in.Step() != "GAME" || in.FramesInStep() != 2) return;
            if (++games == 1) game_script::KillHero(500);  // the first game ends normally
            else in.Terminate();
        },
        options);
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(games, 2);
    const std::vector<std::string> tail(run.steps.end() - 8, run.steps.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"MAIN MENU", "HANDSHAKE", "GAME", "GAME END", "MENUS", "MAIN MENU", "HANDSHAKE", "GAME"}));
    EXPECT_EQ(run.server.calls,
              (std::vector<std::string>{"GetHighScore", "HandShake", "SaveName anna 1", "GetHighScore", "HandShake"}));
    EXPECT_EQ(ONLINE2, 1);
    ASSERT_EQ(ScoreTable->List.size(), 3u);
    EXPECT_EQ(ScoreTable->List[0]->Name(), "CARL");
    EXPECT_EQ(ScoreTable->List[1]->Name(), "ANNA");
    EXPECT_EQ(ScoreTable->List[2]->Score(), 900);
}

TEST(MainCycle, TerminatingAGameWritesTheSettingsFirst)
{
    const harness::TRunResult run = harness::Run([](harness::TFrameInput& in) {
        if (in.Step() != "GAME") return;
        if (in.FramesInStep() == 1) {
            SoundLevel = 2;  // as a volume bar would
            FavoriteUsername = "anna";
        }
        if (in.FramesInStep() == 2) in.Terminate();
    });
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.settingsFile, "USERNAME   = ANNA\r\nSOUNDLEVEL = 3\r\nMUSICLEVEL = 10\r\nSCREENMODE = FULLSCREEN\r\n");
}

TEST(MainCycle, AScriptThatNeverEndsIsCutOffAtTheFrameLimit)
{
    harness::TRunOptions options;
    options.maxFrames = 40;
    const harness::TRunResult run = harness::Run([](harness::TFrameInput&) {}, options);
    EXPECT_TRUE(run.timedOut);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.frames, 40);  // the request is seen right after the limit's flip
}

// One run's printed lines, steps and trace, plus draws of the game's generator afterwards.
std::string RecordedRun()
{
    harness::TRunOptions options;
    options.server.online = 1;
    const harness::TRunResult run = harness::Run(
        [](harness::TFrameInput& in) {
            if (in.Step() != "GAME") return;
            in.Pointer(100 + in.FramesInStep(), 200);
            if (in.FramesInStep() == 4) in.Click(1);
            if (in.FramesInStep() == 6) in.Key(platform::KEY_ESCAPE);
            if (in.FramesInStep() == 5 && in.Time() > 200) in.Terminate();
        },
        options);
    std::string record = "status=" + std::to_string(run.status) + "\n";
    for (const std::string& line : run.printed) record += "printed " + line + "\n";
    for (const std::string& line : run.trace) record += "trace " + line + "\n";
    for (int i = 0; i < 5; ++i) record += "rand " + std::to_string(Rand(1, 1000000)) + "\n";
    return record;
}

TEST(MainCycle, TheSameScriptReplaysTheSameRun)
{
    const std::string first = testing_support::RecordInChild(RecordedRun);
    const std::string second = testing_support::RecordInChild(RecordedRun);
    EXPECT_NE(first.find("trace frame=1 step=GAME"), std::string::npos) << first;
    EXPECT_NE(first.find("printed DECRYPT ALL FILES"), std::string::npos);
    EXPECT_EQ(first, second);
}

}  // namespace
