// The real start-up builds the enemy types once, in their registry order, and a game starts with
// no enemy left over.
#include <gtest/gtest.h>

#include "game/content/enemy_types_table.h"
#include "game/play/enemy.h"
#include "support/harness.h"

namespace {

TEST(EnemyTypesAtStartUp, TheNineTypesAreRegisteredOnceInTableOrder)
{
    size_t typesInGame = 0;
    const harness::TRunResult run = harness::Run([&](harness::TFrameInput& in) {
        if (in.Step() != "GAME") return;
        typesInGame = TEnemy::EnemyType.size();
        if (in.FramesInStep() == 3) in.Terminate();
    });
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(typesInGame, 9u);
    const std::vector<EnemyRef> order{TINY, SMALL, MEDIUM, BIG, TOXIC, KRALL, KRALLBULLET, TOXICHOLE, TOXICHOLE2};
    EXPECT_EQ(TEnemy::EnemyType, order);
    EXPECT_EQ(TEnemy::Find(KRALL), 5);
    EXPECT_EQ(TEnemy::Find(TOXICHOLE2), 8);
    ASSERT_FALSE(run.trace.empty());
    EXPECT_NE(run.trace.back().find(" enemies=0"), std::string::npos) << run.trace.back();
}

}  // namespace
