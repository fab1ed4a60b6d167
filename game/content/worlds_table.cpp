// The worlds and levels table: one row a world, one row a level with its spawn rows in order.
#include "game/content/worlds_table.h"

#include <vector>

#include "game/content/enemy_types_table.h"
#include "game/play/flow/end_sequences.h"
#include "game/play/flow/interludes.h"
#include "game/play/flow/world_assets.h"
#include "game/play/game_world.h"
#include "game/play/world_data.h"

namespace {

// One world. The three freeze values go to SetFreezeColor in that order. The initialize and clear
// hooks are copied as they are.
struct TWorldRow {
    TWorldHook worldEnd;     // none: the world has no closing
    const char* motivation;  // none: no end-of-world lines
    int32_t freeze[3];
    TWorldHook initialize, clear;
};

// One spawn row or a run of identical ones: the type, its position flags and how many.
struct TSpawn {
    EnemyRef type;
    int32_t flags;
    // With a default of 1, {BIG, 17} adds one enemy, while {TINY, 17, 2} adds two identical ones.
    int32_t count = 1;
};

struct TLevelRow {
    // The 1-based number of the world the level joins. BuildWorldsTable matches it against its
    // world counter.
    int32_t world;
    TLevelStartHook start;
    TLevelEndHook end;
    const char* time;  // none: no clock
    // Copied to EndWhen and Last5Warning. The timed levels use 0 and 1; the bonus levels use 1 and
    // 0.
    int32_t endWhen, last5Warning;
    std::vector<TSpawn> spawns;
};

// Every world gets this same toxic tint.
constexpr int32_t TOXIC_RGB[3] = {0, 255, 0};
// The fifth level of worlds 1 to 5, every bonus level and the boss level close with TLevelData's
// dummy rather than LevelFinished.
constexpr TLevelEndHook NO_CLOSING = &TLevelData::DummyFunction2;

// WorldStart is WorldIntro for every world. WorldEnd and the motivation lines are set only when
// the row gives them, so world 6 keeps the defaults TWorldData::New leaves.
WorldRef BuildWorld(const TWorldRow& row)
{
    WorldRef world = TWorldData::New();
    world->WorldStart = &WorldIntro;
    if (row.worldEnd) world->WorldEnd = row.worldEnd;
    if (row.motivation) world->SetMotivationWords(row.motivation);
    world->SetFreezeColor(row.freeze[0], row.freeze[1], row.freeze[2]);
    world->SetToxicColor(TOXIC_RGB[0], TOXIC_RGB[1], TOXIC_RGB[2]);
    world->Initialize = row.initialize;
    world->Clear = row.clear;
    return world;
}

// LevelStart and LevelEnd are always copied. The clock is set only for a non-null time, so the
// boss level gets none.
LevelRef BuildLevel(const TLevelRow& row)
{
    LevelRef level = TLevelData::New();
    level->LevelStart = row.start;
    level->LevelEnd = row.end;
    if (row.time) level->SetLevelTime(row.time);
    level->EndWhen = row.endWhen;
    level->Last5Warning = row.last5Warning;
    // Spawn rows expand in order, and each run repeats its call count times. For example, {TINY,
    // 20, 7} adds seven TINY with flags 20 one after another.
    for (const TSpawn& spawn : row.spawns)
        for (int32_t i = 0; i < spawn.count; ++i) level->AddEnemy(spawn.type, spawn.flags);
    return level;
}

}  // namespace

int32_t BuildWorldsTable()
{
    // Both end-of-game hooks are set before any world is built.
    TGameWorld::GameOver = &GameOver;
    TGameWorld::GameFinished = &GameFinished;

    const TWorldRow worlds[] = {
        // WorldEnd, motivation key, freeze tint, Initialize, Clear
        {&WorldOutro, "MOTIVATION1", {30, 120, 255}, &InitializeWorld1, &ClearWorld},
        {&WorldOutro, "MOTIVATION2", {50, 100, 255}, &InitializeWorld2, &ClearWorld},
        {&WorldOutro, "MOTIVATION3", {20, 120, 255}, &InitializeWorld3, &ClearWorld},
        {&WorldOutro, "MOTIVATION4", {30, 130, 255}, &InitializeWorld4, &ClearWorld},
        {&WorldOutro, "MOTIVATION5", {25, 120, 255}, &InitializeWorld5, &ClearWorld},
        {nullptr, nullptr, {30, 130, 255}, &InitializeWorld6, &ClearWorld6},
    };
    // Thirty-one levels. Each of worlds 1 to 5 has five timed levels (45 s, 1:15, 1:30, 2:00 and
    // 2:15 as the worlds go on) followed by a 20 s bonus level with no spawns. World 6 has the
    // single boss level with one KRALL.
    const TLevelRow levels[] = {
        // world, LevelStart, LevelEnd, time, EndWhen, Last5Warning, spawn rows in order
        {1, &LevelIntro, &LevelFinished, "00:45", 0, 1, {{BIG, 17}}},
        {1, &LevelIntro, &LevelFinished, "00:45", 0, 1, {{SMALL, 20}, {SMALL, 24}, {TINY, 17}, {TINY, 18}}},
        {1, &LevelIntro, &LevelFinished, "00:45", 0, 1, {{MEDIUM, 18}, {TINY, 6}, {TINY, 10}}},
        {1, &LevelIntro, &LevelFinished, "00:45", 0, 1, {{BIG, 17}, {SMALL, 17}, {TINY, 17}}},
        {1, &LevelIntro, NO_CLOSING, "00:45", 0, 1, {{SMALL, 17}, {SMALL, 24}, {SMALL, 18}, {SMALL, 20}, {TINY, 17}, {TINY, 24}, {TINY, 18}, {TINY, 20}}},
        {1, &BonusIntro, NO_CLOSING, "00:20", 1, 0, {}},
        {2, &LevelIntro, &LevelFinished, "01:15", 0, 1, {{TINY, 5}, {TINY, 9}, {TINY, 17}, {TINY, 6}, {TINY, 10}, {TINY, 18}, {TINY, 20}, {TINY, 24}}},
        {2, &LevelIntro, &LevelFinished, "01:15", 0, 1, {{BIG, 9}, {BIG, 10}, {BIG, 24}}},
        {2, &LevelIntro, &LevelFinished, "01:15", 0, 1, {{MEDIUM, 6}, {MEDIUM, 10}, {SMALL, 20}, {SMALL, 24}, {TINY, 18}}},
        {2, &LevelIntro, &LevelFinished, "01:15", 0, 1, {{BIG, 5}, {BIG, 10}, {SMALL, 9}, {SMALL, 6}}},
        {2, &LevelIntro, NO_CLOSING, "01:15", 0, 1, {{BIG, 5}, {BIG, 10}, {SMALL, 9}, {SMALL, 6}, {TINY, 9}, {TINY, 6}}},
        {2, &BonusIntro, NO_CLOSING, "00:20", 1, 0, {}},
        {3, &LevelIntro, &LevelFinished, "01:30", 0, 1, {{BIG, 17}, {BIG, 18}, {BIG, 20}, {BIG, 24}, {TINY, 17, 2}, {TINY, 18, 2}, {TINY, 20, 2}, {TINY, 24, 2}}},
        {3, &LevelIntro, &LevelFinished, "01:30", 0, 1, {{BIG, 20, 2}, {BIG, 24, 2}, {TINY, 20, 2}, {TINY, 24, 2}, {TINY, 20, 2}, {TINY, 24, 2}}},
        {3, &LevelIntro, &LevelFinished, "01:30", 0, 1, {{MEDIUM, 20}, {MEDIUM, 24}, {SMALL, 5, 2}, {SMALL, 9, 2}, {SMALL, 6, 2}, {SMALL, 10, 2}}},
        {3, &LevelIntro, &LevelFinished, "01:30", 0, 1, {{BIG, 20}, {BIG, 24}, {MEDIUM, 5}, {MEDIUM, 9}, {MEDIUM, 6}, {MEDIUM, 10}, {MEDIUM, 18, 2}, {MEDIUM, 24, 2}}},
        {3, &LevelIntro, NO_CLOSING, "01:30", 0, 1, {{SMALL, 20, 3}, {SMALL, 24, 3}, {TINY, 20}, {TINY, 24}}},
        {3, &BonusIntro, NO_CLOSING, "00:20", 1, 0, {}},
        {4, &LevelIntro, &LevelFinished, "02:00", 0, 1, {{MEDIUM, 5, 2}, {MEDIUM, 10, 2}, {SMALL, 9, 2}, {SMALL, 6, 2}}},
        {4, &LevelIntro, &LevelFinished, "02:00", 0, 1, {{BIG, 20, 2}, {BIG, 24, 2}, {MEDIUM, 5}, {MEDIUM, 9}, {MEDIUM, 10}, {MEDIUM, 6}, {TINY, 20}, {TINY, 24}}},
        {4, &LevelIntro, &LevelFinished, "02:00", 0, 1, {{BIG, 17}, {BIG, 18}, {TINY, 20, 7}, {TINY, 24, 7}}},
        {4, &LevelIntro, &LevelFinished, "02:00", 0, 1, {{BIG, 5}, {BIG, 10}, {SMALL, 9}, {SMALL, 6}, {MEDIUM, 5}, {MEDIUM, 9}, {MEDIUM, 5, 2}, {MEDIUM, 10}, {MEDIUM, 6}, {MEDIUM, 10, 2}, {TINY, 9}, {TINY, 6}}},
        {4, &LevelIntro, NO_CLOSING, "02:00", 0, 1, {{BIG, 20, 2}, {BIG, 24, 2}, {MEDIUM, 5}, {MEDIUM, 9}, {MEDIUM, 10}, {MEDIUM, 6}, {TINY, 20, 3}, {TINY, 24, 3}}},
        {4, &BonusIntro, NO_CLOSING, "00:20", 1, 0, {}},
        {5, &LevelIntro, &LevelFinished, "02:15", 0, 1, {{BIG, 17, 2}, {BIG, 18, 2}, {BIG, 20, 2}, {BIG, 24, 2}}},
        {5, &LevelIntro, &LevelFinished, "02:15", 0, 1, {{MEDIUM, 5}, {MEDIUM, 9}, {MEDIUM, 17}, {MEDIUM, 6}, {MEDIUM, 10}, {MEDIUM, 18}, {SMALL, 5}, {SMALL, 9}, {SMALL, 6}, {SMALL, 10}, {SMALL, 20}, {SMALL, 24}, {TINY, 5}, {TINY, 9}, {TINY, 6}, {TINY, 10}, {TINY, 20}, {TINY, 24}}},
        {5, &LevelIntro, &LevelFinished, "02:15", 0, 1, {{BIG, 9}, {BIG, 10}, {BIG, 24}, {MEDIUM, 9}, {MEDIUM, 10}, {MEDIUM, 24}, {SMALL, 9}, {SMALL, 10}, {SMALL, 24}, {TINY, 9}, {TINY, 5, 2}, {TINY, 10}, {TINY, 6, 2}, {TINY, 20, 2}, {TINY, 24}}},
        {5, &LevelIntro, &LevelFinished, "02:15", 0, 1, {{BIG, 5}, {BIG, 6}, {BIG, 20}, {MEDIUM, 5}, {MEDIUM, 6}, {MEDIUM, 20}, {SMALL, 5}, {SMALL, 6}, {SMALL, 20}, {TINY, 5}, {TINY, 9, 2}, {TINY, 6}, {TINY, 10, 2}, {TINY, 20}, {TINY, 24, 2}}},
        {5, &LevelIntro, NO_CLOSING, "02:15", 0, 1, {{BIG, 18}, {BIG, 20, 3}, {BIG, 24, 3}, {MEDIUM, 6}, {MEDIUM, 10}, {TINY, 5}, {TINY, 9}, {TINY, 17}, {TINY, 6}, {TINY, 10}, {TINY, 18}, {TINY, 20}, {TINY, 24}}},
        {5, &BonusIntro, NO_CLOSING, "00:20", 1, 0, {}},
        {6, &BossIntro, NO_CLOSING, nullptr, 0, 1, {{KRALL, 17}}},
    };

    // Incremented after BuildWorld and before the level scan, so the first world takes the level
    // rows numbered 1.
    int32_t number = 0;
    for (const TWorldRow& worldRow : worlds) {
        const WorldRef world = BuildWorld(worldRow);
        ++number;
        // Each world scans the whole levels array, so its levels join in array order. A row whose
        // world is outside 1 to 6 is never built.
        for (const TLevelRow& levelRow : levels)
            if (levelRow.world == number) world->AddLevel(BuildLevel(levelRow));
    }
    return 0;
}
