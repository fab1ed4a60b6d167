// The villain's fight: the tick and its cycle, smoke, glide, volleys, toxic holes and their
// limits, hits and grunts, its death, its bullet's fall and end, and the hole bubbles.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <variant>
#include <vector>

#include "engine/graphics/easing.h"
#include "game/play/flow/world_assets.h"
#include "game/play/villain.h"
#include "play_fixture.h"

namespace {

// Fixture for the villain's fight: the villain's six sounds get test sounds so plays can be
// counted.
class Villain : public testing_support::PlayTest {
protected:
    void SetUp() override
    {
        PlayTest::SetUp();
        for (AudioRef* sound : {&KrallShootSound, &KrallHitSound, &KrallDieSound, &TXOpenSound, &TXBubbleSound,
                                &TXCloseSound})
            *sound = TestSound();
    }
    // Clears the six sounds again before the base teardown.
    void TearDown() override
    {
        for (AudioRef* sound : {&KrallShootSound, &KrallHitSound, &KrallDieSound, &TXOpenSound, &TXBubbleSound,
                                &TXCloseSound})
            *sound = nullptr;
        PlayTest::TearDown();
    }

    // The villain as its level spawns it, then put at (x, y).
    static EnemyRef NewVillain(float x, float y)
    {
        // Created where its level spawns it. The position is set afterwards, so spawn logic runs
        // at the usual spot.
        EnemyRef villain = TEnemy::CreateBubble(512, -85, KRALL, 90, 0, 1.0f);
        villain->Sprite->Position(x, y);
        return villain;
    }

    // The sprites of layer n showing a frame whose name starts with prefix.
    static std::vector<SpriteRef> Showing(int32_t n, const std::string& prefix)
    {
        // Matches by prefix, because rfind(prefix, 0) can only find the prefix at index 0.
        std::vector<SpriteRef> found;
        Layer(n)->_EntityList.ForEach([&](const EntityRef& e) {
            auto sprite = std::dynamic_pointer_cast<TSprite>(e);
            if (sprite && !sprite->ImageFrames.empty() && sprite->ImageFrames[0]->Name.rfind(prefix, 0) == 0)
                found.push_back(sprite);
        });
        return found;
    }

    // Live enemies of one kind, in the order TEnemy::Enemies holds them.
    static std::vector<EnemyRef> LiveOf(const EnemyRef& type)
    {
        std::vector<EnemyRef> found;
        for (const EnemyRef& e : TEnemy::Enemies.ToVector())
            if (e->IsA(type)) found.push_back(e);
        return found;
    }

    static std::array<int32_t, 3> Colour(const SpriteRef& sprite) { return *sprite->_RGB; }

    // The point a sprite's "MOVETO" heads for.
    static float MoveToY(const SpriteRef& sprite)
    {
        const FxRef fx = Effect(sprite, FxKeyword::MOVETO);
        // NAN when there is no MOVETO, so any comparison with the result fails. Otherwise it is
        // the end y of the first easing operand.
        return fx ? std::get<std::shared_ptr<EASING_FX>>(fx->o.at(0))->y2 : NAN;
    }
};

// Worked through the rows: at 99 ms no tick. At 150 ms a tick moves to step 1. At 249 ms it is
// only 99 ms after that tick, so no step. At 250 ms step 2. 250 ms later only one step is taken
// (3), not two. 100 ms after that comes step 4.
TEST_F(Villain, TicksComeAtLeast100msApartMeasuredFromTheFrameThatTicked)
{
    EnemyRef villain = NewVillain(512, -85);
    KRALLUpdate(villain);  // makes the record: the fight starts now
    const KrallDataRef d = GetKRALLData(villain, 0);
    const int32_t start = TGlobalTimer::_Time_;
    EXPECT_EQ(d->CreatedTime, start);
    EXPECT_EQ(d->Timer, start);
    EXPECT_EQ(d->ID, villain->ObjectText());

    const struct {
        int32_t ms;  // since the previous row
        int32_t mode;  // the step after the update
    } rows[] = {{99, 0}, {51, 1}, {99, 1}, {1, 2}, {250, 3}, {100, 4}};
    for (const auto& row : rows) {
        Frame(row.ms);
        KRALLUpdate(villain);
        EXPECT_EQ(d->Mode, row.mode) << "after " << TGlobalTimer::_Time_ - start << " ms";
    }
    // Timer holds the time of the latest tick, not the time of the latest update.
    EXPECT_EQ(d->Timer, TGlobalTimer::_Time_);
    // The first tick ran step 0: the villain glides.
    EXPECT_NE(Effect(villain->Sprite, FxKeyword::FOLLOWOBJECT), nullptr);
}

// Runs 100 ticks of exactly 100 ms and records which step moved the villain, fired, or opened a
// hole. After 100 steps the mode is back at 0.
TEST_F(Villain, ACycleMovesOnceFiresSixVolleysOfTwoAndOpensTwoHolesClearOfTheHero)
{
    PlaceHero(512, 384, 20);
    EnemyRef villain = NewVillain(512, 300);
    KRALLUpdate(villain);
    const KrallDataRef d = GetKRALLData(villain, 0);
    std::vector<int32_t> volleySteps, holeSteps, moveSteps;
    for (int32_t tick = 0; tick < 100; ++tick) {
        const int32_t step = d->Mode;
        const size_t bullets = LiveOf(KRALLBULLET).size(), holes = LiveOf(TOXICHOLE).size();
        const FxRef follow = Effect(villain->Sprite, FxKeyword::FOLLOWOBJECT);
        const float vx = villain->Sprite->_X, vy = villain->Sprite->_Y;
        // Moves only the clock and skips a frame of effects. The villain stays put, so the
        // bullets' positions can be checked against vx and vy.
        Advance(100);
        TGlobalTimer::UpdateTiming();  // the clock alone: the villain stands while it fires
        KRALLUpdate(villain);
        if (Effect(villain->Sprite, FxKeyword::FOLLOWOBJECT) != follow) moveSteps.push_back(step);
        const std::vector<EnemyRef> shot = LiveOf(KRALLBULLET);
        // A volley adds exactly two bullets. They appear 45 px left and right of the villain and
        // 100 px below it, truncated to whole pixels, heading at angle 90.
        if (shot.size() != bullets) {
            volleySteps.push_back(step);
            ASSERT_EQ(shot.size(), bullets + 2);
            const EnemyRef& left = shot[bullets];
            const EnemyRef& right = shot[bullets + 1];
            EXPECT_EQ(left->Sprite->_X, static_cast<int32_t>(vx - 45));
            EXPECT_EQ(right->Sprite->_X, static_cast<int32_t>(vx + 45));
            EXPECT_EQ(left->Sprite->_Y, static_cast<int32_t>(vy + 100));
            EXPECT_EQ(left->Angle, 90);
        }
        if (LiveOf(TOXICHOLE).size() != holes) holeSteps.push_back(step);
    }
    EXPECT_EQ(d->Mode, 0);
    EXPECT_EQ(moveSteps, std::vector<int32_t>{0});
    EXPECT_EQ(volleySteps, (std::vector<int32_t>{5, 10, 15, 20, 25, 30}));
    EXPECT_EQ(holeSteps, (std::vector<int32_t>{50, 90}));
    EXPECT_EQ(Plays(KrallShootSound), 12);
    // Each hole is more than 128 px from the hero at (512, 384), inside a 32 px margin, and angled
    // 20 to 70 degrees within its quarter.
    for (const EnemyRef& hole : LiveOf(TOXICHOLE)) {
        const float x = hole->Sprite->_X, y = hole->Sprite->_Y;
        EXPECT_GT(std::hypot(x - 512, y - 384), 128);
        EXPECT_GE(x, 32);
        EXPECT_LE(x, 992);
        EXPECT_GE(y, 32);
        EXPECT_LE(y, 736);
        // 20 to 70 degrees into one of the four quarters.
        EXPECT_GE(hole->Angle % 90, 20);
        EXPECT_LE(hole->Angle % 90, 70);
    }
}

// Volleys need y >= 0 and smoke needs y >= 100. At -0.5 neither happens, at 0 and 99.9 only the
// two bullets appear, and at 100 both do.
TEST_F(Villain, SmokeAndVolleysWaitUntilTheVillainHasComeDownFarEnough)
{
    const struct {
        float y;
        size_t puffs, bullets;
    } rows[] = {{-0.5f, 0, 0}, {0.0f, 0, 2}, {99.9f, 0, 2}, {100.0f, 2, 2}};
    for (const auto& row : rows) {
        EnemyRef villain = NewVillain(400, row.y);
        KrallSmoke(villain);
        KrallShoot(villain);
        const std::vector<SpriteRef> puffs = Showing(3, "KRALLSMOKE");
        EXPECT_EQ(puffs.size(), row.puffs) << "y " << row.y;
        EXPECT_EQ(LiveOf(KRALLBULLET).size(), row.bullets) << "y " << row.y;
        if (row.puffs == 2) {
            // Newest first on the layer: the right puff, then the left.
            EXPECT_EQ(puffs[1]->_X, 370);
            EXPECT_EQ(puffs[0]->_X, 430);
            EXPECT_EQ(puffs[0]->_Y, 25);
            EXPECT_FLOAT_EQ(puffs[0]->_ScaleX, 0.2f);
            EXPECT_EQ(MoveToY(puffs[0]), -125);
        }
        // Clears enemies and layers, so each row counts only its own puffs and bullets.
        TEnemy::RemoveAll();
        tLAYER::RemoveAllEntity();
    }
}

// The lag is 5 up to 200 px, 10 up to 400 px and 20 beyond. The glide's effect speed is lag * 0.1.
// A villain at x >= 512 aims at x 128..384 and one left of 512 aims at x 640..896. In both cases y
// is 128..400, checked over 20 seeds.
TEST_F(Villain, TheGlideGoesToTheOtherHalfWithALagThatGrowsWithTheDistance)
{
    const struct {
        int32_t distance, lag;
    } lags[] = {{0, 5}, {200, 5}, {201, 10}, {400, 10}, {401, 20}, {900, 20}};
    for (const auto& row : lags) EXPECT_EQ(KrallLag(row.distance), row.lag) << row.distance;

    const struct {
        float x;
        int32_t low, high;
    } halves[] = {{512.0f, 128, 384}, {511.9f, 640, 896}, {900.0f, 128, 384}, {100.0f, 640, 896}};
    for (const auto& half : halves) {
        for (int32_t seed = 0; seed < 20; ++seed) {
            SeedRnd(seed);
            EnemyRef villain = NewVillain(half.x, 300);
            KrallMove(villain);
            // A second glide must leave exactly one FOLLOWOBJECT on the sprite, checked by
            // counting below.
            KrallMove(villain);  // the second glide replaces the first
            const EntityRef& target = GetKRALLData(villain, 0)->Target;
            EXPECT_GE(target->_X, half.low);
            EXPECT_LE(target->_X, half.high);
            EXPECT_GE(target->_Y, 128);
            EXPECT_LE(target->_Y, 400);
            int32_t follows = 0;
            villain->Sprite->_EffectList.ForEach([&](const FxRef& fx) { follows += fx->mode.Id() == FxKeyword::FOLLOWOBJECT; });
            EXPECT_EQ(follows, 1);
            // The distance is truncated to whole pixels before the lag is looked up, just as the
            // test expects the code to do.
            const auto distance = static_cast<int32_t>(std::hypot(target->_X - half.x, target->_Y - 300));
            EXPECT_FLOAT_EQ(Effect(villain->Sprite, FxKeyword::FOLLOWOBJECT)->a, KrallLag(distance) * 0.1f);
            // The target is never drawn, yet counts as on a layer.
            EXPECT_EQ(target->Removed(), 0);
            EXPECT_EQ(target->_Visible, 0);
            for (int32_t n = 1; n <= 10; ++n) EXPECT_NE(target->_Layer, Layer(n));
            // Removes this villain so the next seed starts with a fresh one.
            villain->Remove();
        }
    }
}

// From the spawn point, the gap drops below 90% within one second and below 2 px within a further
// 20 s.
TEST_F(Villain, TheGlideClosesTheGapAndEndsNearTheTarget)
{
    EnemyRef villain = NewVillain(512, -85);
    KrallMove(villain);
    const EntityRef target = GetKRALLData(villain, 0)->Target;
    const float start = villain->Sprite->GetDistance(*target);
    Run(1000);
    const float after1s = villain->Sprite->GetDistance(*target);
    EXPECT_LT(after1s, start * 0.9f);
    Run(20000);
    EXPECT_LT(villain->Sprite->GetDistance(*target), 2.0f);
}

// Rows traced: 16 holes stay at 16. 15 holes reach 16 at step 50, and step 90 opens none. Dashing
// bubbles are not counted, so 15 with 30 dashers still reach 16, and 14 with 40 reach 16 in two
// steps. With none out, both steps open one, giving 2.
TEST_F(Villain, HolesStopAt16LiveToxicHoleBubblesAndTheDashingKindNeverHoldsThemBack)
{
    EnemyRef villain = NewVillain(512, 300);
    KRALLUpdate(villain);
    const KrallDataRef d = GetKRALLData(villain, 0);
    // Step 50 opens a hole while fewer than 16 are out; step 90 then sees the one just opened.
    const struct {
        int32_t holes, dashers;
        size_t after;
    } rows[] = {{16, 0, 16}, {15, 0, 16}, {15, 30, 16}, {14, 40, 16}, {0, 40, 2}};
    for (const auto& row : rows) {
        // Removes every enemy but the villain, so each row starts from its own counts.
        for (const EnemyRef& e : TEnemy::Enemies.ToVector())
            if (e != villain) e->Remove();
        for (int32_t i = 0; i < row.holes; ++i) TEnemy::CreateBubble(100, 100, TOXICHOLE, 0, 0, 1.0f);
        for (int32_t i = 0; i < row.dashers; ++i) TEnemy::CreateBubble(100, 100, TOXICHOLE2, 0, 0, 1.0f);
        EXPECT_EQ(CountToxicHoles(), row.holes);
        for (int32_t step : {50, 90}) {
            // Forcing the mode and waiting 100 ms makes the next update tick that exact step.
            d->Mode = step;
            Frame(100);
            KRALLUpdate(villain);
        }
        EXPECT_EQ(LiveOf(TOXICHOLE).size(), row.after) << row.holes << " holes, " << row.dashers << " dashers";
        EXPECT_EQ(LiveOf(TOXICHOLE2).size(), static_cast<size_t>(row.dashers));
    }
}

// A record up to 300000 ms old, inclusive, yields TOXICHOLE. Anything older yields TOXICHOLE2.
TEST_F(Villain, AfterExactly300000msAHoleStillReleasesTheFirstKindAndAMillisecondLaterTheDashingOne)
{
    EnemyRef villain = NewVillain(512, 300);
    KRALLUpdate(villain);
    const KrallDataRef d = GetKRALLData(villain, 0);
    const int32_t now = TGlobalTimer::_Time_;
    const struct {
        int32_t age;
        EnemyRef* kind;
    } rows[] = {{299999, &TOXICHOLE}, {300000, &TOXICHOLE}, {300001, &TOXICHOLE2}, {400000, &TOXICHOLE2}};
    for (const auto& row : rows) {
        // Backdating CreatedTime ages the fight without waiting.
        d->CreatedTime = now - row.age;
        EnemyRef bubble = OpenToxicHole(*d);
        EXPECT_TRUE(bubble->IsA(*row.kind)) << row.age;
    }
}

// A 300000 ms pause shifts the enemy's DurationTimer but not CreatedTime or Timer. So 300050 ms
// counts as the fight's age (past 300000: the dashing kind), and the first update after the pause
// ticks at once.
TEST_F(Villain, PausedTimeCountsTowardsTheFiveMinutesAndTheFirstUpdateAfterAPauseTicks)
{
    EnemyRef villain = NewVillain(512, 300);
    KRALLUpdate(villain);
    const KrallDataRef d = GetKRALLData(villain, 0);
    const int32_t created = d->CreatedTime, born = villain->DurationTimer;
    Frame(50);
    TGameWorld::PauseAll();
    Advance(300000);
    TGlobalTimer::UpdateTiming();
    TGameWorld::ResumeAll();
    // The enemies' own times move on by the pause; the fight's do not.
    EXPECT_EQ(villain->DurationTimer, born + 300000);
    EXPECT_EQ(d->CreatedTime, created);
    EXPECT_EQ(d->Timer, created);
    d->Mode = 50;
    KRALLUpdate(villain);  // 300050 ms after the last tick: at once
    EXPECT_EQ(d->Mode, 51);
    EXPECT_EQ(LiveOf(TOXICHOLE2).size(), 1u);
    EXPECT_TRUE(LiveOf(TOXICHOLE).empty());
}

// With no hero, every point is clear. The distance must be strictly over 128 px: (91, 90) is
// 127.99 px and is refused, and (91, 91) is 128.69 px and is allowed.
TEST_F(Villain, AHoleKeepsMoreThan128PixelsFromEveryHero)
{
    EXPECT_TRUE(ClearOfHeroes(500, 500));  // nobody to keep clear of
    PlaceHero(500, 500, 20);
    // Exactly 128 px away is refused; (91, 90) away is 127.99 px, (91, 91) 128.69 px.
    const struct {
        int32_t x, y;
        bool clear;
    } rows[] = {{628, 500, false}, {629, 500, true}, {500, 372, false}, {500, 371, true}, {591, 590, false},
                {591, 591, true}};
    for (const auto& row : rows) EXPECT_EQ(ClearOfHeroes(row.x, row.y), row.clear) << row.x << ", " << row.y;
    // Every hero counts: the second one blocks a point the first leaves clear.
    PlaceHero(800, 200, 20);
    EXPECT_TRUE(ClearOfHeroes(629, 500));
    EXPECT_FALSE(ClearOfHeroes(800, 300));
}

// A hit replaces a running colour fade with a single fade back to white after red. It puts a
// yellow spotlight on top of layer 3 at the hit point and six black puffs 5 px around it. The
// grunt's volume lies in 0.3..0.5 and its rate in 0.7..1.0.
TEST_F(Villain, AHitFlashesRedWithASpotlightAndPuffsAndGruntsAtMostOncePerSecond)
{
    EnemyRef villain = NewVillain(512, 300);
    villain->Sprite->Fx_ColorFade(MakeRGB(1, 2, 3), 5000, 0);
    KRALLHit(villain, 500, 350);
    EXPECT_EQ(Colour(villain->Sprite), (std::array<int32_t, 3>{255, 0, 0}));
    int32_t fades = 0;
    villain->Sprite->_EffectList.ForEach([&](const FxRef& fx) { fades += fx->mode.Id() == FxKeyword::COLORFADE; });
    EXPECT_EQ(fades, 1);  // the old fade went; only the one back to white runs

    const std::vector<SpriteRef> lights = Showing(3, "SPOTLIGHT");
    ASSERT_EQ(lights.size(), 1u);
    EXPECT_EQ(Layer(3)->GetLast(), lights[0]);  // brought to the front
    EXPECT_EQ(lights[0]->_Blend, 4);
    EXPECT_EQ(Colour(lights[0]), (std::array<int32_t, 3>{255, 255, 0}));
    EXPECT_EQ(lights[0]->_X, 500);
    const std::vector<SpriteRef> puffs = Showing(3, "KRALLSMOKE");
    ASSERT_EQ(puffs.size(), 6u);
    for (const SpriteRef& puff : puffs) {
        EXPECT_EQ(Colour(puff), (std::array<int32_t, 3>{0, 0, 0}));
        EXPECT_NEAR(std::hypot(puff->_X - 500, puff->_Y - 350), 5, 1e-3);
    }
    EXPECT_EQ(Plays(KrallHitSound), 1);
    EXPECT_GE(KrallHitSound->Volume, 0.3f - 1e-6f);
    EXPECT_LE(KrallHitSound->Volume, 0.5f + 1e-6f);
    EXPECT_GE(KrallHitSound->Channel->Rate(), 0.7f - 1e-6f);
    EXPECT_LE(KrallHitSound->Channel->Rate(), 1.0f + 1e-6f);

    // Exactly 1000 ms after the grunt stays silent. One millisecond more grunts again, so the gap
    // must exceed a second.
    Frame(1000);
    KRALLHit(villain, 500, 350);
    EXPECT_EQ(Plays(KrallHitSound), 1);  // 1000 ms: no grunt
    Frame(1);
    KRALLHit(villain, 500, 350);
    EXPECT_EQ(Plays(KrallHitSound), 2);  // 1001 ms after the last grunt
    // The colour is back to white 100 ms after a hit.
    Run(200);
    EXPECT_EQ(Colour(villain->Sprite), (std::array<int32_t, 3>{255, 255, 255}));
}

// Killing the villain removes every enemy: bullets, both hole kinds and a BIG bubble. BIG's two
// splits are not made, no score is given and 30 puffs appear. The record is dropped and its target
// removed. The sprite greys to 44 within 500 ms and is removed between 990 and 1010 ms.
TEST_F(Villain, ItsDeathKillsEveryEnemyUnsplitForNoPointsAndItFadesToGreyAndGoes)
{
    PlayerRef hero = PlaceHero(900, 700, 10);
    EnemyRef villain = NewVillain(512, 300);
    KRALLUpdate(villain);
    const KrallDataRef d = GetKRALLData(villain, 0);
    KrallShoot(villain);
    TEnemy::CreateBubble(100, 600, TOXICHOLE, 45, 0, 1.0f);
    TEnemy::CreateBubble(200, 600, TOXICHOLE2, 45, 0, 1.0f);
    TEnemy::CreateBubble(300, 600, BIG, 45, 0, 1.0f);
    const int32_t score = hero->Score->Value();

    // Kill returns no children.
    EXPECT_TRUE(villain->Kill(hero, 0).empty());
    EXPECT_TRUE(TEnemy::Enemies.IsEmpty());  // no children of the BIG bubble
    EXPECT_EQ(BIG->Splits->size(), 2u);
    EXPECT_EQ(hero->Score->Value(), score);
    EXPECT_EQ(Plays(KrallDieSound), 1);
    EXPECT_EQ(Showing(3, "KRALLSMOKE").size(), 30u);
    // The record went with it: the same enemy would start a new one.
    EXPECT_NE(GetKRALLData(villain, 0), d);
    EXPECT_NE(d->Target->Removed(), 0);

    const SpriteRef sprite = villain->Sprite;
    EXPECT_EQ(Effect(sprite, FxKeyword::FOLLOWOBJECT), nullptr);
    Run(500);
    EXPECT_EQ(Colour(sprite), (std::array<int32_t, 3>{44, 44, 44}));
    EXPECT_FLOAT_EQ(sprite->_Alpha, 1.0f);
    Run(490);
    EXPECT_EQ(sprite->Removed(), 0);
    Run(20);
    EXPECT_NE(sprite->Removed(), 0);
}

// The bullet falls at 300 px/s: y 200 to about 500 in one second. It stays white until 3500 ms, is
// mid-grey at 3750 ms and black at 4000 ms while still listed. At 4001 ms it leaves the enemy list
// and bursts into seven black puffs on layer 4.
TEST_F(Villain, ABulletFallsTurnsBlackInItsLastHalfSecondAndGoesUpInSevenPuffs)
{
    EnemyRef bullet = TEnemy::CreateBubble(300, 200, KRALLBULLET, 90, 0, 1.0f);
    ASSERT_NE(Effect(bullet->Sprite, FxKeyword::MOVE), nullptr);
    EXPECT_FLOAT_EQ(Effect(bullet->Sprite, FxKeyword::MOVE)->a, 0.0f);
    EXPECT_FLOAT_EQ(Effect(bullet->Sprite, FxKeyword::MOVE)->b, 300.0f);
    ASSERT_NE(Effect(bullet->Sprite, FxKeyword::SCALE), nullptr);
    Run(1000);
    EXPECT_NEAR(bullet->Sprite->_Y, 500, 1);
    EXPECT_EQ(bullet->Sprite->_X, 300);
    // Each enemy update checks the bullet's age, so it runs between the stages.
    TEnemy::UpdateAll();

    Run(2490);  // the fade to black starts at 3500 ms
    EXPECT_EQ(Colour(bullet->Sprite), (std::array<int32_t, 3>{255, 255, 255}));
    Run(260);
    const std::array<int32_t, 3> half = Colour(bullet->Sprite);
    EXPECT_GT(half[0], 60);
    EXPECT_LT(half[0], 200);
    Run(250);  // 4000 ms: black, still alive
    EXPECT_EQ(Colour(bullet->Sprite), (std::array<int32_t, 3>{0, 0, 0}));
    TEnemy::UpdateAll();
    ASSERT_TRUE(bullet->Link.InList());
    Frame(1);
    const float x = bullet->Sprite->_X, y = bullet->Sprite->_Y;
    TEnemy::UpdateAll();
    EXPECT_FALSE(bullet->Link.InList());
    EXPECT_NE(bullet->Sprite->Removed(), 0);
    const std::vector<SpriteRef> puffs = Showing(4, "KRALLSMOKE");
    ASSERT_EQ(puffs.size(), 7u);
    for (const SpriteRef& puff : puffs) {
        EXPECT_EQ(Colour(puff), (std::array<int32_t, 3>{0, 0, 0}));
        EXPECT_FLOAT_EQ(puff->_ScaleX, 2.0f);
        // Puffs land within 11 px on x and from 11 px above to 21 px below the last position. Each
        // then drifts 10 px down.
        EXPECT_LE(std::abs(puff->_X - x), 11);
        EXPECT_GE(puff->_Y - y, -11);
        EXPECT_LE(puff->_Y - y, 21);
        EXPECT_EQ(MoveToY(puff), puff->_Y + 10);
    }
    EXPECT_TRUE(Showing(3, "SPOTLIGHT").empty());
    Run(510);
    EXPECT_TRUE(Showing(4, "KRALLSMOKE").empty());
}

// When shot down, the fall stops and the bullet scales down and auto-removes within 210 ms. It
// shows six spotlights and no smoke.
TEST_F(Villain, ABulletShotDownShrinksAndBurstsInstead)
{
    PlayerRef hero = PlaceHero(900, 700, 10);
    EnemyRef bullet = TEnemy::CreateBubble(300, 200, KRALLBULLET, 90, 0, 1.0f);
    Run(1000);
    bullet->Kill(hero, 0);
    EXPECT_EQ(Effect(bullet->Sprite, FxKeyword::MOVE), nullptr);
    EXPECT_NE(Effect(bullet->Sprite, FxKeyword::SCALETO), nullptr);
    EXPECT_NE(Effect(bullet->Sprite, FxKeyword::AUTOREMOVE), nullptr);
    EXPECT_EQ(Showing(3, "SPOTLIGHT").size(), 6u);  // the burst's flash and its five particles
    EXPECT_TRUE(Showing(4, "KRALLSMOKE").empty());
    Run(210);
    EXPECT_NE(bullet->Sprite->Removed(), 0);
}

// For both hole kinds: one warp and one hole appear on layer 3. The warp is green, scaled 2 by
// 1.5, with alpha 0 at first. The hole starts at scale 0.2 and reaches about 1.2 by 500 ms. The
// bubble shows after 500 ms, the warp goes by 1500 ms and the hole by 2000 ms.
TEST_F(Villain, AHoleBubbleComesOutOfAWarpAndAHoleWithItsThreeSounds)
{
    for (EnemyRef* kind : {&TOXICHOLE, &TOXICHOLE2}) {
        const int32_t now = TGlobalTimer::_Time_;
        EnemyRef bubble = TEnemy::CreateBubble(400, 300, *kind, 135, 500, 1.0f);
        EXPECT_FLOAT_EQ(bubble->Sprite->_Angle, 135);
        const std::vector<SpriteRef> warps = Showing(3, "KRALLTOXICWARP");
        const std::vector<SpriteRef> holes = Showing(3, "KRALLTOXICHOLE");
        ASSERT_EQ(warps.size(), 1u);
        ASSERT_EQ(holes.size(), 1u);
        EXPECT_EQ(warps[0]->_X, 400);
        EXPECT_EQ(warps[0]->_Blend, 4);
        EXPECT_EQ(Colour(warps[0]), (std::array<int32_t, 3>{0, 255, 0}));
        EXPECT_FLOAT_EQ(warps[0]->_ScaleX, 2.0f);
        EXPECT_FLOAT_EQ(warps[0]->_ScaleY, 1.5f);
        EXPECT_FLOAT_EQ(warps[0]->_Alpha, 0.0f);
        EXPECT_FLOAT_EQ(holes[0]->_ScaleX, 0.2f);
        // Opened during the first 500 ms, the bubble shows at 500, the warp goes at 1500 and the
        // hole at 2000.
        Run(500);
        EXPECT_NEAR(holes[0]->_ScaleX, 1.2f, 0.05f);
        EXPECT_NEAR(warps[0]->_Alpha, 0.83f, 0.05f);
        Frame(10);
        EXPECT_EQ(bubble->Sprite->_Visible, 1);
        Run(1000);
        EXPECT_NE(warps[0]->Removed(), 0);
        EXPECT_EQ(holes[0]->Removed(), 0);
        Run(500);
        EXPECT_NE(holes[0]->Removed(), 0);

        const struct {
            AudioRef* sound;
            int32_t delay;
        } sounds[] = {{&TXOpenSound, 0}, {&TXBubbleSound, 1000}, {&TXCloseSound, 1500}};
        // The open, bubble and close sounds start 0, 1000 and 1500 ms after creation. Each fade
        // list is cleared so the next kind is checked against its own entries.
        for (const auto& s : sounds) {
            ASSERT_EQ(Plays(*s.sound), 1);
            EXPECT_EQ((*s.sound)->FadeList->First()->StartTime, now + s.delay);
            (*s.sound)->FadeList->Clear();
        }
    }
}

// A villain removed without dying keeps its record. A new villain gets a new record, and each
// lookup returns its own.
TEST_F(Villain, ARecordIsFoundByItsVillainsOwnIdentityAndNeverByALaterVillain)
{
    EnemyRef first = NewVillain(512, 300);
    const KrallDataRef left = GetKRALLData(first, 0);
    first->Remove();  // leaves the scene without dying: its record stays
    EnemyRef second = NewVillain(512, 300);
    const KrallDataRef fresh = GetKRALLData(second, 0);
    EXPECT_NE(fresh, left);
    EXPECT_EQ(GetKRALLData(second, 0), fresh);
    EXPECT_EQ(GetKRALLData(first, 0), left);
    // A call with 1 returns null, and the record does not survive it: the next call with 0 makes a
    // new one.
    EXPECT_EQ(GetKRALLData(second, 1), nullptr);
    EXPECT_NE(GetKRALLData(second, 0), fresh);

    // Matching is on the whole text only: another villain's text, the text plus a suffix, and a
    // bare prefix all fail.
    EXPECT_TRUE(second->HasObjectText(second->ObjectText()));
    EXPECT_FALSE(second->HasObjectText(first->ObjectText()));
    EXPECT_FALSE(second->HasObjectText(second->ObjectText() + "0"));
    EXPECT_FALSE(second->HasObjectText("TEnemyData#"));
    EXPECT_FALSE(second->HasObjectText(""));
}

}  // namespace
