// The enemy types table: the nine prototypes in registry order with their numbers, size factors,
// split types and hooks.
#include <gtest/gtest.h>

#include "game/content/enemy_types_table.h"
#include "game/play/bubble.h"
#include "game/play/enemy.h"
#include "game/play/villain.h"
#include "support/engine_fixture.h"

namespace {

// Fixture that builds the enemy prototypes fresh for each test on top of the engine set-up, and
// empties the registry afterwards.
class EnemyTypes : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // Runs after the base set-up, so every test here starts from the same nine freshly built
        // prototypes.
        BuildEnemyTypes();
    }
    void TearDown() override
    {
        // Emptying the registry before the base tear-down means the next test's BuildEnemyTypes
        // starts from an empty list.
        TEnemy::EnemyType.clear();
        EngineTest::TearDown();
    }
};

TEST_F(EnemyTypes, TheNineTypesAreRegisteredInTheirFixedOrder)
{
    const std::vector<EnemyRef> order{TINY, SMALL, MEDIUM, BIG, TOXIC, KRALL, KRALLBULLET, TOXICHOLE, TOXICHOLE2};
    // Comparing the whole vector checks the count of nine and the order in one step.
    EXPECT_EQ(TEnemy::EnemyType, order);
    // Find gives the position in the registry, e.g. KRALLBULLET at 6 and TOXICHOLE2 at 8.
    for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(TEnemy::Find(order[i]), static_cast<int32_t>(i));
    // A prototype that was made but never registered still yields 0, so an unknown type is treated
    // as TINY.
    EXPECT_EQ(TEnemy::Find(TEnemyData::New()), 0);  // unregistered: read as the first type
    // Two types, one look: the copies are told apart by UID.
    EXPECT_EQ(TOXICHOLE2->Label, TOXIC->Label);
    EXPECT_NE(TOXICHOLE2->UID, TOXIC->UID);
}

TEST_F(EnemyTypes, EachRowCarriesItsNumbers)
{
    // One row per prototype; factors is the expected length of its Reduction list, and firstFactor
    // and lastFactor are its two ends, left at 0 where the list is empty.
    const struct {
        EnemyRef* type;
        const char* label;
        int32_t speed, life, damage, points, duration, hitMode;
        float radius;
        size_t factors;
        float firstFactor, lastFactor;
    } rows[] = {
        {&TINY, "TINY", 80, 10, 1, 25, FOREVER, 0, 19.55f, 10, 0.972f, 0.727f},
        {&SMALL, "SMALL", 70, 10, 1, 25, FOREVER, 0, 34.5f, 10, 0.96f, 0.604f},
        {&MEDIUM, "MEDIUM", 60, 10, 1, 25, FOREVER, 0, 51.75f, 10, 0.971f, 0.713f},
        {&BIG, "BIG", 50, 10, 1, 25, FOREVER, 0, 80.5f, 10, 0.966f, 0.667f},
        {&TOXIC, "TOXIC", 120, 4, 999, 25, FOREVER, 0, 19.55f, 4, 0.9f, 0.6f},
        {&KRALL, "KRALL", 0, 100, 1, 10000, FOREVER, 1, 85.1f, 0, 0, 0},
        {&KRALLBULLET, "KRALLBULLET", 300, 10, 1, 25, 4000, 0, 17.0f, 0, 0, 0},
        {&TOXICHOLE, "KRALLTOXIC", 120, 4, 999, 25, FOREVER, 0, 19.55f, 4, 0.9f, 0.6f},
        {&TOXICHOLE2, "TOXIC", 120, 4, 999, 25, FOREVER, 0, 19.55f, 4, 0.9f, 0.6f},
    };
    for (const auto& r : rows) {
        // r.type points at the global reference, so two dereferences reach the prototype built in
        // SetUp.
        const TEnemyData& t = **r.type;
        // Tags every failure in this pass with the row's label, so a wrong number names its type.
        SCOPED_TRACE(r.label);
        EXPECT_EQ(t.Label, r.label);
        EXPECT_EQ(t.Speed, r.speed);
        EXPECT_EQ(t.Life, r.life);
        EXPECT_EQ(t.Damage, r.damage);
        EXPECT_EQ(t.Points, r.points);
        EXPECT_EQ(t.Duration, r.duration);
        EXPECT_EQ(t.HitMode, r.hitMode);
        EXPECT_FLOAT_EQ(t.CollisionRadius, r.radius);
        // Radius must equal CollisionRadius exactly, not only within float tolerance.
        EXPECT_EQ(t.Radius, t.CollisionRadius);
        // ASSERT ends the test on a wrong length, so front and back below are never read from a
        // list of unexpected size.
        ASSERT_EQ(t.Reduction->size(), r.factors);
        // KRALL and KRALLBULLET have no factors, so their end values are not checked.
        if (r.factors == 0) continue;
        EXPECT_FLOAT_EQ(t.Reduction->front(), r.firstFactor);
        EXPECT_FLOAT_EQ(t.Reduction->back(), r.lastFactor);
        // Each factor a little smaller than the one before.
        for (size_t i = 1; i < r.factors; ++i) EXPECT_LT((*t.Reduction)[i], (*t.Reduction)[i - 1]);
    }
}

TEST_F(EnemyTypes, SplitsAndHooks)
{
    // Only the three larger bubbles split, each into two of the next size down: BIG to MEDIUM to
    // SMALL to TINY.
    EXPECT_EQ(*BIG->Splits, (TEnemyList{MEDIUM, MEDIUM}));
    EXPECT_EQ(*MEDIUM->Splits, (TEnemyList{SMALL, SMALL}));
    EXPECT_EQ(*SMALL->Splits, (TEnemyList{TINY, TINY}));
    // TINY ends the chain, and none of the other five types splits at all.
    for (const EnemyRef& t : {TINY, TOXIC, KRALL, KRALLBULLET, TOXICHOLE, TOXICHOLE2}) EXPECT_TRUE(t->Splits->empty());

    // The four bubble sizes share one set of set-up, hit, update and death hooks.
    for (const EnemyRef& t : {TINY, SMALL, MEDIUM, BIG}) {
        EXPECT_EQ(t->SetUp, &SetBubble);
        EXPECT_EQ(t->HitFX, &BubbleHitFX);
        EXPECT_EQ(t->Update, &TEnemyData::DummyCall1);
        EXPECT_EQ(t->Die, &BubbleDie);
    }
    EXPECT_EQ(TOXIC->SetUp, &SetBubble);
    EXPECT_EQ(TOXIC->Update, &ToxicUpdate);
    EXPECT_EQ(TOXIC->Die, &ToxicDie);
    // KRALL is the only prototype whose SetUp is DummyCall0.
    EXPECT_EQ(KRALL->SetUp, &TEnemyData::DummyCall0);
    EXPECT_EQ(KRALL->HitFX, &KRALLHit);
    EXPECT_EQ(KRALL->Update, &KRALLUpdate);
    EXPECT_EQ(KRALL->Die, &KRALLDie);
    EXPECT_EQ(KRALLBULLET->SetUp, &SetKRALLBullet);
    EXPECT_EQ(KRALLBULLET->HitFX, &BubbleHitFX);
    EXPECT_EQ(KRALLBULLET->Die, &KRALLBulletDie);
    EXPECT_EQ(TOXICHOLE->SetUp, &SetToxicHole);
    EXPECT_EQ(TOXICHOLE->Update, &TEnemyData::DummyCall1);
    EXPECT_EQ(TOXICHOLE->Die, &ToxicDie);
    EXPECT_EQ(TOXICHOLE2->SetUp, &SetToxicHole2);
    EXPECT_EQ(TOXICHOLE2->Update, &ToxicUpdate);
    EXPECT_EQ(TOXICHOLE2->Die, &ToxicDie);
    // All four of these share the bubbles' hit effect.
    for (const EnemyRef& t : {TOXIC, KRALLBULLET, TOXICHOLE, TOXICHOLE2}) EXPECT_EQ(t->HitFX, &BubbleHitFX);
}

}  // namespace
