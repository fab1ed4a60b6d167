// The end-of-game sequences: the block's lines, where they settle and at what size, when they
// go, the voices and the returned waits.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/base/layers.h"
#include "game/base/texts.h"
#include "game/play/flow/end_sequences.h"
#include "game/play/flow/world_assets.h"
#include "play/flow_fixture.h"

namespace {

class EndSequences : public testing_support::FlowTest {
protected:
    void SetUp() override
    {
        FlowTest::SetUp();
        // The score of 1234 is what the "YOUR SCORE: 1234" lines of the block cases expect.
        MakeHero(500, 400, 500, 400)->Score->AddScore(1234);
    }
};

// One expected line of a block: its text, the Y it settles at and the scale it settles to.
struct TLine {
    std::string text;
    float y;
    float scale;
};

TEST_F(EndSequences, EachBlockDropsInToItsSlotsHoldsAndIsGoneWhenTheScoreStepComes)
{
    // Each case pairs a sequence with the voice it plays, the wait it returns, the voice's delay
    // after t0, the time by which the drop has ended, and its lines from top to bottom.
    const struct {
        int32_t (*sequence)();
        AudioRef* voice;
        int32_t wait, voiceAt, dropEnd;
        std::vector<TLine> lines;
    } cases[] = {
        {&GameOver, &GameOverVoice, 9500, 800, 2800,
         {{"YOUR SCORE: 1234", 209, 0.7f}, {"           GAME OVER            ", 359, 1.0f}, {GetText("GAME OVER"), 459, 0.7f}}},
        {&GameFinished, &GameFinishedVoice, 15000, 300, 2300,
         {{"YOUR SCORE: 1234", 134, 0.7f},
          {"                GAME OVER                  ", 284, 1.0f},
          {GetText("GAME FINISHED"), 384, 0.7f}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wait);
        *c.voice = TestSound();
        const int32_t t0 = Now();
        EXPECT_EQ(c.sequence(), c.wait);
        // The voice's first queued fade starts that delay after the call: 800 ms for the game-over
        // voice, 300 ms for the finished one.
        EXPECT_EQ(c.voice->get()->FadeList->First()->StartTime - t0, c.voiceAt);
        std::vector<TextRef> texts = TextsOn(LAYER_END_TEXT);
        ASSERT_EQ(texts.size(), c.lines.size());
        for (size_t i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(texts[i]->Text, c.lines[i].text);
            // Every line begins 1024 px above its slot, at triple scale and fully transparent; the
            // game-over score line, for one, starts at 209 - 1024 = -815.
            EXPECT_EQ(texts[i]->_Y, c.lines[i].y - 1024.0f);
            EXPECT_EQ(texts[i]->_ScaleX, 3.0f);
            EXPECT_EQ(texts[i]->_Alpha, 0.0f);
        }
        // Ten ms past the drop's end leaves one frame of slack before the settled values are
        // checked.
        RunUntil(t0, c.dropEnd + 10);
        for (size_t i = 0; i < texts.size(); ++i) {
            EXPECT_FLOAT_EQ(texts[i]->_Y, c.lines[i].y) << i;
            EXPECT_FLOAT_EQ(texts[i]->_X, 512.0f);
            EXPECT_FLOAT_EQ(texts[i]->_ScaleX, c.lines[i].scale) << i;
            EXPECT_FLOAT_EQ(texts[i]->_Alpha, 1.0f);
        }
        // The caller steps on 300 ms after the returned wait: the block is gone exactly then.
        RunUntil(t0, c.wait + 290);
        // 290 and 310 ms past the wait bracket the step at wait + 300 by one frame on each side.
        EXPECT_EQ(TextsOn(LAYER_END_TEXT).size(), c.lines.size());
        RunUntil(t0, c.wait + 310);
        EXPECT_TRUE(TextsOn(LAYER_END_TEXT).empty());
    }
}

TEST_F(EndSequences, EveryLineTakesASlotAndTheSlotsAreCentred)
{
    // Only non-empty strings become texts, and each expected Y is the slot of a text's first line.
    const struct {
        std::vector<std::string> block;
        std::vector<float> ys;
    } cases[] = {
        {{"ONE"}, {384}},
        {{"ONE\r"}, {384}},
        {{"A\rB", "", "C\r"}, {309, 459}},  // 4 slots: the two-line string, the empty one, C
        {{"", "X", ""}, {384}},
        {{"A\r\rB", "Y"}, {309, 459}},  // an empty line inside a string keeps its slot
    };
    for (const auto& c : cases) {
        const int32_t t0 = Now();
        // The returned wait is 5150 whatever the block holds.
        EXPECT_EQ(GameOverText(c.block, 100, 50), 5150);
        std::vector<TextRef> texts = TextsOn(LAYER_END_TEXT);
        ASSERT_EQ(texts.size(), c.ys.size());
        // The cases show slots 50 px apart, centred on 384: four slots lie at 309, 359, 409 and
        // 459, so "A" takes 309 and the fourth slot's text takes 459, while the middle one of
        // three slots sits at 384.
        for (size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(texts[i]->_Y, c.ys[i] - 1024.0f) << c.block[0];
        RunUntil(t0, 5160);
        EXPECT_TRUE(TextsOn(LAYER_END_TEXT).empty());
    }
}

TEST_F(EndSequences, AScoreOfZeroShowsTheDigitAndAMissingVoiceIsSkipped)
{
    // A reset score must still print its 0, and a null voice must neither stop the sequence nor
    // change its wait.
    TPlayer::Players.First()->Score->Reset();
    GameOverVoice = nullptr;
    EXPECT_EQ(GameOver(), 9500);
    EXPECT_EQ(TextsOn(LAYER_END_TEXT).front()->Text, "YOUR SCORE: 0");
}

}  // namespace
