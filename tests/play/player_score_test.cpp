// The score counter (its random split, the counting display) and the life bar (hearts placed,
// popping in, flashing, shrinking and leaving) with the examples the game's rules give.
#include <gtest/gtest.h>

#include <set>

#include "hero_fixture.h"

using testing_support::HeroTest;

namespace {

using ScoreCounter = HeroTest;
using LifeBar = HeroTest;

// The SCALETO record of a heart with its schedule relative to t0 and its target scale.
struct TPop {
    // Tests for the score counter and the life bar, run in the HeroTest fixture. The score tests
    // seed the random generator and check that AddScore keeps Value() equal to the points added
    // while it splits them across Value1, Value2 and Value3, and that Update steps the shown count
    // by ScoreStep towards the score. The life bar tests note the time t0 before a change, read
    // each heart's SCALETO schedule through PopOf, advance the clock with Frame, and then check
    // the settled bar with ExpectBarInvariant.
    int32_t start, length;
    float target;
};
TPop PopOf(const SpriteRef& heart, int32_t t0)
{
    FxRef fx = heart->Fx_Find(FxKeyword::SCALETO);
    // A heart with no SCALETO effect gives all -1, which the tests read as a heart the change left
    // alone.
    if (!fx) return {-1, -1, -1.0f};
    // The start is relative to t0, the length is stop minus start, and the target scale is the
    // easing's x2.
    return {fx->start - t0, fx->stop - fx->start, fx->Easing()->x2};
}

// The bar holds ceil(Value / 3) hearts, all full but a partial last one.
void ExpectBarInvariant(const TPlayerLife& life)
{
    // (Value + 2) / 3 rounds up: 7 points give 3 hearts and 9 give 3. Zero or negative life gives
    // no hearts.
    const int32_t hearts = life.Value > 0 ? (life.Value + 2) / 3 : 0;
    ASSERT_EQ(static_cast<int32_t>(life.LifeBar.size()), hearts);
    for (int32_t i = 0; i < hearts; ++i) {
        // This is the points in heart i, from 1 to 3. The scale drops 0.2 per missing point, so
        // with 8 life the last heart has 2 points and scale 0.8.
        const int32_t points = std::min(3, life.Value - 3 * i);
        EXPECT_NEAR(life.LifeBar[static_cast<size_t>(i)]->_ScaleX, 1.0f - 0.2f * static_cast<float>(3 - points), 1e-4)
            << "heart " << i;
        EXPECT_EQ(life.LifeBar[static_cast<size_t>(i)]->_Visible, 1);
    }
}

}  // namespace

TEST_F(ScoreCounter, TheScoreIsTheSumOfItsPointsWhateverTheSplit)
{
    std::set<int32_t> firstFactors;
    // Thirty seeds let the drawn split vary, which the last check needs.
    for (int32_t seed = 1; seed <= 30; ++seed) {
        SeedRnd(seed);
        auto score = TPlayerScore::New();
        // A score of 3 stays wholly in the remainder Value3, and both factors are zero.
        score->AddScore(3);
        EXPECT_EQ(score->Value1, 0);
        EXPECT_EQ(score->Value2, 0);
        EXPECT_EQ(score->Value3, 3);
        // At 7 points the first factor is drawn from 3 to 5 and Value2 is the integer quotient: a
        // factor of 4 gives 1.
        score->AddScore(4);
        EXPECT_GE(score->Value1, 3);
        EXPECT_LE(score->Value1, 5);
        EXPECT_EQ(score->Value2, 7 / score->Value1);
        EXPECT_EQ(score->Value(), 7);
        firstFactors.insert(score->Value1);
        int32_t sum = 7;
        // The -7 checks that a loss also keeps the sum exact.
        for (int32_t points : {25, 1000, -7, 5000, 1, 1500, 50}) {
            score->AddScore(points);
            sum += points;
            ASSERT_EQ(score->Value(), sum);
            EXPECT_GE(score->Value1, 3);
            EXPECT_GE(score->Value3, 0);
            EXPECT_LT(score->Value3, score->Value1);  // the remainder stays below the first factor
            // The first factor never goes above 80% of the total, truncated.
            EXPECT_LE(score->Value1, static_cast<int32_t>(static_cast<float>(sum) * 0.8f));
        }
    }
    EXPECT_GT(firstFactors.size(), 1u);  // the split is drawn, not fixed
}

TEST_F(ScoreCounter, TheCountStepsTowardsTheScoreAndStopsOnIt)
{
    auto score = TPlayerScore::New();
    score->SetFont(GameFont);
    ASSERT_TRUE(score->Text);
    EXPECT_EQ(score->Text->_Layer->_ID, LAYER_TOP_DISPLAY);
    EXPECT_EQ(score->Text->Text, "00000000");
    score->SetPosition(1000, 20, 12);
    EXPECT_EQ(score->Text->_X, 1000.0f);
    EXPECT_EQ(score->Text->Flags, 12);
    score->SetScoreStep(10);
    score->AddScore(25);
    // A step of 10 towards 25 shows 10, then 20, then 25, because another full step would pass the
    // score.
    for (const char* shown : {"00000010", "00000020", "00000025"}) {
        score->Update();
        EXPECT_EQ(score->Text->Text, shown);
    }
    // The text is overwritten so a redraw would show.
    score->Text->Text = "untouched";
    score->Update();  // count equals score: no redraw
    EXPECT_EQ(score->Text->Text, "untouched");

    score->AddScore(-7);  // 18: one step down overshoots and takes the score
    score->Update();
    EXPECT_EQ(score->Text->Text, "00000018");
    EXPECT_EQ(score->ScoreCount(), 18);
    // The count goes from 18 towards 3: one step gives 8, the next would pass 3 and stops on it.
    score->AddScore(-15);  // 3: 18 - 10 = 8, then 3
    score->Update();
    EXPECT_EQ(score->Text->Text, "00000008");
    score->Update();
    EXPECT_EQ(score->Text->Text, "00000003");
}

TEST_F(ScoreCounter, LongCountsLoseTheirLeadingDigitsAndStepsStayPositive)
{
    auto score = TPlayerScore::New();
    score->SetFont(GameFont);
    // 123456789 has nine digits and the display keeps the last eight. A step larger than the score
    // reaches it in one Update.
    score->AddScore(123456789);
    score->SetScoreStep(200000000);
    score->Update();
    EXPECT_EQ(score->Text->Text, "23456789");

    // A step of zero or less is stored as 1. Positive steps are kept as given.
    for (auto [step, kept] : {std::pair{0, 1}, {-5, 1}, {1, 1}, {7, 7}}) {
        score->SetScoreStep(step);
        EXPECT_EQ(score->ScoreStep, kept) << step;
    }
}

TEST_F(ScoreCounter, RemoveTakesTheTextOffAndAFontBringsTheSameTextBack)
{
    auto score = TPlayerScore::New();
    score->SetFont(GameFont);
    score->SetPosition(5, 6, 8);
    score->SetScoreStep(10);
    score->AddScore(40);
    score->Update();
    const TextRef text = score->Text;
    score->Remove();
    EXPECT_NE(text->Removed(), 0);
    EXPECT_EQ(score->Value(), 0);
    EXPECT_EQ(score->ScoreCount(), 0);
    // After Remove the flags are 4 and the step is 1, whatever was set before.
    EXPECT_EQ(score->Flags, 4);
    EXPECT_EQ(score->ScoreStep, 1);
    // A new font brings back the same text object, shown again and reset to zeros.
    score->SetFont(GameFont);
    EXPECT_EQ(score->Text, text);
    EXPECT_EQ(text->Removed(), 0);
    EXPECT_EQ(text->Text, "00000000");
}

TEST_F(LifeBar, ResetPopsThreeHeartsInTurnAlongEitherDirection)
{
    // Align 2 places hearts 38 px apart to the right of x 35. Align 4 places them to the left.
    for (auto [align, xs] : {std::pair{2, std::vector<float>{35, 73, 111}}, {4, std::vector<float>{35, -3, -41}}}) {
        auto life = TPlayerLife::New();
        life->SetPosition(35, 32, align);
        // With t0 taken just before Reset, heart i pops at i * 100 ms.
        const int32_t t0 = Now();
        life->Reset();
        EXPECT_EQ(life->Value, 9);
        ASSERT_EQ(life->LifeBar.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            const SpriteRef& heart = life->LifeBar[i];
            EXPECT_EQ(heart->_X, xs[i]);
            EXPECT_EQ(heart->_Y, 32.0f);
            EXPECT_EQ(heart->_Layer->_ID, LAYER_TOP_DISPLAY);
            EXPECT_EQ(heart->ImageFrames, sheet->GetFrames(std::vector<std::string>{"HEARTIMAGE"}));
            EXPECT_EQ(heart->_Visible, 0);
            // Each heart starts hidden at scale 1.2 and shrinks to 1 over 200 ms.
            EXPECT_EQ(heart->_ScaleX, 1.2f);
            EXPECT_EQ(heart->Fx_Find(FxKeyword::AUTOSHOW)->start - t0, 100 * static_cast<int32_t>(i));
            const TPop pop = PopOf(heart, t0);
            EXPECT_EQ(pop.start, 100 * static_cast<int32_t>(i));
            EXPECT_EQ(pop.length, 200);
            EXPECT_EQ(pop.target, 1.0f);
        }
    }
    auto life = TPlayerLife::New();
    life->Reset();
    // After 150 ms, heart 1 (shown at 100 ms) is visible and heart 2 (shown at 200 ms) is not.
    Frame(150);  // the second heart is up, the third still waits
    EXPECT_EQ(life->LifeBar[1]->_Visible, 1);
    EXPECT_EQ(life->LifeBar[2]->_Visible, 0);
    for (int i = 0; i < 40; ++i) Frame();
    ExpectBarInvariant(*life);
}

TEST_F(LifeBar, SinglePointLossesTrimTheLastHeartThenEmptyIt)
{
    auto life = TPlayerLife::New();
    life->Reset();
    for (int i = 0; i < 50; ++i) Frame();
    const SpriteRef third = life->LifeBar[2];

    struct TRow {
        int32_t value;
        size_t hearts;
        float target;
    };
    // From 9 life, a loss scales the last heart to 0.8, then 0.6, and the third loss takes it to 0
    // and out of the bar.
    for (const TRow& row : {TRow{8, 3, 0.8f}, TRow{7, 3, 0.6f}, TRow{6, 2, 0.0f}}) {
        const int32_t t0 = Now();
        life->AddLife(-1);
        EXPECT_EQ(life->Value, row.value);
        EXPECT_EQ(life->LifeBar.size(), row.hearts);
        const TPop pop = PopOf(third, t0);
        EXPECT_EQ(pop.start, 0);
        EXPECT_EQ(pop.length, 200);
        EXPECT_NEAR(pop.target, row.target, 1e-6);
        EXPECT_EQ(PopOf(life->LifeBar[1], t0).start, -1) << "only the last heart is touched";
        // One millisecond in, the flash has already set the heart to half alpha with its green
        // channel at zero.
        Frame(1);  // flash: half alpha and red at once
        EXPECT_NEAR(third->_Alpha, 0.5f, 0.01f);
        EXPECT_EQ((*third->_RGB)[1], 0);
        for (int i = 0; i < 40; ++i) Frame();
        if (row.hearts == 3) {  // a kept heart fades back; an emptied one is gone before
            EXPECT_EQ(third->_Alpha, 1.0f);
            EXPECT_EQ((*third->_RGB)[1], 255);
        }
        ExpectBarInvariant(*life);
    }
    EXPECT_NE(third->Removed(), 0);  // the emptied heart left the scene after its 200 ms
}

TEST_F(LifeBar, AHeavyLossFlashesEveryHeartLastFirstAndEmptiesTheBar)
{
    auto life = TPlayerLife::New();
    life->Reset();
    for (int i = 0; i < 50; ++i) Frame();
    life->AddLife(-1);
    for (int i = 0; i < 50; ++i) Frame();
    const std::vector<SpriteRef> hearts = life->LifeBar;
    const int32_t t0 = Now();
    // Life has no floor: 8 - 999 leaves -991.
    life->AddLife(-999);
    EXPECT_EQ(life->Value, -991);
    EXPECT_TRUE(life->LifeBar.empty());
    for (size_t i = 0; i < 3; ++i) {
        // The hearts flash last first: heart 2 starts at 0 ms and heart 0 at 200 ms. Each is
        // removed once its 200 ms shrink ends.
        const int32_t d = 100 * static_cast<int32_t>(2 - i);
        const TPop pop = PopOf(hearts[i], t0);
        EXPECT_EQ(pop.start, d);
        EXPECT_EQ(pop.target, 0.0f);
        EXPECT_EQ(hearts[i]->Fx_Find(FxKeyword::AUTOREMOVE)->start - t0, d + 200);
        EXPECT_EQ(hearts[i]->Fx_Find(FxKeyword::COLORFADE)->start - t0, d);
    }
    for (int i = 0; i < 50; ++i) Frame();
    for (const SpriteRef& heart : hearts) EXPECT_NE(heart->Removed(), 0);
}

TEST_F(LifeBar, WholeHeartsFillThePartialOneOrAddANewOne)
{
    auto life = TPlayerLife::New();
    life->Reset();
    for (int i = 0; i < 50; ++i) Frame();
    life->AddLife(-1);
    for (int i = 0; i < 50; ++i) Frame();

    int32_t t0 = Now();
    EXPECT_EQ(life->AddLifeRounded(3), 100);  // 8 + 3 cut to 9: only the partial heart fills
    EXPECT_EQ(life->Value, 9);
    EXPECT_EQ(life->LifeBar.size(), 3u);
    // The refilled heart jumps back to 1.2 and eases down to full size.
    EXPECT_EQ(life->LifeBar[2]->_ScaleX, 1.2f);
    EXPECT_EQ(PopOf(life->LifeBar[2], t0).target, 1.0f);
    for (int i = 0; i < 50; ++i) Frame();
    ExpectBarInvariant(*life);

    t0 = Now();
    // Going from 9 to 12 adds a fourth heart at once.
    EXPECT_EQ(life->AddLifeRounded(3), 100);  // a fourth heart at once: no upper limit
    EXPECT_EQ(life->Value, 12);
    ASSERT_EQ(life->LifeBar.size(), 4u);
    // Three steps of 38 px from x 0 give 114.
    EXPECT_EQ(life->LifeBar[3]->_X, 114.0f);  // 38 px apart from x 0
    EXPECT_EQ(PopOf(life->LifeBar[3], t0).start, 0);
    for (int i = 0; i < 50; ++i) Frame();
    ExpectBarInvariant(*life);
}

TEST_F(LifeBar, TenPointsOnAnEmptyBarEndInAPartialFourthHeart)
{
    auto life = TPlayerLife::New();
    const int32_t t0 = Now();
    // Setting 10 on an empty bar pops four hearts 100 ms apart. The fourth holds 1 point, so its
    // target is 0.6.
    life->SetLife(10);
    EXPECT_EQ(life->Value, 10);
    ASSERT_EQ(life->LifeBar.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        const TPop pop = PopOf(life->LifeBar[i], t0);
        EXPECT_EQ(pop.start, 100 * static_cast<int32_t>(i));
        EXPECT_NEAR(pop.target, i < 3 ? 1.0f : 0.6f, 1e-6);
        EXPECT_EQ(life->LifeBar[i]->Fx_Find(FxKeyword::AUTOSHOW)->start - t0, 100 * static_cast<int32_t>(i));
    }
    for (int i = 0; i < 50; ++i) Frame();
    ExpectBarInvariant(*life);

    const std::vector<SpriteRef> hearts = life->LifeBar;
    // Remove sets life to zero and takes every heart off the scene.
    life->Remove();
    EXPECT_EQ(life->Value, 0);
    EXPECT_TRUE(life->LifeBar.empty());
    for (const SpriteRef& heart : hearts) EXPECT_NE(heart->Removed(), 0);
}

TEST_F(LifeBar, PointsThatDoNotFillThePartialHeartKeepTheBarWhole)
{
    auto life = TPlayerLife::New();
    life->SetLife(7);
    for (int i = 0; i < 50; ++i) Frame();
    const std::vector<SpriteRef> before = life->LifeBar;
    // Going from 7 to 8 only grows the partial heart, so the bar keeps three hearts.
    life->AddLife(1);
    EXPECT_EQ(life->Value, 8);
    for (int i = 0; i < 50; ++i) Frame();
    ExpectBarInvariant(*life);
    for (const SpriteRef& heart : before) {
        // A heart from the old bar is still on the scene only if it is still in the bar.
        const bool inBar = std::find(life->LifeBar.begin(), life->LifeBar.end(), heart) != life->LifeBar.end();
        EXPECT_EQ(heart->Removed() == 0, inBar) << "no heart stays on the scene outside the bar";
    }
}
