// Loading and freeing each world's voices, music, background and sounds: worlds 1 to 5 share
// one pattern with their own files, the villain's world 6 has its own set.
#include "game/play/flow/world_assets.h"

#include <string>

#include "game/base/archive_sounds.h"
#include "game/base/globals.h"
#include "game/play/game_world.h"
#include "game/play/world_data.h"

namespace {

// The number of regular levels per world, which also sizes LEVEL_VOICES; level k uses entry k - 1.
constexpr int32_t REGULAR_LEVELS = 5;
// The level number of each regular world's bonus round.
constexpr int32_t BONUS_ROUND = 6;

std::string Image(const char* file)
{
    // PATH is joined with backslash separators, ending in the given file name.
    return PATH + "media\\game\\image\\" + file;
}

struct TWorldFiles {
    const char* voice;
    const char* motivationVoice;
    const char* music;
    const char* background;
};

// Indexed by n - 1 for worlds 1 to 5; world 6 is not in this table.
constexpr TWorldFiles WORLD_FILES[] = {
    {"world_01.ogg", "well_done_moveonefloorup.ogg", "world_song_01.ogg", "background_world_1.png"},
    {"world_02.ogg", "keep_your_spirits_up.ogg", "world_song_02.ogg", "background_world_2.png"},
    {"world_03.ogg", "your_brainpower.ogg", "world_song_03.ogg", "background_world_3.png"},
    {"world_04.ogg", "another_triumph.ogg", "world_song_04.ogg", "background_world_4.png"},
    {"world_05.ogg", "kralliscoming.ogg", "world_song_05.ogg", "background_world_5.png"},
};

constexpr const char* LEVEL_VOICES[REGULAR_LEVELS] = {
    "level_01.ogg", "level_02.ogg", "level_03.ogg", "level_04.ogg", "level_05.ogg",
};

void LoadLevelSounds(const WorldRef& world)
{
    // Levels the world does not have are skipped, so a world with fewer levels loads only those it
    // has.
    for (int32_t k = 1; k <= REGULAR_LEVELS; ++k) {
        const LevelRef level = world->Level(k);
        if (!level) continue;
        level->SetLevelVoice(ArchiveAudioPath(LEVEL_VOICES[k - 1]), 0.5f, nullptr);
        // Only the fifth level gets the world-finished sound: k = 3 gives finished_level.ogg, k =
        // 5 gives finished_world.ogg.
        const char* finish = k == REGULAR_LEVELS ? "finished_world.ogg" : "finished_level.ogg";
        level->SetLevelFinishSound(ArchiveAudioPath(finish), 0.15f, nullptr);
    }
    // The bonus round gets a voice and no finish sound.
    if (const LevelRef bonus = world->Level(BONUS_ROUND)) bonus->SetLevelVoice(ArchiveAudioPath("bonusround.ogg"), 0.5f, nullptr);
}

int32_t InitializeRegularWorld(int32_t n)
{
    // When world n does not exist, its own files are skipped, but the shared game-over music and
    // sounds below still load.
    if (const WorldRef world = TGameWorld::World(n)) {
        const TWorldFiles& files = WORLD_FILES[n - 1];
        world->SetVoice(ArchiveAudioPath(files.voice), 0.5f, nullptr);
        world->SetMotivationVoice(ArchiveAudioPath(files.motivationVoice), 0.5f, nullptr);
        world->SetMusic(ArchiveAudioPath(files.music), 0.1f, nullptr);
        world->SetBackground(Image(files.background));
        LoadLevelSounds(world);
    }
    // Every regular world loads the game-over music, BonusMusic and GameOverVoice again on
    // initialisation; ClearWorld frees the two globals.
    TGameWorld::SetGameOverMusic(ArchiveAudioPath("gameover.ogg"), 0.1f, nullptr);
    BonusMusic = LoadArchiveMusic("bonus_round.ogg", 0.2f);
    GameOverVoice = LoadArchiveSound("game_over.ogg", 0.5f);
    return 0;
}

// World 6's sounds in the order they load and are freed.
struct TVillainSound {
    // A pointer to the global, so that one table drives both the loading in InitializeWorld6 and
    // the freeing in ClearWorld6.
    AudioRef* sound;
    const char* file;
    float volume;
};

const TVillainSound VILLAIN_WORLD_SOUNDS[] = {
    {&GameOverVoice, "game_over.ogg", 0.5f},        {&GameFinishedVoice, "awesome_overcome.ogg", 0.5f},
    {&KrallShootSound, "evilkrall_shoot.ogg", 0.4f}, {&KrallHitSound, "evilkrall_hit.ogg", 0.7f},
    {&KrallDieSound, "evilkrall_die.ogg", 0.4f},     {&TXOpenSound, "holeopen.ogg", 0.4f},
    {&TXCloseSound, "holeclose.ogg", 0.4f},          {&TXBubbleSound, "eviltoxic.ogg", 0.8f},
};

}  // namespace

int32_t InitializeWorld1()
{
    return InitializeRegularWorld(1);
}

int32_t InitializeWorld2()
{
    return InitializeRegularWorld(2);
}

int32_t InitializeWorld3()
{
    return InitializeRegularWorld(3);
}

int32_t InitializeWorld4()
{
    return InitializeRegularWorld(4);
}

int32_t InitializeWorld5()
{
    return InitializeRegularWorld(5);
}

int32_t InitializeWorld6()
{
    // World 6 has a single fight level, whose voice is the villain's laugh.
    if (const WorldRef world = TGameWorld::World(6)) {
        world->SetMusic(ArchiveAudioPath("endboss.ogg"), 0.05f, nullptr);
        world->SetBackground(Image("background_world_6.png"));
        if (const LevelRef fight = world->Level(1)) fight->SetLevelVoice(ArchiveAudioPath("evilkrall_laugh.ogg"), 0.5f, nullptr);
    }
    TGameWorld::SetGameOverMusic(ArchiveAudioPath("gameover.ogg"), 0.1f, nullptr);
    // Each row's global is replaced by the newly loaded sound.
    for (const TVillainSound& row : VILLAIN_WORLD_SOUNDS) *row.sound = LoadArchiveSound(row.file, row.volume);
    return 0;
}

int32_t ClearWorld()
{
    // Only the two globals loaded by InitializeRegularWorld are released here; the game-over music
    // set through TGameWorld is not released in this function.
    ReleaseSound(BonusMusic);
    ReleaseSound(GameOverVoice);
    return 0;
}

int32_t ClearWorld6()
{
    // Releases every global of the table, GameOverVoice and GameFinishedVoice included.
    for (const TVillainSound& row : VILLAIN_WORLD_SOUNDS) ReleaseSound(*row.sound);
    return 0;
}
