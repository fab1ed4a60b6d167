// The worlds' own media: what each world's start loads into its records and the world-bound
// sounds, what its clear frees, and the audio and sheet lists back to their size after a world.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/audio.h"
#include "engine/assets/loader.h"
#include "engine/graphics/image_sheet.h"
#include "game/base/globals.h"
#include "game/play/flow/world_assets.h"
#include "game/play/game_world.h"
#include "game/play/world_data.h"
#include "play/flow_fixture.h"
#include "support/asset_files.h"

namespace {

using testing_support::TempDir;

// Every name is written with the same tone bytes, so the files differ only by path and the tests
// tell the loaded sounds apart by which file they came from.
const char* const SOUND_FILES[] = {
    "world_01.ogg", "world_02.ogg", "world_03.ogg", "world_04.ogg", "world_05.ogg",
    "well_done_moveonefloorup.ogg", "keep_your_spirits_up.ogg", "your_brainpower.ogg", "another_triumph.ogg",
    "kralliscoming.ogg", "world_song_01.ogg", "world_song_02.ogg", "world_song_03.ogg", "world_song_04.ogg",
    "world_song_05.ogg", "level_01.ogg", "level_02.ogg", "level_03.ogg", "level_04.ogg", "level_05.ogg",
    "finished_level.ogg", "finished_world.ogg", "bonusround.ogg", "gameover.ogg", "bonus_round.ogg",
    "game_over.ogg", "endboss.ogg", "evilkrall_laugh.ogg", "awesome_overcome.ogg", "evilkrall_shoot.ogg",
    "evilkrall_hit.ogg", "evilkrall_die.ogg", "holeopen.ogg", "holeclose.ogg", "eviltoxic.ogg",
};

class WorldAssets : public testing_support::FlowTest {
protected:
    TempDir dir;
    // Slot 0 stays null so that worlds[n] is world n, in step with the 1-based hook names and with
    // TGameWorld::WorldIndex, which also starts with a null entry.
    std::vector<WorldRef> worlds{nullptr};

    void SetUp() override
    {
        FlowTest::SetUp();
        PATH = dir.Path() + "/";
        const auto tone = testing_support::ReadAll(testing_support::TestData("tone.ogg"));
        // All the sounds and backgrounds are queued under "GAME" and loaded by the one LoadAll
        // call below, before any world starts.
        for (const char* name : SOUND_FILES)
            TLoader::ToLoad("GAME", dir.Write(std::string("media/game/audio/") + name, tone));
        const auto picture = testing_support::MakePng(8, 8, PNG_FORMAT_RGBA);
        for (int32_t n = 1; n <= 6; ++n) {
            const std::string name = "media/game/image/background_world_" + std::to_string(n) + ".png";
            TLoader::ToLoad("GAME", dir.Write(name, picture));
        }
        TLoader::LoadAll("GAME", 0);
        // Worlds 1 to 5 get six levels and world 6 only one; the sixth level of the first five is
        // what shows that a level past 5 gets a voice but no finish sound.
        for (int32_t n = 1; n <= 6; ++n) {
            WorldRef world = TWorldData::New();
            for (int32_t k = 1; k <= (n < 6 ? 6 : 1); ++k) world->AddLevel(TLevelData::New());
            worlds.push_back(world);
        }
        const TWorldHook initialize[] = {&InitializeWorld1, &InitializeWorld2, &InitializeWorld3,
                                         &InitializeWorld4, &InitializeWorld5, &InitializeWorld6};
        // World n gets InitializeWorldn; worlds 1 to 5 share ClearWorld, while world 6 has its own
        // ClearWorld6.
        for (int32_t n = 1; n <= 6; ++n) {
            worlds[n]->Initialize = initialize[n - 1];
            worlds[n]->Clear = n < 6 ? &ClearWorld : &ClearWorld6;
        }
    }
    void TearDown() override
    {
        // The sounds a test may leave loaded are reset, and WorldIndex goes back to its lone null
        // slot, so the next test does not see this test's worlds.
        for (AudioRef* sound : VillainSounds()) *sound = nullptr;
        BonusMusic = nullptr;
        TGameWorld::GameOverMusic = nullptr;
        TGameWorld::WorldIndex = {nullptr};
        FlowTest::TearDown();
    }
    static std::vector<AudioRef*> VillainSounds()
    {
        // The order matters: the volumes in the world-6 test are matched to these entries by
        // index.
        return {&GameOverVoice, &GameFinishedVoice, &KrallShootSound, &KrallHitSound,
                &KrallDieSound, &TXOpenSound,       &TXCloseSound,    &TXBubbleSound};
    }
    static std::string AudioUrl(const char* file) { return PATH + "media\\game\\audio\\" + file; }
};

TEST_F(WorldAssets, AWorldOfOneToFiveLoadsItsOwnFilesAndTheSharedOnes)
{
    const char* voices[] = {"world_01.ogg", "world_02.ogg", "world_03.ogg", "world_04.ogg", "world_05.ogg"};
    for (int32_t n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        const WorldRef& world = worlds[n];
        world->InitializeWorld();
        ASSERT_TRUE(world->WorldVoice && world->WorldMotivationVoice && world->WorldMusic && world->WorldBackground);
        // The world's voice must be the sound that the world's own numbered file gives, e.g.
        // world_03.ogg for world 3.
        EXPECT_EQ(world->WorldVoice->Sound, LoadAudio(AudioUrl(voices[n - 1]), 1.0f)->Sound);
        EXPECT_EQ(world->WorldMusic->Flags, 1);
        EXPECT_FLOAT_EQ(world->WorldMusic->InitialVolume, 0.1f);
        for (int32_t k = 1; k <= 5; ++k) {
            ASSERT_TRUE(world->Level(k)->LevelVoice && world->Level(k)->LevelFinishSound);
            EXPECT_FLOAT_EQ(world->Level(k)->LevelFinishSound->InitialVolume, 0.15f);
        }
        // Levels 1 to 4 share one finish sound, level 5 ends the world with its own.
        EXPECT_EQ(world->Level(1)->LevelFinishSound->Sound, world->Level(4)->LevelFinishSound->Sound);
        EXPECT_NE(world->Level(4)->LevelFinishSound->Sound, world->Level(5)->LevelFinishSound->Sound);
        EXPECT_EQ(world->Level(5)->LevelFinishSound->Sound, LoadAudio(AudioUrl("finished_world.ogg"), 1.0f)->Sound);
        EXPECT_TRUE(world->Level(6)->LevelVoice);
        EXPECT_FALSE(world->Level(6)->LevelFinishSound);
        // Worlds 1 to 5 also load the bonus music, the game-over voice and the game-over music.
        ASSERT_TRUE(BonusMusic && GameOverVoice && TGameWorld::GameOverMusic);
        EXPECT_EQ(BonusMusic->Flags, 1);
        EXPECT_FLOAT_EQ(BonusMusic->InitialVolume, 0.2f);
        // Of the eight villain sounds, only the game-over voice is set by a world of one to five.
        for (AudioRef* sound : VillainSounds()) {
            if (sound != &GameOverVoice) {
                EXPECT_FALSE(*sound);
            }
        }
        world->ClearWorld();
        // ClearWorld leaves GameOverMusic loaded, so the test frees it itself before the next
        // world loads it again.
        TGameWorld::GameOverMusic->Remove();
        TGameWorld::GameOverMusic = nullptr;
    }
}

TEST_F(WorldAssets, TheVillainsWorldLoadsItsSoundsAndLeavesTheBonusMusicAlone)
{
    worlds[5]->InitializeWorld();
    worlds[5]->ClearWorld();
    // Clearing world 5 unsets BonusMusic, so a test sound put there afterwards shows whether world
    // 6's start or clear touches it.
    EXPECT_FALSE(BonusMusic);
    BonusMusic = TestSound();  // clearing world 6 does not touch it
    worlds[6]->InitializeWorld();
    // For example, GameOverVoice is expected at 0.5, KrallHitSound at 0.7 and TXBubbleSound at
    // 0.8.
    const float volumes[] = {0.5f, 0.5f, 0.4f, 0.7f, 0.4f, 0.4f, 0.4f, 0.8f};
    for (size_t i = 0; i < VillainSounds().size(); ++i) {
        ASSERT_TRUE(*VillainSounds()[i]) << i;
        EXPECT_FLOAT_EQ((*VillainSounds()[i])->InitialVolume, volumes[i]) << i;
    }
    // World 6 has music and a background but neither world voice, and its one level has a voice
    // but no finish sound.
    EXPECT_FALSE(worlds[6]->WorldVoice);
    EXPECT_FALSE(worlds[6]->WorldMotivationVoice);
    EXPECT_TRUE(worlds[6]->WorldMusic && worlds[6]->WorldBackground);
    EXPECT_TRUE(worlds[6]->Level(1)->LevelVoice);
    EXPECT_FALSE(worlds[6]->Level(1)->LevelFinishSound);
    worlds[6]->ClearWorld();
    // ClearWorld6 unsets all eight, the game-over voice among them.
    for (AudioRef* sound : VillainSounds()) EXPECT_FALSE(*sound);
    EXPECT_TRUE(BonusMusic);
}

TEST_F(WorldAssets, EachWorldGivesBackWhatItLoadedAndAClearWithNothingLoadedIsHarmless)
{
    const size_t audio = TAudio::AudioList.Count();
    const size_t sheets = TImageSheet::Sheets.Count();
    for (int32_t n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        worlds[n]->InitializeWorld();
        EXPECT_GT(TAudio::AudioList.Count(), audio);
        // Each world adds exactly one image sheet, its background, but any number of sounds.
        EXPECT_EQ(TImageSheet::Sheets.Count(), sheets + 1);
        worlds[n]->ClearWorld();
        TGameWorld::GameOverMusic->Remove();  // the state machine frees it with the world
        TGameWorld::GameOverMusic = nullptr;
        EXPECT_EQ(TAudio::AudioList.Count(), audio);
        EXPECT_EQ(TImageSheet::Sheets.Count(), sheets);
    }
    // A world cleared twice, or never started, frees nothing more.
    EXPECT_EQ(ClearWorld(), 0);
    EXPECT_EQ(ClearWorld6(), 0);
    worlds[1]->ClearWorld();
    EXPECT_EQ(TAudio::AudioList.Count(), audio);
}

}  // namespace
