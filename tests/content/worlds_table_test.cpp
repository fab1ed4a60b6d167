// The worlds table against a table written apart from it: each level's spawn rows as the level
// designer lists them ("TINY 20 x2"), turned into rows through the start places each bubble size
// takes, and each world's and level's own values.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/content/enemy_types_table.h"
#include "game/content/worlds_table.h"
#include "game/play/enemy.h"
#include "game/play/flow/end_sequences.h"
#include "game/play/flow/interludes.h"
#include "game/play/flow/world_assets.h"
#include "game/play/game_world.h"
#include "game/play/world_data.h"
#include "support/engine_fixture.h"

namespace {

// Fixture that builds the enemy types and then the worlds table for each test, and resets both
// afterwards.
class WorldsTable : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        BuildEnemyTypes();
        // Enemy types are built first, before the worlds table.
        BuildWorldsTable();
    }
    void TearDown() override
    {
        // Back to just the empty slot 0 that the table leaves unused.
        TGameWorld::WorldIndex = {nullptr};
        TEnemy::EnemyType.clear();
        EngineTest::TearDown();
    }
};

// Where each type enters for each flag value: x, y, heading.
const std::map<std::pair<std::string, int32_t>, std::array<int32_t, 3>> kStarts = {
    {{"TINY", 17}, {512, -19, 90}},     {{"SMALL", 17}, {512, -34, 90}},     {{"MEDIUM", 17}, {512, -51, 90}},
    {{"BIG", 17}, {512, -80, 90}},      {{"TINY", 18}, {512, 787, -90}},     {{"SMALL", 18}, {512, 802, -90}},
    {{"MEDIUM", 18}, {512, 819, -90}},  {{"BIG", 18}, {512, 848, -90}},      {{"TINY", 20}, {-19, 384, 0}},
    {{"SMALL", 20}, {-34, 384, 0}},     {{"MEDIUM", 20}, {-51, 384, 0}},     {{"BIG", 20}, {-80, 384, 0}},
    {{"TINY", 24}, {1043, 384, 180}},   {{"SMALL", 24}, {1058, 384, 180}},   {{"MEDIUM", 24}, {1075, 384, 180}},
    {{"BIG", 24}, {1104, 384, 180}},    {{"TINY", 5}, {-19, -19, 37}},       {{"SMALL", 5}, {-34, -34, 37}},
    {{"MEDIUM", 5}, {-51, -51, 37}},    {{"BIG", 5}, {-80, -80, 38}},        {{"TINY", 6}, {-19, 787, -37}},
    {{"SMALL", 6}, {-34, 802, -37}},    {{"MEDIUM", 6}, {-51, 819, -37}},    {{"BIG", 6}, {-80, 848, -38}},
    {{"TINY", 9}, {1043, -19, 142}},    {{"SMALL", 9}, {1058, -34, 142}},    {{"MEDIUM", 9}, {1075, -51, 142}},
    {{"BIG", 9}, {1104, -80, 141}},     {{"TINY", 10}, {1043, 787, -142}},   {{"SMALL", 10}, {1058, 802, -142}},
    {{"MEDIUM", 10}, {1075, 819, -142}}, {{"BIG", 10}, {1104, 848, -141}},   {{"KRALL", 17}, {512, -85, 90}},
};
// Registry positions of the names used in levels; KRALL is 5 because TOXIC sits at 4.
const std::map<std::string, int32_t> kTypeIndex = {{"TINY", 0}, {"SMALL", 1}, {"MEDIUM", 2}, {"BIG", 3}, {"KRALL", 5}};

// "BIG 17, TINY 20 x2" as rows.
std::vector<TSpawnRow> Rows(const std::string& listed)
{
    // Each start in kStarts lies off the edge by the whole-number part of the type's collision
    // radius: BIG at 17 enters at y -80 from its 80.5, TINY at 20 at x -19 from its 19.55.
    std::vector<TSpawnRow> rows;
    std::stringstream entries(listed);
    std::string entry;
    // Splits the list at commas; the >> below skips the space left after each comma.
    while (std::getline(entries, entry, ',')) {
        std::stringstream words(entry);
        std::string type, times;
        int32_t flags = 0;
        // "TINY 20 x2" gives type TINY, flags 20 and times "x2"; without a third word times stays
        // empty.
        words >> type >> flags >> times;
        // substr(1) drops the leading 'x', so "x2" counts 2 and a missing count means 1.
        const int32_t count = times.empty() ? 1 : std::stoi(times.substr(1));
        // at throws for a type and flag pair missing from kStarts, which fails the test rather
        // than inventing a start.
        const auto start = kStarts.at({type, flags});
        // "TINY 20 x2" gives two identical rows {0, -19, 384, 0}; an empty list gives no rows, as
        // on the bonus levels.
        for (int32_t i = 0; i < count; ++i) rows.push_back({kTypeIndex.at(type), start[0], start[1], start[2]});
    }
    return rows;
}

// Marks levels whose end hook is left at DummyFunction2.
constexpr TLevelEndHook NONE = &TLevelData::DummyFunction2;

TEST_F(WorldsTable, EveryLevelHasItsHooksTimeEndRuleWarningAndSpawnRows)
{
    // One row per level, in play order; rows uses the designer's notation that Rows expands.
    const struct {
        int32_t world, level;
        TLevelStartHook start;
        TLevelEndHook end;
        int32_t seconds, endWhen, last5;
        const char* rows;
    } levels[] = {
        {1, 1, &LevelIntro, &LevelFinished, 45, 0, 1, "BIG 17"},
        {1, 2, &LevelIntro, &LevelFinished, 45, 0, 1, "SMALL 20, SMALL 24, TINY 17, TINY 18"},
        {1, 3, &LevelIntro, &LevelFinished, 45, 0, 1, "MEDIUM 18, TINY 6, TINY 10"},
        {1, 4, &LevelIntro, &LevelFinished, 45, 0, 1, "BIG 17, SMALL 17, TINY 17"},
        {1, 5, &LevelIntro, NONE, 45, 0, 1, "SMALL 17, SMALL 24, SMALL 18, SMALL 20, TINY 17, TINY 24, TINY 18, TINY 20"},
        {1, 6, &BonusIntro, NONE, 20, 1, 0, ""},
        {2, 1, &LevelIntro, &LevelFinished, 75, 0, 1, "TINY 5, TINY 9, TINY 17, TINY 6, TINY 10, TINY 18, TINY 20, TINY 24"},
        {2, 2, &LevelIntro, &LevelFinished, 75, 0, 1, "BIG 9, BIG 10, BIG 24"},
        {2, 3, &LevelIntro, &LevelFinished, 75, 0, 1, "MEDIUM 6, MEDIUM 10, SMALL 20, SMALL 24, TINY 18"},
        {2, 4, &LevelIntro, &LevelFinished, 75, 0, 1, "BIG 5, BIG 10, SMALL 9, SMALL 6"},
        {2, 5, &LevelIntro, NONE, 75, 0, 1, "BIG 5, BIG 10, SMALL 9, SMALL 6, TINY 9, TINY 6"},
        {2, 6, &BonusIntro, NONE, 20, 1, 0, ""},
        {3, 1, &LevelIntro, &LevelFinished, 90, 0, 1, "BIG 17, BIG 18, BIG 20, BIG 24, TINY 17 x2, TINY 18 x2, TINY 20 x2, TINY 24 x2"},
        {3, 2, &LevelIntro, &LevelFinished, 90, 0, 1, "BIG 20 x2, BIG 24 x2, TINY 20 x2, TINY 24 x2, TINY 20 x2, TINY 24 x2"},
        {3, 3, &LevelIntro, &LevelFinished, 90, 0, 1, "MEDIUM 20, MEDIUM 24, SMALL 5 x2, SMALL 9 x2, SMALL 6 x2, SMALL 10 x2"},
        {3, 4, &LevelIntro, &LevelFinished, 90, 0, 1, "BIG 20, BIG 24, MEDIUM 5, MEDIUM 9, MEDIUM 6, MEDIUM 10, MEDIUM 18 x2, MEDIUM 24 x2"},
        {3, 5, &LevelIntro, NONE, 90, 0, 1, "SMALL 20 x3, SMALL 24 x3, TINY 20, TINY 24"},
        {3, 6, &BonusIntro, NONE, 20, 1, 0, ""},
        {4, 1, &LevelIntro, &LevelFinished, 120, 0, 1, "MEDIUM 5 x2, MEDIUM 10 x2, SMALL 9 x2, SMALL 6 x2"},
        {4, 2, &LevelIntro, &LevelFinished, 120, 0, 1, "BIG 20 x2, BIG 24 x2, MEDIUM 5, MEDIUM 9, MEDIUM 10, MEDIUM 6, TINY 20, TINY 24"},
        {4, 3, &LevelIntro, &LevelFinished, 120, 0, 1, "BIG 17, BIG 18, TINY 20 x7, TINY 24 x7"},
        {4, 4, &LevelIntro, &LevelFinished, 120, 0, 1, "BIG 5, BIG 10, SMALL 9, SMALL 6, MEDIUM 5, MEDIUM 9, MEDIUM 5 x2, MEDIUM 10, MEDIUM 6, MEDIUM 10 x2, TINY 9, TINY 6"},
        {4, 5, &LevelIntro, NONE, 120, 0, 1, "BIG 20 x2, BIG 24 x2, MEDIUM 5, MEDIUM 9, MEDIUM 10, MEDIUM 6, TINY 20 x3, TINY 24 x3"},
        {4, 6, &BonusIntro, NONE, 20, 1, 0, ""},
        {5, 1, &LevelIntro, &LevelFinished, 135, 0, 1, "BIG 17 x2, BIG 18 x2, BIG 20 x2, BIG 24 x2"},
        {5, 2, &LevelIntro, &LevelFinished, 135, 0, 1, "MEDIUM 5, MEDIUM 9, MEDIUM 17, MEDIUM 6, MEDIUM 10, MEDIUM 18, SMALL 5, SMALL 9, SMALL 6, SMALL 10, SMALL 20, SMALL 24, TINY 5, TINY 9, TINY 6, TINY 10, TINY 20, TINY 24"},
        {5, 3, &LevelIntro, &LevelFinished, 135, 0, 1, "BIG 9, BIG 10, BIG 24, MEDIUM 9, MEDIUM 10, MEDIUM 24, SMALL 9, SMALL 10, SMALL 24, TINY 9, TINY 5 x2, TINY 10, TINY 6 x2, TINY 20 x2, TINY 24"},
        {5, 4, &LevelIntro, &LevelFinished, 135, 0, 1, "BIG 5, BIG 6, BIG 20, MEDIUM 5, MEDIUM 6, MEDIUM 20, SMALL 5, SMALL 6, SMALL 20, TINY 5, TINY 9 x2, TINY 6, TINY 10 x2, TINY 20, TINY 24 x2"},
        {5, 5, &LevelIntro, NONE, 135, 0, 1, "BIG 18, BIG 20 x3, BIG 24 x3, MEDIUM 6, MEDIUM 10, TINY 5, TINY 9, TINY 17, TINY 6, TINY 10, TINY 18, TINY 20, TINY 24"},
        {5, 6, &BonusIntro, NONE, 20, 1, 0, ""},
        {6, 1, &BossIntro, NONE, 0, 0, 1, "KRALL 17"},
    };
    // Sums each world's spawn rows, so a miscount across levels shows in the totals below.
    std::map<int32_t, size_t> rowsPerWorld;
    for (const auto& l : levels) {
        SCOPED_TRACE("world " + std::to_string(l.world) + " level " + std::to_string(l.level));
        // ASSERT stops this level's checks when the level is missing, before any of its fields are
        // read.
        const LevelRef level = TGameWorld::World(l.world)->Level(l.level);
        ASSERT_TRUE(level);
        EXPECT_EQ(level->LevelStart, l.start);
        EXPECT_EQ(level->LevelEnd, l.end);
        EXPECT_EQ(level->LevelTime, l.seconds);
        EXPECT_EQ(level->EndWhen, l.endWhen);
        EXPECT_EQ(level->Last5Warning, l.last5);
        // Whole-vector comparison, so order and repeated rows must both match.
        EXPECT_EQ(level->GetEnemiesData(), Rows(l.rows));
        rowsPerWorld[l.world] += level->GetEnemiesData().size();
    }
    // World 1 gives 1 + 4 + 3 + 3 + 8 + 0 = 19 rows; world 6 holds only the single KRALL row.
    const std::map<int32_t, size_t> totals = {{1, 19}, {2, 26}, {3, 52}, {4, 62}, {5, 79}, {6, 1}};
    EXPECT_EQ(rowsPerWorld, totals);
}

TEST_F(WorldsTable, SixWorldsInOrderWithTheirHooksKeysTintsAndLevels)
{
    // One row per world; world 6 differs, with no outro, no motivation words, its own clear hook
    // and a single level.
    const struct {
        TWorldHook worldEnd;
        const char* motivation;
        std::array<int32_t, 3> freeze;
        TWorldHook initialize, clear;
        size_t levels;
    } worlds[] = {
        {&WorldOutro, "MOTIVATION1", {30, 120, 255}, &InitializeWorld1, &ClearWorld, 6},
        {&WorldOutro, "MOTIVATION2", {50, 100, 255}, &InitializeWorld2, &ClearWorld, 6},
        {&WorldOutro, "MOTIVATION3", {20, 120, 255}, &InitializeWorld3, &ClearWorld, 6},
        {&WorldOutro, "MOTIVATION4", {30, 130, 255}, &InitializeWorld4, &ClearWorld, 6},
        {&WorldOutro, "MOTIVATION5", {25, 120, 255}, &InitializeWorld5, &ClearWorld, 6},
        {&TWorldData::DummyCall, "", {30, 130, 255}, &InitializeWorld6, &ClearWorld6, 1},
    };
    // Seven slots: slot 0 left null, then worlds 1 to 6.
    ASSERT_EQ(TGameWorld::WorldIndex.size(), 7u);
    EXPECT_EQ(TGameWorld::WorldIndex[0], nullptr);
    for (int32_t n = 1; n <= 6; ++n) {
        SCOPED_TRACE("world " + std::to_string(n));
        const auto& w = worlds[n - 1];
        const WorldRef world = TGameWorld::World(n);
        // Every world starts with the same intro hook.
        EXPECT_EQ(world->WorldStart, &WorldIntro);
        EXPECT_EQ(world->WorldEnd, w.worldEnd);
        EXPECT_EQ(world->WorldMotivationWords, w.motivation);
        EXPECT_EQ(*world->FreezeRGB, w.freeze);
        // The toxic tint is pure green in every world, while the freeze tint varies.
        EXPECT_EQ(*world->ToxicRGB, (std::array<int32_t, 3>{0, 255, 0}));
        EXPECT_EQ(world->Initialize, w.initialize);
        EXPECT_EQ(world->Clear, w.clear);
        // One entry more than the level count, just as WorldIndex holds seven slots for six
        // worlds.
        EXPECT_EQ(world->LevelIndex.size(), w.levels + 1);
        // Nothing is loaded before the world starts.
        EXPECT_FALSE(world->WorldMusic || world->WorldBackground || world->WorldVoice);
    }
    // The game-over and game-finished hooks are set once on TGameWorld, not per world.
    EXPECT_EQ(TGameWorld::GameOver, &GameOver);
    EXPECT_EQ(TGameWorld::GameFinished, &GameFinished);
}

}  // namespace
