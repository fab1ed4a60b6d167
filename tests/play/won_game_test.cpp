// A won game and the villain's world: its sounds stay loaded through the game-finished sequence
// (whose voice it plays) and are freed with the game's tear-down.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/base/globals.h"
#include "game/play/flow/end_sequences.h"
#include "game/play/flow/world_assets.h"
#include "game/play/game_world.h"
#include "game/play/weapons/weapon_kinds.h"
#include "game/play/world_data.h"
#include "play/game_state_fixture.h"
#include "support/test_sounds.h"

namespace {

class WonGame : public testing_support::GameStateTest {
protected:
    void SetUp() override
    {
        GameStateTest::SetUp();
        CreateWeaponTemplates();  // the hero starts with the default gun
    }
};

using testing_support::TestSounds;

// Stands in for world 6's media hook with test sounds: the real files are the harness's to load.
int32_t LoadVillainWorldSounds()
{
    GameOverVoice = TestSounds::TestSound();
    GameFinishedVoice = TestSounds::TestSound();
    KrallShootSound = TestSounds::TestSound();
    return 0;
}

TEST_F(WonGame, TheVillainsWorldIsFreedOnlyAfterTheGameFinishedSequence)
{
    const WorldRef villain = AddWorld(1);
    villain->Initialize = &LoadVillainWorldSounds;
    villain->Clear = &ClearWorld6;
    TGameWorld::GameFinished = &GameFinished;
    TGameWorld::StartGame();
    ASSERT_GT(FramesUntil("START GAME"), 0);
    ASSERT_TRUE(GameFinishedVoice);
    // The fight is won when no enemy is left: the world's end, then the game-finished step.
    ASSERT_GT(FramesUntil("SAVE SCORE AND NAME"), 0);
    ASSERT_TRUE(GameFinishedVoice);
    EXPECT_EQ(TestSounds::Plays(GameFinishedVoice), 1);  // played 300 ms in
    EXPECT_TRUE(KrallShootSound);
    ASSERT_GT(FramesUntil("QUIT GAME", 2000), 0);
    while (Frame() == 0) {}
    EXPECT_FALSE(GameFinishedVoice);
    EXPECT_FALSE(GameOverVoice);
    EXPECT_FALSE(KrallShootSound);
}

}  // namespace
