// A game under the harness walks its state steps with the waits its sequences return: each step
// runs in the first frame strictly later than its time, so with 50 ms frames every wait shows as
// its length plus one frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/base/globals.h"
#include "game/play/enemy.h"
#include "game/play/game_world.h"
#include "game/play/player.h"
#include "game/play/player_score.h"
#include "game/play/world_data.h"
#include "support/harness.h"
#include "harness/game_script.h"

namespace {

constexpr int32_t FRAME = 50;

// Frames from one step to the next for a wait of ms: the step due at exactly its time waits a frame.
int32_t FramesFor(int32_t ms) { return ms / FRAME + 1; }

// Worlds 1 and 2 with the lengths their sequences have in the shipped game: every intro 2000 ms,
// the closing of levels 1 to 4 2000 ms, a world's closing 3750 ms; the game over 9500 ms.
void UseSequenceLengths()
{
    for (int32_t w = 1; w <= 2; ++w) {
        const WorldRef world = TGameWorld::World(w);
        for (int32_t n = 1; n <= 6; ++n) world->Level(n)->LevelStart = [](int32_t) { return 2000; };
        for (int32_t n = 1; n <= 4; ++n) world->Level(n)->LevelEnd = [] { return 2000; };
        world->WorldEnd = [] { return 3750; };
    }
    TGameWorld::GameOver = [] { return 9500; };
}

TEST(GameSteps, AGameWalksTheStepTableWithTheWaitsOfItsSequences)
{
    harness::TRunOptions options;
    options.frameMs = FRAME;
    options.maxFrames = 4000;
    options.server.online = 1;
    // A full table of better scores: the game's end asks for no name.
    options.server.list.assign(10, {"ANNA", "5000"});
    int32_t games = 0;
    const harness::TRunResult run = harness::Run(
        [&](harness::TFrameInput& in) {
            if (in.Step() != "GAME") return;
            if (in.FramesInStep() == 1 && ++games == 1) UseSequenceLengths();
            if (games == 2) return in.Terminate();
            if (!GAMEMODEX.empty()) return;
            // In play: world 1's levels are won at once; world 2's first level costs the last life.
            if (TGameWorld::WorldCount == 1) TEnemy::RemoveAll();
            else {
                Player1->Score->AddScore(1200);
                game_script::KillHero(500);
            }
        },
        options);
    ASSERT_FALSE(run.timedOut);
    ASSERT_EQ(games, 2);
    // Lost in world 2, level 1: the level counts five per world before it.
    EXPECT_EQ(std::count(run.server.calls.begin(), run.server.calls.end(), "SaveScore 1200 6"), 1);

    const std::vector<game_script::TModeChange> changes = game_script::ModeChanges(run.trace);
    std::vector<std::string> modes;
    std::vector<int32_t> gaps;
    for (size_t i = 1; i < changes.size(); ++i) {
        modes.push_back(changes[i].mode);
        gaps.push_back(changes[i].frame - changes[i - 1].frame);
    }
    // From START WORLD's first run to the death in world 2, the game's end and the next game's
    // first frame; the title screen comes between the two games.
    const int32_t startWorld = FramesFor(2500), startLevel = FramesFor(2500), closing = FramesFor(3000),
                  noClosing = FramesFor(1000), worldEnd = FramesFor(3650), saving = FramesFor(9800),
                  quitting = FramesFor(1500);
    std::vector<std::string> expectedModes = {"START LEVEL"};
    std::vector<int32_t> expectedGaps = {1};
    for (int32_t level = 1; level <= 6; ++level) {
        expectedModes.insert(expectedModes.end(), {"START GAME", "", "START LEVEL"});
        // The bonus round's play lasts as long as its clock; it is not measured here.
        expectedGaps.insert(expectedGaps.end(), {level == 1 ? startWorld : level <= 5 ? closing : noClosing,
                                                 startLevel, level == 6 ? -1 : 1});
    }
    expectedModes.insert(expectedModes.end(), {"END WORLD", "START WORLD", "START LEVEL", "START GAME", "",
                                               "SAVE SCORE AND NAME", "QUIT GAME", "START LEVEL"});
    expectedGaps.insert(expectedGaps.end(), {noClosing, 1, worldEnd, startWorld, startLevel, 1, saving, -1});
    ASSERT_EQ(modes, expectedModes);
    for (size_t i = 0; i < gaps.size(); ++i)
        if (expectedGaps[i] >= 0) {
            EXPECT_EQ(gaps[i], expectedGaps[i]) << "before " << modes[i] << " (change " << i << ")";
        }
    // The game ends in the update of the frame the quit step is due, which is not drawn.
    const int32_t quitSet = changes[changes.size() - 2].frame;
    const auto end = std::find_if(run.trace.begin(), run.trace.end(),
                                  [](const std::string& line) { return line.find(" step=GAME END ") != std::string::npos; });
    ASSERT_NE(end, run.trace.end());
    EXPECT_EQ(std::stoi(end->substr(6)) - quitSet, quitting - 1);
}

}  // namespace
