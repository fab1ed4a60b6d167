// The screen fader on a hand-moved clock: the results of both entry points, when each form's
// pieces show, grow, shrink, fade and vanish, and InUse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/global_timer.h"
#include "engine/graphics/layer.h"
#include "engine/graphics/shape.h"
#include "game/frontend/menus/screen_fader.h"
#include "menu_fixture.h"

namespace {

class Fader : public testing_support::MenuTest {
protected:
    void TearDown() override
    {
        // Empties the fader's list after each test, so the next test's Count and InUse start from
        // no pieces.
        TScreenFader::Entities.Clear();
        MenuTest::TearDown();
    }
    // Pieces come back in the list's order; Square relies on a blocky fade adding its 48 squares
    // column by column, six rows each.
    static std::vector<EntityRef> Pieces() { return TScreenFader::Entities.ToVector(); }
    // The square of column c and row r of a blocky fade made first.
    static EntityRef Square(int c, int r) { return Pieces()[static_cast<size_t>(c * 6 + r)]; }
};

// Each result is when the cover is complete, counted from p. For example, BLOCKY at p 1300 returns
// 200, and its odd squares reach full width at 1500.
TEST_F(Fader, EntryPointResults)
{
    struct Case {
        const char* mode;
        int32_t p, delay, fixed, expected;
    } cases[] = {
        {"BLOCKY", 1300, 500, 0, 200},   // not enough time before p: starts at the delay
        {"SIMPLE", 0, 100, 0, 1100},
        {"SIMPLE", 3000, 500, 0, -100},  // pushed back to vanish at p
        {"blocky", 3000, 500, 1, 1500},  // fixed: starts at delay + p
        {"SIMPLE", 1600, 500, 0, -100},  // exactly enough time
        {"SIMPLE", 1599, 500, 0, -99},  // 1 ms short: starts at the delay
    };
    // The cases pile up in one list; only the returned values are checked here, not the pieces.
    for (const Case& c : cases) EXPECT_EQ(TScreenFader::CreateFadeIn(c.mode, c.p, c.delay, c.fixed), c.expected) << c.p;
    EXPECT_EQ(TScreenFader::CreateFadeOut("BLOCKY", 2000, 500), 1600);
    EXPECT_EQ(TScreenFader::CreateFadeOut("SIMPLE", 0, 0), 1100);
}

TEST_F(Fader, BlockyFadeInClosesInTwoWaves)
{
    EXPECT_EQ(TScreenFader::CreateFadeIn("BLOCKY", 1300, 500, 0), 200);
    ASSERT_EQ(TScreenFader::Entities.Count(), 48u);
    // Square(3, 1) is index 19. Its centre is 128 * 3 + 64 = 448 by 128 + 64 = 192, and (3 + 1) is
    // even, so it is in the first wave.
    const EntityRef even = Square(3, 1), odd = Square(3, 2);
    EXPECT_FLOAT_EQ(even->_X, 448);
    EXPECT_FLOAT_EQ(even->_Y, 192);
    EXPECT_FLOAT_EQ(odd->_Y, 320);
    EXPECT_EQ(even->_Layer, Layer(10));
    // The fader's last piece is the last entity of layer 10, so it draws over everything else.
    EXPECT_EQ(Layer(10)->_EntityList.Last(), Pieces().back());  // on top of the top layer

    // The even squares stay hidden until the delay of 500, then widen over 500 ms, about half way
    // at 700.
    At(499);
    EXPECT_EQ(even->_Visible, 0);
    At(700);
    EXPECT_EQ(even->_Visible, 1);
    EXPECT_NEAR(even->_ScaleX, 0.5f, 0.03);
    EXPECT_FLOAT_EQ(even->_ScaleY, 1.0f);
    EXPECT_EQ(odd->_Visible, 0);
    At(1000);
    EXPECT_FLOAT_EQ(even->_ScaleX, 1.0f);
    // The odd wave starts as the even one ends at 1000 and also takes 500 ms.
    At(1200);
    EXPECT_EQ(odd->_Visible, 1);
    EXPECT_NEAR(odd->_ScaleX, 0.5f, 0.03);
    At(1500);  // black by p + result
    EXPECT_FLOAT_EQ(odd->_ScaleX, 1.0f);
    EXPECT_EQ(TScreenFader::InUse(), 1);
    // The pieces outlive the black point by 100 ms and are gone just after 1600.
    At(1599);
    EXPECT_EQ(even->Removed(), 0);
    At(1601);
    EXPECT_EQ(even->Removed(), 1);
    EXPECT_EQ(TScreenFader::InUse(), 0);
    EXPECT_EQ(TScreenFader::Entities.Count(), 0u);
}

TEST_F(Fader, SimpleFadeInIsPushedBackToVanishAtP)
{
    // With 3000 ms before p, the fade is pushed back: it shows from 1900, is opaque at 2900 (p -
    // 100) and is removed at p.
    EXPECT_EQ(TScreenFader::CreateFadeIn("SIMPLE", 3000, 500, 0), -100);
    ASSERT_EQ(TScreenFader::Entities.Count(), 1u);
    const EntityRef cover = Pieces()[0];
    EXPECT_FLOAT_EQ(cover->_X, 512);
    EXPECT_FLOAT_EQ(cover->_Y, 384);
    At(1899);
    EXPECT_EQ(cover->_Visible, 0);
    At(2400);
    EXPECT_EQ(cover->_Visible, 1);
    EXPECT_NEAR(cover->_Alpha, 0.5f, 0.01f);
    At(2900);
    EXPECT_NEAR(cover->_Alpha, 1.0f, 0.01f);
    At(2999);
    EXPECT_EQ(cover->Removed(), 0);
    At(3001);
    EXPECT_EQ(cover->Removed(), 1);
}

TEST_F(Fader, FixedBlockyFadeInStartsAfterDelayAndP)
{
    // Fixed mode ignores the push-back. The first wave starts at p + delay = 3500, and the result
    // is 1500 past p.
    EXPECT_EQ(TScreenFader::CreateFadeIn("blocky", 3000, 500, 1), 1500);
    const EntityRef even = Square(0, 0), odd = Square(0, 1);
    At(3499);
    EXPECT_EQ(even->_Visible, 0);
    At(3700);
    EXPECT_NEAR(even->_ScaleX, 0.5f, 0.03);
    At(4200);
    EXPECT_NEAR(odd->_ScaleX, 0.5f, 0.03);
    At(4599);
    EXPECT_EQ(odd->Removed(), 0);
    At(4601);
    EXPECT_EQ(odd->Removed(), 1);
}

TEST_F(Fader, BlockyFadeOutCoversAtOnceAndOpensAfterDelayAndP)
{
    // Fading out, every square is whole and opaque at once. Even squares shrink from 2500, odd
    // ones from 3000, and all are removed after 3600.
    EXPECT_EQ(TScreenFader::CreateFadeOut("BLOCKY", 2000, 500), 1600);
    const EntityRef even = Square(5, 3), odd = Square(5, 2);
    for (const EntityRef& e : {even, odd}) {
        EXPECT_EQ(e->_Visible, 1);
        EXPECT_FLOAT_EQ(e->_ScaleX, 1.0f);
        EXPECT_FLOAT_EQ(e->_Alpha, 1.0f);
    }
    At(2499);
    EXPECT_FLOAT_EQ(even->_ScaleX, 1.0f);
    At(2700);
    EXPECT_NEAR(even->_ScaleX, 0.5f, 0.03);
    EXPECT_FLOAT_EQ(odd->_ScaleX, 1.0f);
    At(3200);
    EXPECT_FLOAT_EQ(even->_ScaleX, 0.0f);
    EXPECT_NEAR(odd->_ScaleX, 0.5f, 0.03);
    At(3599);
    EXPECT_EQ(odd->Removed(), 0);
    At(3601);
    EXPECT_EQ(odd->Removed(), 1);
}

TEST_F(Fader, SimpleFadeOutLiftsFromFullBlack)
{
    // The single cover lifts from 300 over 1000 ms (half alpha at 800), so the result is 1400.
    EXPECT_EQ(TScreenFader::CreateFadeOut("SIMPLE", 0, 300), 1400);
    const EntityRef cover = Pieces()[0];
    EXPECT_EQ(cover->_Visible, 1);
    EXPECT_FLOAT_EQ(cover->_Alpha, 1.0f);
    At(800);
    EXPECT_NEAR(cover->_Alpha, 0.5f, 0.01f);
    At(1401);
    EXPECT_EQ(cover->Removed(), 1);
}

TEST_F(Fader, InUseForgetsPiecesOfAnEmptiedScene)
{
    EXPECT_EQ(TScreenFader::InUse(), 0);
    TScreenFader::CreateFadeIn("SIMPLE", 0, 0, 0);
    // One simple cover plus 48 squares makes 49 pieces. Emptying the scene drops them from the
    // fader's list too.
    TScreenFader::CreateFadeOut("BLOCKY", 0, 0);
    EXPECT_EQ(TScreenFader::InUse(), 1);
    EXPECT_EQ(TScreenFader::Entities.Count(), 49u);
    tLAYER::RemoveAllEntity();
    EXPECT_EQ(TScreenFader::InUse(), 0);
    EXPECT_EQ(TScreenFader::Entities.Count(), 0u);
}

}  // namespace
