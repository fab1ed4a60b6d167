// The shockwave: near and far enemies around the 150 px line, the points of a blast including the
// children its kills make, the shake, flash and clouds, and a second blast restarting them.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "weapon_fixture.h"

namespace {

using testing_support::WeaponTest;

struct Death {
    SpriteDataRef record;
    int32_t flag;
};
std::vector<Death> g_deaths;
int32_t g_children = 0;  // children the next split makes

TEnemyList RecordDeath(const SpriteDataRef& record, const PlayerRef&, int32_t flag)
{
    g_deaths.push_back({record, flag});
    return {};
}

class Shockwave : public WeaponTest {
protected:
    void SetUp() override
    {
        WeaponTest::SetUp();
        g_deaths.clear();
        g_children = 0;
    }
    void TearDown() override
    {
        g_deaths.clear();
        WeaponTest::TearDown();
    }
    // An enemy dx px right of the hero.
    static EnemyRef At(float dx, int32_t life)
    {
        EnemyRef enemy = PlaceEnemy(512 + dx, 384, 5, life);
        enemy->Die = &RecordDeath;
        return enemy;
    }
    void Blast() { Eat(Kind(TWeaponKindId::Shockwave)); }

public:
    // An enemy of life 1 at (x, y).
    static EnemyRef Weak(float x, float y) { return PlaceEnemy(x, y, 5, 1); }
};

// Splits into g_children weak enemies beside the dead one, appended to the live list.
TEnemyList Split(const SpriteDataRef& record, const PlayerRef& player, int32_t flag)
{
    RecordDeath(record, player, flag);
    TEnemyList children;
    for (int32_t i = 0; i < g_children; ++i) {
        EnemyRef child = Shockwave::Weak(record->Sprite->_X, record->Sprite->_Y);
        child->Die = &RecordDeath;
        children.push_back(child);
    }
    return children;
}

TEST_F(Shockwave, NearEnemiesLose11AndScore100FarOnesLose1AndScore10)
{
    const EnemyRef near = At(149.9f, 20), edge = At(150, 20), far = At(400, 20);
    const EnemyRef nearKill = At(-100, 11), farKill = At(-300, 1);
    Blast();
    EXPECT_EQ(near->Life, 9);
    EXPECT_EQ(near->HitCount, 11);
    EXPECT_EQ(edge->Life, 19);  // exactly 150 px counts as far
    EXPECT_EQ(edge->HitCount, 1);
    EXPECT_EQ(far->Life, 19);
    ASSERT_EQ(g_deaths.size(), 2u);
    EXPECT_EQ(g_deaths[0].record, nearKill);
    EXPECT_EQ(g_deaths[0].flag, TBullet::FASTSPLIT);
    EXPECT_EQ(g_deaths[1].record, farKill);
    EXPECT_EQ(g_deaths[1].flag, 0);
    EXPECT_EQ(Score(), 100 + 10 + 10 + 100 + 10);  // the enemies' own points are not added
    EXPECT_EQ(Plays(ShockExplode), 1);
    // Every enemy blinks down to 0.2 and back.
    Run(100);
    EXPECT_NEAR(far->Sprite->_Alpha, 0.6f, 0.01f);
    Run(200);
    EXPECT_NEAR(far->Sprite->_Alpha, 0.6f, 0.05f);  // on its way back up
    Run(200);
    EXPECT_NEAR(far->Sprite->_Alpha, 1.0f, 0.01f);
}

TEST_F(Shockwave, KillsChildrenOfASplitUnlessTheSplitEnemyWasLast)
{
    g_children = 2;
    struct Case {
        bool splitLast;
        int32_t deaths, score;
    };
    for (const Case& c : {Case{false, 3, 100 + 10 + 100 + 100}, Case{true, 1, 10 + 100}}) {
        SCOPED_TRACE(c.splitLast);
        g_deaths.clear();
        TEnemy::RemoveAll();
        const int32_t before = Score();
        if (c.splitLast) At(300, 20);
        const EnemyRef parent = At(50, 5);
        parent->Die = &Split;
        if (!c.splitLast) At(300, 20);
        Blast();
        EXPECT_EQ(static_cast<int32_t>(g_deaths.size()), c.deaths);
        EXPECT_EQ(Score() - before, c.score);
        EXPECT_EQ(TEnemy::Enemies.Count(), c.splitLast ? 3u : 1u);
    }
}

TEST_F(Shockwave, ABlastShakesTheLayersFlashesTheHeroAndRollsOutClouds)
{
    Blast();  // no enemy: everything but the points
    EXPECT_EQ(Score(), 0);
    EXPECT_EQ(Plays(ShockExplode), 1);
    for (int32_t n = 1; n <= 10; ++n) {
        EXPECT_EQ(Layer(n)->Fx_Find(FxKeyword::SHAKE) != nullptr, n <= 9) << n;
        EXPECT_EQ(Layer(n)->Fx_Find(FxKeyword::OFFSETTO) != nullptr, n <= 9) << n;
    }
    EXPECT_EQ(*hero->Sprite->_RGB, (std::array<int32_t, 3>{250, 97, 5}));
    EXPECT_EQ(hero->Sprite->_ScaleX, 2.5f);
    EXPECT_EQ(hero->Sprite->_ScaleY, 1.8f);
    int32_t big = 0, small = 0;
    for (int32_t n = 3; n <= 6; ++n) {
        big += SpritesShowing(n, "SHOCKWAVEBIGCLOUD");
        small += SpritesShowing(n, "SHOCKWAVEMINICLOUD");
    }
    EXPECT_EQ(big, 20);
    EXPECT_EQ(SpritesShowing(6, "SHOCKWAVEMINICLOUD"), small);
    EXPECT_GT(small, 5);
    EXPECT_LT(small, 20);
    // The hero is on layer 2: big clouds on 3 to 5, small ones on 6.
    EXPECT_EQ(SpritesShowing(2, "SHOCKWAVEBIGCLOUD") + SpritesShowing(6, "SHOCKWAVEBIGCLOUD"), 0);
    EXPECT_TRUE(hero->Channel(4)->Items->IsEmpty());  // an instant item takes no channel

    Run(150);
    Blast();  // a second blast restarts the shake and the flash
    for (int32_t n = 1; n <= 9; ++n) {
        int32_t shakes = 0;
        Layer(n)->_EffectList.ForEach([&](const FxRef& fx) { shakes += fx->mode.Id() == FxKeyword::SHAKE; });
        EXPECT_EQ(shakes, 1) << n;
    }
    EXPECT_EQ(*hero->Sprite->_RGB, (std::array<int32_t, 3>{250, 97, 5}));
    Run(520);
    EXPECT_EQ(Layer(1)->_OffsetX, 0.0f);
    EXPECT_EQ(*hero->Sprite->_RGB, (std::array<int32_t, 3>{255, 255, 255}));
    EXPECT_EQ(hero->Sprite->_ScaleX, 1.0f);
    Run(1100);
    for (int32_t n = 3; n <= 6; ++n) EXPECT_EQ(Layer(n)->_EntityList.Count(), 0u) << n;
}

}  // namespace
