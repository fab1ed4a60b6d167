// The bubble hooks: growing in and drifting, shrinking per hit, bursting and splitting (angles,
// offsets, fast splits, the full cascade of a BIG bubble), the burst sound rule, the toxic burst
// and the toxic dash's turns.
#include <gtest/gtest.h>

#include <cmath>

#include "game/play/angles.h"
#include "game/play/game_sounds.h"
#include "play_fixture.h"

namespace {

// Each test gets fresh test sounds in the global BubbleExplode and ToxicExplode, which the burst
// hooks play. Plays() can then count the plays per test, and TearDown nulls them before the base
// teardown.
class Bubbles : public testing_support::PlayTest {
protected:
    void SetUp() override
    {
        PlayTest::SetUp();
        BubbleExplode = TestSound();
        ToxicExplode = TestSound();
    }
    void TearDown() override
    {
        BubbleExplode = nullptr;
        ToxicExplode = nullptr;
        PlayTest::TearDown();
    }
    // A snapshot of the live enemies in list order, so orders and membership can be compared with
    // ==.
    static std::vector<EnemyRef> Live() { return TEnemy::Enemies.ToVector(); }
    // Returns the grow-in (SCALETO) effect's length in ms, or -1 when the sprite has none, so a
    // missing grow effect is not mistaken for a short one.
    static int32_t GrowthOf(const EnemyRef& e)
    {
        FxRef grow = Effect(e->Sprite, FxKeyword::SCALETO);
        return grow ? grow->stop - grow->start : -1;
    }
};

TEST_F(Bubbles, ABubbleGrowsInWhereItStandsAndThenWobblesAndDrifts)
{
    // The 200 delays the grow-in to now+200. It lasts 500 ms, so the wobble and the drift both
    // start at now+700 (200 + 500).
    EnemyRef b = TEnemy::CreateBubble(500, 400, SMALL, 30, 200, 1.0f);
    TSprite& s = *b->Sprite;
    EXPECT_EQ(s._ScaleX, 0.2f);
    EXPECT_EQ(s._Angle, 30);
    FxRef grow = Effect(b->Sprite, FxKeyword::SCALETO);
    EXPECT_EQ(grow->start, TGlobalTimer::_Time_ + 200);
    EXPECT_EQ(grow->stop - grow->start, 500);
    EXPECT_EQ(grow->Easing()->x2, 1.0f);
    EXPECT_EQ(grow->Easing()->y2, 1.2f);
    FxRef wobble = Effect(b->Sprite, FxKeyword::SCALE);
    EXPECT_EQ(wobble->start, TGlobalTimer::_Time_ + 700);
    FxRef move = Effect(b->Sprite, FxKeyword::MOVE);
    EXPECT_EQ(move->start, TGlobalTimer::_Time_ + 700);
    // The drift follows the bubble's 30 degree angle. At 70 px that gives a ≈ 60.6 and b = 35.
    EXPECT_NEAR(move->a, 70 * CosDeg(30), 1e-4);
    EXPECT_NEAR(move->b, 70 * SinDeg(30), 1e-4);

    // At 690 ms the grow-in, which ends at 700, is still running.
    Run(690);
    EXPECT_EQ(s._X, 500);  // still while growing
    // Now 1700 ms have passed in all, so the drift has run for 1000 ms. x sits at 500 + 60.6
    // within 2 px, which matches a and b as pixels per second.
    Run(1010);
    EXPECT_NEAR(s._X, 500 + 70 * CosDeg(30), 2);

    // A growth factor of 0.1 scales the 500 ms grow-in down to 50 ms.
    EnemyRef fast = TEnemy::CreateBubble(500, 400, SMALL, 30, 0, 0.1f);
    EXPECT_EQ(GrowthOf(fast), 50);
}

TEST_F(Bubbles, ATinyBubbleShrinksOnEachOfNineHitsAndBurstsOnTheTenth)
{
    EnemyRef tiny = TEnemy::CreateBubble(300, 300, TINY, 0, 0, 1.0f);
    // 600 ms lets the 500 ms grow-in finish, since a bubble still growing is passed through by
    // shots.
    Run(600);
    // TINY's Reduction table holds one scale factor per hit: factor hit-1 applies after hit number
    // hit.
    const std::vector<float>& factors = *TINY->Reduction;
    for (int hit = 1; hit <= 9; ++hit) {
        BulletRef shot = PlaceShot(tiny->Sprite->_Xend, tiny->Sprite->_Yend, 5);
        ASSERT_EQ(shot->CheckCollision(nullptr), 1) << hit;
        const float f = factors[hit - 1];
        // Each hit sets the scale to its factor f and the collision radius to TINY->Radius * f.
        // The wobble restarts between f and 1.2f, so it keeps pace with the smaller size.
        EXPECT_EQ(tiny->Sprite->_ScaleX, f) << hit;
        EXPECT_FLOAT_EQ(tiny->CollisionRadius, TINY->Radius * f);
        ASSERT_NE(Effect(tiny->Sprite, FxKeyword::ALPHAFADE), nullptr);  // the flash
        FxRef wobble = Effect(tiny->Sprite, FxKeyword::SCALE);
        EXPECT_EQ(wobble->a, f);
        EXPECT_FLOAT_EQ(wobble->b, 1.2f * f);
        Run(200);
    }
    // The tenth shot kills. The bubble leaves the enemy list, and since a killing hit runs no hit
    // reaction, HitCount stays 9.
    BulletRef last = PlaceShot(tiny->Sprite->_Xend, tiny->Sprite->_Yend, 5);
    last->CheckCollision(nullptr);
    EXPECT_FALSE(tiny->Link.InList());
    EXPECT_EQ(tiny->HitCount, 9);
    EXPECT_FLOAT_EQ(tiny->CollisionRadius, TINY->Radius * factors[8]);  // no tenth reaction

    // Past the end of its factors a bubble only flashes.
    EnemyRef toxic = TEnemy::CreateBubble(0, 0, TOXIC, 0, 0, 1.0f);
    // With all effects cleared, any ALPHAFADE found afterwards must come from this Hit.
    toxic->Sprite->Fx_Clear("ALL");
    // HitCount 4 points past the end of TOXIC's factor table, so the scale keeps its initial 0.2
    // and the radius stays TOXIC->Radius.
    toxic->HitCount = 4;
    toxic->Hit(0, 0, 0);
    EXPECT_EQ(toxic->Sprite->_ScaleX, 0.2f);
    EXPECT_EQ(toxic->CollisionRadius, TOXIC->Radius);
    EXPECT_NE(Effect(toxic->Sprite, FxKeyword::ALPHAFADE), nullptr);
}

TEST_F(Bubbles, ASplitSendsEachChildFromTheCentreAlongItsOwnHeading)
{
    // The first child's heading may vary between calls within 60..100, so ten rounds are run to
    // check the range and the +45 rule each time.
    for (int round = 0; round < 10; ++round) {
        TEnemy::RemoveAll();
        EnemyRef big = TEnemy::CreateBubble(400, 300, BIG, 100, 0, 1.0f);
        // A fractional centre checks that the offset is added before truncation. For heading 80
        // the child lands at trunc(400.7 + 2.60) = 403 and trunc(300.2 + 14.77) = 314.
        big->Sprite->Position(400.7f, 300.2f);
        const TEnemyList children = big->Kill(nullptr, 0);
        ASSERT_EQ(children.size(), 2u);
        const int32_t a = children[0]->Angle;
        EXPECT_GE(a, 60);
        EXPECT_LE(a, 100);
        EXPECT_EQ(children[1]->Angle, a + 45);
        for (const EnemyRef& child : children) {
            EXPECT_TRUE(child->IsA(MEDIUM));
            EXPECT_EQ(child->Sprite->_X, std::trunc(400.7 + 15 * CosDeg(child->Angle)));
            EXPECT_EQ(child->Sprite->_Y, std::trunc(300.2 + 15 * SinDeg(child->Angle)));
            // No killer and flag 0 make this a plain split, so each child gets the full 500 ms
            // grow-in.
            EXPECT_EQ(GrowthOf(child), 500);
            EXPECT_EQ(Effect(child->Sprite, FxKeyword::AUTOSHOW)->start, TGlobalTimer::_Time_);
        }
        // The parent is gone, and only the two children are live, in the order Kill returned them.
        EXPECT_EQ(Live(), children);
    }
}

TEST_F(Bubbles, ABigBubbleIsFifteenBubblesToShootDown)
{
    // If every split yields two children down to TINY, which yields none, the kills come to 1 + 2
    // + 4 + 8 = 15.
    TEnemy::CreateBubble(500, 400, BIG, 0, 0, 1.0f);
    int kills = 0;
    while (!TEnemy::Enemies.IsEmpty()) {
        Run(600);  // every child grows in before it can be hit
        EnemyRef target = TEnemy::First();
        BulletRef shot = PlaceShot(target->Sprite->_Xend, target->Sprite->_Yend, 1, TBullet::FASTSPLIT);
        // Damage 10 equals a TINY bubble's life of 10. The FASTSPLIT bit reaches the death hook,
        // so every child still growing in must show the 50 ms fast grow-in.
        shot->Damage = 10;
        ASSERT_EQ(shot->CheckCollision(nullptr), 1);
        ++kills;
        for (const EnemyRef& e : Live()) {
            if (e->Sprite->Fx_Find(FxKeyword::SCALETO)) {
                EXPECT_EQ(GrowthOf(e), 50);  // a fast split
            }
        }
    }
    EXPECT_EQ(kills, 15);
}

TEST_F(Bubbles, TheBurstSoundPlaysUnlessAPickUpDroppedInstead)
{
    PlayerRef hero = PlaceHero(900, 700, 10);
    const struct {
        EnemyRef* type;
        bool byPlayer;
        int plays;
        size_t children;
    } cases[] = {
        {&SMALL, true, 1, 2},   // a split always bursts aloud
        {&SMALL, false, 1, 2},  // also when it expired
        {&TINY, false, 1, 0},   // no killer: no drop, the burst sounds
        {&TINY, true, 1, 0},    // the drop draw gave nothing
    };
    for (const auto& c : cases) {
        TEnemy::RemoveAll();
        // Emptying the fade list resets what Plays() reports, so each case counts from zero.
        BubbleExplode->FadeList->Clear();
        EnemyRef b = TEnemy::CreateBubble(300, 300, *c.type, 0, 0, 1.0f);
        // The layer-3 entity count is taken before the kill, so the burst's added pieces can be
        // counted.
        const size_t entities = Layer(3)->_EntityList.Count();
        EXPECT_EQ(b->Kill(c.byPlayer ? hero : nullptr, 0).size(), c.children);
        EXPECT_EQ(Plays(BubbleExplode), c.plays);
        // The dying sprite shrinks, fades and leaves by itself.
        EXPECT_EQ(b->Sprite->Removed(), 0);
        EXPECT_NE(Effect(b->Sprite, FxKeyword::AUTOREMOVE), nullptr);
        if (c.children == 0) {
            // The burst picture: a flash and five particles.
            EXPECT_EQ(Layer(3)->_EntityList.Count(), entities + 6);
        }
        // After 250 ms the AUTOREMOVE has taken the dying sprite out.
        Run(250);
        EXPECT_NE(b->Sprite->Removed(), 0);
    }
}

TEST_F(Bubbles, AToxicBubbleBurstsAloneWhateverKilledIt)
{
    PlayerRef hero = PlaceHero(900, 700, 10);
    EnemyRef t = TEnemy::CreateBubble(300, 300, TOXIC, 0, 0, 1.0f);
    const size_t entities = Layer(3)->_EntityList.Count();
    // Even when killed by the hero with flag 16, a toxic bubble yields no children. It plays only
    // its own sound.
    EXPECT_TRUE(t->Kill(hero, 16).empty());
    EXPECT_EQ(Plays(ToxicExplode), 1);
    EXPECT_EQ(Plays(BubbleExplode), 0);
    EXPECT_EQ(Layer(3)->_EntityList.Count(), entities + 7);  // a flash and six droplets
    EXPECT_TRUE(TEnemy::Enemies.IsEmpty());
}

TEST_F(Bubbles, AKilledRecordAlreadyLeavingDiesWithoutSplitting)
{
    EnemyRef big = TEnemy::CreateBubble(300, 300, BIG, 0, 0, 1.0f);
    // AutoRemove marks the record as already leaving. The following hit swaps its Die hook to
    // DummyDie, so Kill returns nothing.
    big->Sprite->Fx_AutoRemove(500);
    big->Hit(300, 300, 0);
    EXPECT_EQ(big->Die, &TSpriteData::DummyDie);
    EXPECT_TRUE(big->Kill(nullptr, 0).empty());
    // Only the record's hook is swapped: the BIG template keeps BubbleDie.
    EXPECT_EQ(BIG->Die, &BubbleDie);
    big->Hit(0, 0, 1);  // a flagged hit counts nothing
    // The count of 1 comes from the unflagged hit at 300, 300.
    EXPECT_EQ(big->HitCount, 1);
}

class ToxicDash : public Bubbles {
protected:
    PlayerRef hero;
    void SetUp() override
    {
        Bubbles::SetUp();
        hero = PlaceHero(512, 700, 20);
    }
    // Three dashing bubbles and a plain one, grown in; the next dash is due.
    std::vector<EnemyRef> Field()
    {
        // Two TOXIC and one TOXICHOLE2 dash, and the TINY at index 1 never does.
        std::vector<EnemyRef> field{TEnemy::CreateBubble(100, 100, TOXIC, 0, 0, 1.0f),
                                    TEnemy::CreateBubble(900, 100, TINY, 0, 0, 1.0f),
                                    TEnemy::CreateBubble(200, 100, TOXICHOLE2, 0, 0, 1.0f),
                                    TEnemy::CreateBubble(300, 100, TOXIC, 0, 0, 1.0f)};
        Run(600);
        // Setting AttackTimer a second back makes the next dash due at once.
        AttackTimer = TGlobalTimer::_Time_ - 1000;
        return field;
    }
    // The bubble is heading straight at the hero.
    bool Aims(const EnemyRef& e) const
    {
        FxRef move = Effect(e->Sprite, FxKeyword::MOVE);
        // The heading to the hero is cut to whole degrees. From (100, 100) to (512, 700),
        // atan2(600, 412) ≈ 55.5 gives 55. A matching MOVE must start this very ms at 120 px along
        // that heading.
        const double a = std::trunc(ATan2Deg(hero->Sprite->_Y - e->Sprite->_Y, hero->Sprite->_X - e->Sprite->_X));
        return move && move->start == TGlobalTimer::_Time_ && std::abs(move->a - 120 * CosDeg(a)) < 1e-3 &&
               std::abs(move->b - 120 * SinDeg(a)) < 1e-3;
    }
};

TEST_F(ToxicDash, TheBubblesDashInListOrderAtMostOnceASecond)
{
    std::vector<EnemyRef> f = Field();
    // The TINY is skipped, and after the last dasher the turn comes back to f[0].
    const std::vector<EnemyRef> order{f[0], f[2], f[3], f[0]};
    for (size_t turn = 0; turn < order.size(); ++turn) {
        // The loop takes up to 100 frames of 10 ms and stops in the frame where a dash set
        // AttackTimer to now.
        for (int i = 0; i < 100; ++i) {
            Frame(10);
            TEnemy::UpdateAll();
            if (AttackTimer == TGlobalTimer::_Time_) break;
        }
        ASSERT_EQ(AttackTimer, TGlobalTimer::_Time_) << turn;
        EXPECT_TRUE(Aims(order[turn])) << turn;
        for (const EnemyRef& e : f)
            if (e != order[turn]) {
                EXPECT_FALSE(Aims(e)) << turn;
            }
        const int32_t dashedAt = AttackTimer;
        // 990 ms after a dash is still short of a second. The 9 ms more plus the next 10 ms frame
        // bring it past.
        Frame(990);
        TEnemy::UpdateAll();
        EXPECT_EQ(AttackTimer, dashedAt);  // not before a second has passed
        Frame(9);
    }
}

TEST_F(ToxicDash, TheListTurnsOneStepACallUntilADashingBubbleComesUp)
{
    std::vector<EnemyRef> f = Field();
    f[1]->GoFront();  // [TINY, TOXIC, TOXICHOLE2, TOXIC]
    // The head is the TINY, which doesn't dash. One call moves it to the back and ends without a
    // dash.
    ToxicUpdate(nullptr);
    EXPECT_EQ(Live(), (std::vector<EnemyRef>{f[0], f[2], f[3], f[1]}));
    EXPECT_NE(AttackTimer, TGlobalTimer::_Time_);
    // Now f[0] is at the head: it dashes at the hero and goes to the back in the same call.
    ToxicUpdate(nullptr);
    EXPECT_EQ(Live(), (std::vector<EnemyRef>{f[2], f[3], f[1], f[0]}));
    EXPECT_EQ(AttackTimer, TGlobalTimer::_Time_);
    EXPECT_TRUE(Aims(f[0]));
    ToxicUpdate(nullptr);  // within the second: nothing turns
    EXPECT_EQ(TEnemy::First(), f[2]);
}

TEST_F(ToxicDash, AHeroWithLifeExactlyZeroIsNoTarget)
{
    Field();
    const std::vector<EnemyRef> before = Live();
    hero->Life->Value = 0;
    // A hero at exactly 0 life is no target: nothing turns and no dash starts.
    ToxicUpdate(nullptr);
    EXPECT_EQ(Live(), before);
    EXPECT_NE(AttackTimer, TGlobalTimer::_Time_);
    hero->Life->Value = -990;  // killed by a toxic contact: still aimed at
    ToxicUpdate(nullptr);
    EXPECT_EQ(AttackTimer, TGlobalTimer::_Time_);
}

TEST_F(ToxicDash, SeveralPlayersAreAttackedInTurn)
{
    std::vector<EnemyRef> f = Field();
    PlayerRef second = PlaceHero(100, 700, 20);
    // The first player was attacked (f[0] aims at hero) and moved behind the second one.
    ToxicUpdate(nullptr);
    EXPECT_EQ(TPlayer::Players.First(), second);
    EXPECT_EQ(TPlayer::Players.Last(), hero);
    EXPECT_TRUE(Aims(f[0]));
}

}  // namespace
