// World and level records: registration by creation, level slots, spawn rows from the position
// flags, the level time's text, freeing a world with its lines, and the tints' arrays.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "game/play/enemy.h"
#include "play/game_state_fixture.h"

namespace {

using testing_support::g_printed;

class WorldData : public testing_support::GameStateTest {
protected:
    // Registers the type, so that its place among the registered types becomes the number in the
    // spawn rows.
    static EnemyRef Type(float radius)
    {
        EnemyRef type = TEnemyData::New();
        type->CollisionRadius = radius;
        TEnemy::AddEnemyType(type);
        return type;
    }
};

TEST_F(WorldData, ANewWorldRegistersItselfAndLevelsTakeSlotsFromOne)
{
    const WorldRef a = TWorldData::New(), b = TWorldData::New(), c = TWorldData::New();
    EXPECT_EQ(TGameWorld::WorldIndex, (std::vector<WorldRef>{nullptr, a, b, c}));
    const LevelRef first = TLevelData::New(), second = TLevelData::New();
    a->AddLevel(first);
    a->AddLevel(second);
    EXPECT_EQ(a->Level(1), first);
    EXPECT_EQ(a->Level(2), second);
    EXPECT_EQ(a->Level(0), nullptr);
    EXPECT_EQ(a->Level(3), nullptr);
}

TEST_F(WorldData, ASpawnRowStartsWhereItsFlagsSayAndHeadsForTheCentre)
{
    // The rows show tiny as 1 and big as 2; other, registered first, is found at 0, and the
    // unregistered type's row also gets 0.
    const EnemyRef other = Type(10.0f), tiny = Type(19.55f), big = Type(80.5f);
    const EnemyRef unregistered = TEnemyData::New();
    unregistered->CollisionRadius = 19.55f;
    // Traced from the rows: bit 1 is the top, 2 the bottom, 4 the left and 8 the right, each edge
    // lying the radius outside the 1024 by 768 screen, with the radius truncated (19.55 gives
    // -19). An axis with no bit lies at the centre (512 or 384) when 16 is set and at 1 otherwise.
    // The heading is atan2 to (512, 384) in degrees, truncated: flags 10 start at (1104, 848), and
    // atan2(-464, -592) is about -141.9, giving -141.
    const struct {
        EnemyRef type;
        int32_t flags;
        TSpawnRow row;
    } cases[] = {
        {tiny, 17, {1, 512, -19, 90}},
        {big, 10, {2, 1104, 848, -141}},
        {tiny, 5, {1, -19, -19, 37}},
        {big, 5, {2, -80, -80, 38}},
        {tiny, 3, {1, 1, -19, 38}},   // both vertical bits: above the top edge at x 1
        {tiny, 12, {1, -19, 1, 35}},  // both horizontal bits: the left edge wins
        {big, 16, {2, 512, 384, 0}},  // the centre itself: atan2(0, 0)
        {big, 8, {2, 1104, 1, 147}},
        {unregistered, 17, {0, 512, -19, 90}},
    };
    const LevelRef level = TLevelData::New();
    std::vector<TSpawnRow> expected;
    for (const auto& c : cases) {
        level->AddEnemy(c.type, c.flags);
        expected.push_back(c.row);
    }
    EXPECT_EQ(level->GetEnemiesData(), expected);
    EXPECT_EQ(TEnemy::Find(other), 0);
}

TEST_F(WorldData, TheLevelTimeIsMinutesAndSecondsOrSecondsAlone)
{
    // Either ':' or '.' splits minutes from seconds, and text with neither counts as seconds. A
    // part that is not a number counts as 0, so "xx:15" is 15 seconds and "2:yy" is 120.
    const std::pair<const char*, int32_t> cases[] = {
        {"00:20", 20}, {"02:15", 135}, {"01.30", 90}, {"90", 90}, {"01:15", 75}, {"xx:15", 15}, {"2:yy", 120}, {"", 0},
    };
    for (const auto& [text, seconds] : cases) {
        const LevelRef level = TLevelData::New();
        level->SetLevelTime(text);
        EXPECT_EQ(level->LevelTime, seconds) << text;
    }
    EXPECT_EQ(TLevelData::New()->LevelTime, 0);  // never set: no clock
}

// Counts the calls to the clear hook; the hook returns 0.
int32_t g_cleared = 0;
int32_t CountClear() { return ++g_cleared, 0; }

TEST_F(WorldData, ClearingAWorldFreesWhatItHoldsAndSaysSoSkippingWhatIsUnset)
{
    // A world with no media prints only the two framing lines and still runs its hook once.
    const WorldRef bare = AddWorld(2);
    bare->Clear = &CountClear;
    bare->ClearWorld();
    EXPECT_EQ(g_printed, (std::vector<std::string>{"CLEARING WORLD........", "WORLD ClEARED"}));
    EXPECT_EQ(g_cleared, 1);

    g_printed.clear();
    const WorldRef world = AddWorld(2);
    world->SetVoice(Tone(), 1.0f, nullptr);
    world->SetMusic(Tone(platform::SOUND_LOOP), 1.0f, nullptr);
    world->Level(2)->SetLevelVoice(Tone(), 1.0f, nullptr);
    world->Level(2)->SetLevelFinishSound(Tone(), 1.0f, nullptr);
    EXPECT_EQ(TAudio::AudioList.Count(), 4u);
    world->ClearWorld();
    // The "already removed" lines are left out, and only the other lines and their order are
    // checked.
    std::erase_if(g_printed, [](const std::string& line) { return line.starts_with("already removed"); });
    // Only the world voice and the world music print a line; the level sounds are freed without
    // one, yet all four leave the audio list.
    EXPECT_EQ(g_printed, (std::vector<std::string>{"CLEARING WORLD........", "removed world voice", "removed world music",
                                                   "WORLD ClEARED"}));
    EXPECT_EQ(world->WorldVoice, nullptr);
    EXPECT_EQ(world->Level(2)->LevelVoice, nullptr);
    EXPECT_EQ(world->Level(2)->LevelFinishSound, nullptr);
    EXPECT_TRUE(TAudio::AudioList.IsEmpty());
}

TEST_F(WorldData, StartingAWorldRunsItsHookBetweenItsLines)
{
    const WorldRef world = AddWorld(1);
    // The hook prints and returns 0, so its line shows where it runs between the two lines of
    // InitializeWorld.
    world->Initialize = [] {
        platform::Print("hook");
        return 0;
    };
    world->InitializeWorld();
    EXPECT_EQ(g_printed, (std::vector<std::string>{"INITIALIZING WORLD.....", "hook", "WORLD INITIALIZED"}));
}

TEST_F(WorldData, NewTintsReplaceTheArraysHandedOutBefore)
{
    const WorldRef world = AddWorld(0);
    // The copies taken before hold the default green and blue, and setting a tint gives the world
    // new arrays rather than writing into these.
    const RGBArray toxic = world->ToxicRGB, freeze = world->FreezeRGB;
    world->SetToxicColor(1, 2, 3);
    world->SetFreezeColor(4, 5, 6);
    EXPECT_EQ(*toxic, (std::array<int32_t, 3>{0, 255, 0}));
    EXPECT_EQ(*freeze, (std::array<int32_t, 3>{0, 0, 255}));
    EXPECT_EQ(*world->ToxicRGB, (std::array<int32_t, 3>{1, 2, 3}));
    EXPECT_EQ(*world->FreezeRGB, (std::array<int32_t, 3>{4, 5, 6}));
}

}  // namespace
