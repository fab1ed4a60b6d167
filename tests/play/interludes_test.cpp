// The interludes: the level numbers' flight, the motivation lines, the bonus round's opening with
// its cash, silence and music, the villain's warning, the hero's entry, and the returned waits.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/audio.h"
#include "game/base/layers.h"
#include "game/content/items_table.h"
#include "game/play/bullet.h"
#include "game/play/channel.h"
#include "game/play/flow/interludes.h"
#include "game/play/flow/world_assets.h"
#include "game/play/item.h"
#include "game/play/item_data.h"
#include "play/flow_fixture.h"

namespace {

// Fixture for the interlude steps. The hero's sprite and ring both start at (500, 400), so a step
// that moves either one shows up against that start.
class Interludes : public testing_support::FlowTest {
protected:
    PlayerRef hero;

    void SetUp() override
    {
        FlowTest::SetUp();
        hero = MakeHero(500, 400, 500, 400);
    }
    void TearDown() override
    {
        // The tests set these statics. Clearing them here means each test starts with no current
        // world or level, no bonus music and no BONUS9.
        TGameWorld::CurrentWorld = nullptr;
        TGameWorld::CurrentLevel = nullptr;
        BonusMusic = nullptr;
        BONUS9 = nullptr;
        FlowTest::TearDown();
    }
    // When a sound's first scheduled entry falls due, from t0.
    static int32_t ScheduledAt(const AudioRef& sound, int32_t t0) { return sound->FadeList->First()->StartTime - t0; }
};

// With a 1000 ms delay the intro returns a 2000 ms wait. The world voice is due at the delay and
// the level voice 1200 ms after it.
TEST_F(Interludes, TheLevelIntroFliesTheWorldAndLevelNumbersInAndOut)
{
    const WorldRef world = CurrentWorldOf({45, 45, 45});
    world->WorldVoice = TestSound();
    // Level 3 of the world is made current, so the intro has a level voice to schedule.
    TGameWorld::CurrentLevel = world->LevelIndex[3];
    TGameWorld::CurrentLevel->LevelVoice = TestSound();
    // The shown numbers come from these counts, not from the world object: "WORLD 2" and "LEVEL
    // 3".
    TGameWorld::WorldCount = 2;
    TGameWorld::LevelCount = 3;
    const int32_t t0 = Now();
    EXPECT_EQ(LevelIntro(1000), 2000);
    EXPECT_EQ(ScheduledAt(world->WorldVoice, t0), 1000);
    EXPECT_EQ(ScheduledAt(TGameWorld::CurrentLevel->LevelVoice, t0), 2200);

    // The world text is expected first and the level text second.
    const std::vector<TextRef> texts = TextsOn(LAYER_INTERLUDE);
    ASSERT_EQ(texts.size(), 2u);
    const TextRef worldText = texts[0], levelText = texts[1];
    EXPECT_EQ(worldText->Text, "WORLD 2");
    EXPECT_EQ(levelText->Text, "LEVEL 3");
    // For each text: where it starts (x0, y0, scale0), the y and scale it settles at on x 512, and
    // the x it leaves at. The world text comes from lower right at 3.5x and rests at y 409; the
    // level text comes from upper left at 5x and rests 50 px higher, at 359.
    const struct {
        TextRef text;
        float x0, y0, scale0, y, scale, xOut;
    } flights[] = {{worldText, 924, 818, 3.5f, 409, 0.7f, -100}, {levelText, 100, -50, 5.0f, 359, 1.0f, 1124}};
    // Both texts start hidden and at their starting places; nothing shows before the delay.
    for (const auto& f : flights) {
        EXPECT_EQ(f.text->_X, f.x0);
        EXPECT_EQ(f.text->_Y, f.y0);
        EXPECT_EQ(f.text->_ScaleX, f.scale0);
        EXPECT_EQ(f.text->_Visible, 0);
    }
    // At 990, just before the 1000 ms delay, the world text is still hidden.
    RunUntil(t0, 990);
    EXPECT_EQ(worldText->_Visible, 0);
    // By 1610 both have flown in: opaque, centred on x 512, at their resting y and scale.
    RunUntil(t0, 1610);
    for (const auto& f : flights) {
        EXPECT_EQ(f.text->_Visible, 1);
        EXPECT_FLOAT_EQ(f.text->_Alpha, 1.0f);
        EXPECT_FLOAT_EQ(f.text->_X, 512.0f);
        EXPECT_FLOAT_EQ(f.text->_Y, f.y);
        EXPECT_FLOAT_EQ(f.text->_ScaleX, f.scale);
    }
    RunUntil(t0, 3400);  // settled until 2600, then a pull back and off to the sides
    EXPECT_LT(worldText->_X, 512.0f);
    EXPECT_GT(levelText->_X, 512.0f);
    RunUntil(t0, 3490);
    EXPECT_FLOAT_EQ(worldText->_X, -100.0f);
    EXPECT_FLOAT_EQ(levelText->_X, 1124.0f);
    // Once both have reached the sides, they are removed from the layer by 3510.
    RunUntil(t0, 3510);
    EXPECT_TRUE(TextsOn(LAYER_INTERLUDE).empty());
}

// Whatever the words, the outro returns 3750, plays the motivation voice at once and moves the
// ring up to y -300.
TEST_F(Interludes, TheMotivationLinesConvergeOnTheCentreAndTheOutroLasts3750)
{
    const struct {
        const char* key;
        std::vector<std::string> lines;
        std::vector<float> ys;
    } cases[] = {
        {"MOTIVATION1", {"WELL DONE!", "MOVE ONE FLOOR UP."}, {359, 409}},
        {"MOTIVATION4", {"ANOTHER TRIUMPH", "OF CHARACTER OVER GLOOM.", "YOU'RE ALMOST THERE!"}, {334, 384, 434}},
        {"MOTIVATION5", {"WATCH OUT, THE EVIL KRALL IS COMMING!"}, {384}},
        {"", {""}, {384}},
        {"A||B", {"A", "", "B"}, {334, 384, 434}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Each case gets a fresh world with no levels.
        const WorldRef world = CurrentWorldOf({});
        world->WorldMotivationWords = c.key;
        world->WorldMotivationVoice = TestSound();
        const int32_t t0 = Now();
        EXPECT_EQ(WorldOutro(), 3750);
        EXPECT_EQ(ScheduledAt(world->WorldMotivationVoice, t0), 0);
        EXPECT_FLOAT_EQ(hero->Ring->_Y, -300.0f);
        const std::vector<TextRef> texts = TextsOn(LAYER_INTERLUDE);
        ASSERT_EQ(texts.size(), c.lines.size());
        for (size_t i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(texts[i]->Text, c.lines[i]);
            // Each line starts four times as far from 384 as its resting y. For a line resting at
            // 359: 384 + 4 × (359 − 384) = 284.
            EXPECT_FLOAT_EQ(texts[i]->_Y, 384.0f + 4.0f * (c.ys[i] - 384.0f));
        }
        // By 510 every line has converged on its resting y at scale 0.8, fully opaque.
        RunUntil(t0, 510);
        for (size_t i = 0; i < texts.size(); ++i) {
            EXPECT_FLOAT_EQ(texts[i]->_Y, c.ys[i]);
            EXPECT_FLOAT_EQ(texts[i]->_ScaleX, 0.8f);
            EXPECT_FLOAT_EQ(texts[i]->_Alpha, 1.0f);
        }
        // All lines still show at 3740 and are all gone by 3760, matching the 3750 ms wait.
        RunUntil(t0, 3740);
        EXPECT_EQ(TextsOn(LAYER_INTERLUDE).size(), c.lines.size());
        RunUntil(t0, 3760);
        EXPECT_TRUE(TextsOn(LAYER_INTERLUDE).empty());
    }
}

TEST_F(Interludes, TheBonusRoundClearsTheFieldSilencesGunsAndMusicAndRainsCash)
{
    // BONUS9 has to exist before the intro, because the cash it rains consists of 60 items
    // carrying BONUS9's UID.
    BONUS9 = TItemData::New();
    const WorldRef world = CurrentWorldOf({20});
    world->WorldMusic = TestSound();
    // The world music is playing, so the intro has something to pause.
    world->WorldMusic->Play(0);
    TGameWorld::CurrentLevel = world->LevelIndex[1];
    TGameWorld::CurrentLevel->LevelVoice = TestSound();
    BonusMusic = TestSound();
    // A shot of the level before and a pick-up still on the field.
    BulletRef shot = TBullet::New();
    shot->Item.Hold(MakeWeapon(1, 100));
    shot->Sprite = TSprite::New();
    shot->Sprite->AttachToLayer(LAYER_PLAYFIELD);
    hero->Channel(1)->AddBullet(shot, 0);
    ItemRef left = TItemData::New();
    left->Sprite = TSprite::New();
    left->Sprite->AttachToLayer(LAYER_PLAYFIELD);
    // The pick-up is linked into the created list, as a real drop would be.
    left->CreatedLink = TItem::CreatedItems.AddLast(left);
    TGameWorld::GameModes = TGameWorld::NOWEAPONMODE | TGameWorld::INTERLUDEMODE;

    const int32_t t0 = Now();
    // The shot's sprite is removed at once. The left-over pick-up leaves the list straight away,
    // but its sprite only fades out, so the list then holds the 60 cash items alone.
    EXPECT_EQ(BonusIntro(1000), 2000);
    EXPECT_TRUE(shot->Sprite->Removed());
    EXPECT_EQ(TItem::CreatedItems.Count(), 60u);  // the cash only
    // Copies keep their template's UID, so this identifies the cash as copies of BONUS9.
    EXPECT_EQ(TItem::CreatedItems.First()->UID, BONUS9->UID);
    EXPECT_NE(TGameWorld::GameMode(TGameWorld::NOWEAPONMODE), 0);
    // The world music is paused, its pending fades are dropped and its volume is set to 0.
    EXPECT_EQ(world->WorldMusic->Paused, 1);
    EXPECT_TRUE(world->WorldMusic->FadeList->IsEmpty());
    EXPECT_EQ(world->WorldMusic->Volume, 0.0f);
    EXPECT_EQ(ScheduledAt(TGameWorld::CurrentLevel->LevelVoice, t0), 1500);
    // The bonus music: from silence, played and faded in at 1500, faded out at 21500.
    EXPECT_EQ(BonusMusic->Volume, 0.0f);
    // Collects each fade entry's mode and its start relative to t0, in list order, for one
    // comparison.
    std::vector<std::pair<TFaderMode, int32_t>> schedule;
    BonusMusic->FadeList->ForEach([&](const std::shared_ptr<TAudioFader>& entry) {
        schedule.emplace_back(entry->Mode, entry->StartTime - t0);
    });
    EXPECT_EQ(schedule, (std::vector<std::pair<TFaderMode, int32_t>>{
                            {TFaderMode::PLAY, 1500}, {TFaderMode::FADER, 1500}, {TFaderMode::FADER, 21500}}));

    const TextRef title = TextsOn(LAYER_INTERLUDE).at(0);
    EXPECT_EQ(title->Text, "BONUS ROUND");
    // The title is still hidden at 1490; by then the left-over pick-up has finished fading.
    RunUntil(t0, 1490);
    EXPECT_EQ(title->_Visible, 0);
    EXPECT_TRUE(left->Sprite->Removed());  // faded out over 800 ms
    RunUntil(t0, 2110);
    EXPECT_EQ(title->_Visible, 1);
    EXPECT_FLOAT_EQ(title->_ScaleX, 0.8f);
    EXPECT_EQ(TItem::CreatedItems.First()->Sprite->_Visible, 1);  // the cash shows from 2100
    // The title is gone by 3710. The cash stays until 21000, 500 ms before the music's fade-out at
    // 21500.
    RunUntil(t0, 3710);
    EXPECT_TRUE(TextsOn(LAYER_INTERLUDE).empty());
    RunUntil(t0, 21010);
    EXPECT_TRUE(TItem::CreatedItems.First()->Sprite->Removed());  // gone at 21000
}

// With a 1000 ms delay the boss intro returns 2000 and schedules the level voice at 1300, 300 ms
// after the delay.
TEST_F(Interludes, TheBossIntroSpinsDangerInTwiceAroundAndLaughs)
{
    const WorldRef world = CurrentWorldOf({0});
    TGameWorld::CurrentLevel = world->LevelIndex[1];
    TGameWorld::CurrentLevel->LevelVoice = TestSound();
    const int32_t t0 = Now();
    EXPECT_EQ(BossIntro(1000), 2000);
    EXPECT_EQ(ScheduledAt(TGameWorld::CurrentLevel->LevelVoice, t0), 1300);
    const TextRef title = TextsOn(LAYER_INTERLUDE).at(0);
    EXPECT_EQ(title->Text, "DANGER!");
    RunUntil(t0, 990);
    EXPECT_EQ(title->_Visible, 0);
    RunUntil(t0, 1300);
    EXPECT_EQ(title->_Visible, 1);
    // Two whole turns over 1500 ms on the quartic ease-out: a fifth of the time gives about
    // 425 degrees (one turn would give 212, the short way to 720 none at all).
    EXPECT_NEAR(title->Rot, 425.0f - 360.0f, 12.0f);
    RunUntil(t0, 2510);
    // Rot is kept within one turn: the final 720 degrees reads as 0, just as 425 read as 65 above.
    EXPECT_FLOAT_EQ(title->Rot, 0.0f);
    EXPECT_FLOAT_EQ(title->_ScaleX, 0.8f);
    // The title stays up until 5500 and is gone by 5510.
    RunUntil(t0, 5490);
    EXPECT_EQ(TextsOn(LAYER_INTERLUDE).size(), 1u);
    RunUntil(t0, 5510);
    EXPECT_TRUE(TextsOn(LAYER_INTERLUDE).empty());
}

// The world intro returns no wait. It centres the ring at (512, 384) and puts the hero sprite at x
// 512, y 896.
TEST_F(Interludes, TheWorldIntroPutsTheRingInTheCentreAndTheHeroBelowTheField)
{
    EXPECT_EQ(WorldIntro(), 0);
    EXPECT_FLOAT_EQ(hero->Ring->_X, 512.0f);
    EXPECT_FLOAT_EQ(hero->Ring->_Y, 384.0f);
    EXPECT_FLOAT_EQ(hero->Sprite->_X, 512.0f);
    EXPECT_FLOAT_EQ(hero->Sprite->_Y, 896.0f);
    // The level-finished step asks for a 2000 ms wait.
    EXPECT_EQ(LevelFinished(), 2000);
}

}  // namespace
