// The hero: steering after the ring at the distance thresholds, walking over frames, firing
// through the channels, eating items, being hit, thrown back and dying, and the wall bounce.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/input.h"
#include "game/play/angles.h"
#include "game/play/enemy.h"
#include "game/play/game_world.h"
#include "hero_fixture.h"

using testing_support::HeroTest;

namespace {

using Hero = HeroTest;

// Shared log for the hook functions below; each hook appends one line, so the vector keeps the
// calls in order, and tests clear it just before the step they check.
std::vector<std::string> g_calls;

// Item start hook that logs "start " plus the item's label and returns 0.
int32_t StartRecorded(const PlayerRef&, const ItemRef& item)
{
    g_calls.push_back("start " + item->Label);
    return 0;
}
// Item end hook that logs "end " plus the label; an empty log shows that a replaced weapon's end
// hook was skipped.
int32_t EndRecorded(const PlayerRef&, const ItemRef& item)
{
    g_calls.push_back("end " + item->Label);
    return 0;
}
// Bullet hook that logs the weapon's shoot interval, so shots from different guns read apart, e.g.
// "shot 250" and "shot 120".
int32_t CreateRecorded(const PlayerRef&, const WeaponDataRef& weapon, const EntityRef&)
{
    g_calls.push_back("shot " + std::to_string(weapon->ShootInterval));
    return 0;
}
// Death hook whose return value shows up as TGameWorld::ChangeTimer after the last hit, so the
// test expects 500 there.
int32_t DieIn500(const PlayerRef&)
{
    return 500;
}

// Walks the whole effect list and counts the records whose mode id matches; Fx_Find alone would
// not show a duplicate.
int Count(const tTHING& thing, FxKeyword id)
{
    int n = 0;
    thing._EffectList.ForEach([&](const FxRef& fx) { n += fx->mode.Id() == id ? 1 : 0; });
    return n;
}

// Builds an enemy with the given damage and a sprite on layer 3 at (x, y); Hit uses both, and the
// throw-back test puts it straight left of the hero.
EnemyRef Toucher(float x, float y, int32_t damage)
{
    EnemyRef enemy = TEnemyData::New();
    enemy->Damage = damage;
    enemy->Sprite = TSprite::New();
    enemy->Sprite->AttachToLayer(3);
    enemy->Sprite->Position(x, y);
    return enemy;
}

// A frame of the game: effects first, then the hero.
void GameFrame(const PlayerRef& hero, uint32_t ms = 16)
{
    // The clock moves first, so the layer effects and the hero both see the new time within this
    // frame.
    testing_support::g_now += ms;
    // Effects on every layer run before the hero's own update, matching the game's frame order.
    tLAYER::UpdateAll();
    hero->Update();
}

}  // namespace

TEST_F(Hero, SteeringFollowsTheDistanceThresholds)
{
    struct TRow {
        int32_t d;
        float lag;    // seconds: turning rate 2 or 5
        bool walks;   // follow effect
        float fps;    // walk animation
    };
    // The rows sit on both sides of the 90 and 200 pixel thresholds: under 90 there is no follow
    // and no walk animation; from 90 to 199 the turn lag is 0.2 and the walk runs at 10 fps; from
    // 200 it is 0.5 and 15 fps.
    for (const TRow& row : {TRow{89, 0.2f, false, 0}, TRow{90, 0.2f, true, 10}, TRow{199, 0.2f, true, 10},
                            TRow{200, 0.5f, true, 15}}) {
        SCOPED_TRACE(row.d);
        // The ring starts d pixels to the right of the hero, so the distance UpdateMovement
        // measures is exactly row.d.
        PlayerRef hero = MakeHero(300, 400, 300.0f + static_cast<float>(row.d), 400);
        hero->UpdateMovement();
        FxRef face = hero->Sprite->Fx_Find(FxKeyword::FACEOBJECT);
        ASSERT_TRUE(face);
        EXPECT_EQ(face->a, row.lag);
        EXPECT_EQ(face->Target(), hero->Ring);
        EXPECT_EQ(face->stop, tTHING_FX::NEVER);
        FxRef follow = hero->Sprite->Fx_Find(FxKeyword::FOLLOWOBJECT);
        ASSERT_EQ(follow != nullptr, row.walks);
        if (follow) {
            EXPECT_EQ(follow->a, 5.0f);  // speed value 50
            // The follow target is an offset along the facing direction at the ring's distance:
            // with d = 200 it is (0, -200).
            EXPECT_NEAR(follow->b, 0.0f, 1e-3);  // facing up: the point d pixels above the hero
            EXPECT_NEAR(follow->c, -static_cast<float>(row.d), 1e-3);
        }
        FxRef walk = hero->Sprite->Fx_Find(FxKeyword::ANIMATION);
        ASSERT_TRUE(walk);
        EXPECT_EQ(walk->b, row.fps);
        EXPECT_EQ(hero->Sprite->ImageFrames, hero->Skin->AnimWalk);
    }
}

TEST_F(Hero, SteeringEveryFrameKeepsOneRecordOfEachKind)
{
    PlayerRef hero = MakeHero(300, 400, 389, 400);
    hero->UpdateMovement();
    hero->RingPosition(800, 400);  // now far: slow turn, fast walk
    // A second face record is added by hand, so the next UpdateMovement must remove every old
    // record of each kind, not just one.
    hero->Sprite->Fx_FaceObject(hero->Ring, 9, -1, 0);  // a stray second one goes too
    // The ring is now 500 pixels away, beyond 200, so the follow offset becomes -500 with the slow
    // turn and the fast walk.
    hero->UpdateMovement();
    EXPECT_EQ(Count(*hero->Sprite, FxKeyword::FACEOBJECT), 1);
    EXPECT_EQ(Count(*hero->Sprite, FxKeyword::FOLLOWOBJECT), 1);
    EXPECT_EQ(Count(*hero->Sprite, FxKeyword::ANIMATION), 1);
    EXPECT_EQ(hero->Sprite->Fx_Find(FxKeyword::FACEOBJECT)->a, 0.5f);
    EXPECT_EQ(hero->Sprite->Fx_Find(FxKeyword::ANIMATION)->b, 15.0f);
    EXPECT_NEAR(hero->Sprite->Fx_Find(FxKeyword::FOLLOWOBJECT)->c, -500.0f, 1e-3);
    // At 20 pixels, under 90, the follow record is dropped and the walk animation stops at 0 fps.
    hero->RingPosition(320, 400);
    hero->UpdateMovement();
    EXPECT_EQ(Count(*hero->Sprite, FxKeyword::FOLLOWOBJECT), 0);
    EXPECT_EQ(hero->Sprite->Fx_Find(FxKeyword::ANIMATION)->b, 0.0f);
}

TEST_F(Hero, WalksAfterTheRingAndStandsNearIt)
{
    PlayerRef hero = MakeHero(200, 400, 700, 400);
    std::vector<float> xs, distances;
    // 600 frames of 16 ms cover 9.6 seconds; sampling every 30th frame gives 20 readings, and the
    // test asserts at least 10.
    for (int frame = 0; frame < 600; ++frame) {
        GameFrame(hero);
        if (frame % 30 == 0) {
            xs.push_back(hero->Sprite->_X);
            distances.push_back(hero->Sprite->GetDistance(*hero->Ring));
        }
    }
    ASSERT_GE(xs.size(), 10u);
    for (size_t i = 1; i < 6; ++i) EXPECT_GT(xs[i], xs[i - 1]) << "walks towards the ring";
    // The one pixel of slack allows for small swings while the hero turns.
    for (size_t i = 1; i < distances.size(); ++i) EXPECT_LE(distances[i], distances[i - 1] + 1.0f);
    EXPECT_LT(distances.back(), 90.0f);
    // Rot counts 90 degrees more than the atan2 angle, so a ring straight to the right gives atan2
    // 0 and an aim of 90.
    const double aim = 90 + ATan2Deg(hero->Ring->_Y - hero->Sprite->_Y, hero->Ring->_X - hero->Sprite->_X);
    EXPECT_NEAR(hero->Sprite->Rot, aim, 1.0) << "faces the ring";
    EXPECT_NEAR(aim, 90.0, 20.0) << "which lies on its right";
    const float x = hero->Sprite->_X, y = hero->Sprite->_Y;
    // Inside 90 pixels nothing moves the hero, so its position must stay exactly the same over
    // these frames.
    for (int frame = 0; frame < 30; ++frame) GameFrame(hero);
    EXPECT_EQ(hero->Sprite->_X, x);  // within 90 pixels it stands
    EXPECT_EQ(hero->Sprite->_Y, y);
}

TEST_F(Hero, AThrowBackFliesFastThenSlowAndTakesTheRingAwayFor800Ms)
{
    std::set<int32_t> sides;
    for (int32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        // Seeding here and again before the hit replays the hero's two draws: Rand(0, 1) picks the
        // side and Rand(40, 90) the size of the angle.
        SeedRnd(seed);
        const int32_t sign = Rand(0, 1) == 0 ? 1 : -1;
        const int32_t a = sign * Rand(40, 90);  // the enemy is straight left of the hero: a0 = 0
        // Over the 12 seeds both signs must appear, which the check after the loop asserts.
        sides.insert(sign);
        SeedRnd(seed);
        PlayerRef hero = MakeHero(500, 400, 600, 400);
        hero->Skin->HitMode = TPlayerSkin::THROWBACK;
        hero->UpdateMovement();
        const int32_t t0 = Now();
        hero->Hit(Toucher(450, 400, 1));
        EXPECT_EQ(hero->Life->Value, 8);
        // The ring control stays away for 800 ms after a throw-back hit.
        EXPECT_EQ(hero->AnimPaused, t0 + 800);
        std::vector<FxRef> moves;
        hero->Sprite->_EffectList.ForEach([&](const FxRef& fx) {
            if (fx->mode.Id() == FxKeyword::MOVE) moves.push_back(fx);
        });
        ASSERT_EQ(moves.size(), 2u);
        // The flight is 600 px/s along angle a for the first 200 ms, then 300 px/s from 200 to 320
        // ms.
        EXPECT_NEAR(moves[0]->a, CosDeg(a) * 600, 1e-2);
        EXPECT_NEAR(moves[0]->b, SinDeg(a) * 600, 1e-2);
        EXPECT_EQ(moves[0]->start - t0, 0);
        EXPECT_EQ(moves[0]->stop - t0, 200);
        EXPECT_NEAR(moves[1]->a, CosDeg(a) * 300, 1e-2);
        EXPECT_NEAR(moves[1]->b, SinDeg(a) * 300, 1e-2);
        EXPECT_EQ(moves[1]->start - t0, 200);
        EXPECT_EQ(moves[1]->stop - t0, 320);
        FxRef turn = hero->Sprite->Fx_Find(FxKeyword::TURNTO);
        ASSERT_TRUE(turn);
        EXPECT_EQ(turn->stop - turn->start, 400);
        EXPECT_EQ(Count(*hero->Sprite, FxKeyword::FACEOBJECT), 0);
        EXPECT_EQ(Count(*hero->Sprite, FxKeyword::FOLLOWOBJECT), 0);
        // Heroes collect in the static Players list, so each seed clears it before the next hero
        // is made.
        TPlayer::Players.Clear();
    }
    EXPECT_EQ(sides.size(), 2u);
}

TEST_F(Hero, ControlComesBackInTheFrameAfterTheThrowEndsButSteersOnlyInTheNext)
{
    PlayerRef hero = MakeHero(500, 400, 800, 400);
    hero->Skin->HitMode = TPlayerSkin::THROWBACK;
    const int32_t t0 = Now();
    hero->Hit(Toucher(450, 400, 1));
    // At exactly t0 + 800 the pause still holds; it is released only after the time has passed.
    Advance(800);
    TGlobalTimer::UpdateTiming();
    hero->UpdateMovement();
    EXPECT_EQ(hero->AnimPaused, t0 + 800);
    Advance(1);
    TGlobalTimer::UpdateTiming();
    hero->UpdateMovement();
    // The call that releases the pause adds no face record; steering returns only on the following
    // call.
    EXPECT_EQ(hero->AnimPaused, 0);
    EXPECT_EQ(Count(*hero->Sprite, FxKeyword::FACEOBJECT), 0);
    hero->UpdateMovement();
    EXPECT_EQ(Count(*hero->Sprite, FxKeyword::FACEOBJECT), 1);
}

TEST_F(Hero, AHitPlaysTheHitFramesAndSoundAndAHarmlessOneDoesNothing)
{
    PlayerRef hero = MakeHero(500, 400, 500, 400);
    hero->Skin->HitSound = TestSound();
    hero->Skin->HitMode = TPlayerSkin::NOLIFELOSS;
    // With zero damage, Hit changes nothing: life, animation and sound all stay untouched.
    hero->Hit(Toucher(450, 400, 0));
    EXPECT_EQ(hero->Life->Value, 9);
    EXPECT_FALSE(hero->Sprite->Fx_Find(FxKeyword::ANIMATION));
    EXPECT_EQ(Plays(hero->Skin->HitSound), 0);

    const int32_t t0 = Now();
    hero->Hit(Toucher(450, 400, 1));
    EXPECT_EQ(hero->Life->Value, 9);  // no life lost under this skin
    EXPECT_EQ(hero->Sprite->ImageFrames, hero->Skin->AnimHit);
    FxRef anim = hero->Sprite->Fx_Find(FxKeyword::ANIMATION);
    ASSERT_TRUE(anim);
    EXPECT_EQ(anim->b, 10.0f);
    // The hit frames run at 10 fps for 2000 ms from the hit.
    EXPECT_EQ(anim->stop - t0, 2000);
    EXPECT_FALSE(hero->Sprite->Fx_Find(FxKeyword::MOVE)) << "no throw-back without its bit";
    EXPECT_EQ(hero->AnimPaused, 0);
    EXPECT_EQ(Plays(hero->Skin->HitSound), 1);

    // While the hit frames run, UpdateMovement leaves ImageFrames on AnimHit instead of switching
    // to the walk.
    hero->UpdateMovement();  // the hit frames keep playing; the walk waits for them to end
    EXPECT_EQ(hero->Sprite->ImageFrames, hero->Skin->AnimHit);
}

TEST_F(Hero, TheLastHitEndsTheGameWithTheSkinsDeath)
{
    PlayerRef hero = MakeHero(500, 400, 500, 400);
    hero->RingControlEnable(0);
    hero->Skin->Die = &DieIn500;
    hero->Life->SetLife(1);
    // These globals are cleared first so the checks see only what Hit sets, and they are reset at
    // the end because later tests share them.
    TGameWorld::ChangeTimer = 0;
    GAMEMODEX = "";
    const EnemyRef enemy = Toucher(450, 400, 1);
    // The entity count is read before the hit, so exactly one new entity, the fading copy, can be
    // checked.
    const size_t onField = Layer(LAYER_PLAYFIELD)->_EntityList.Count();
    hero->Hit(enemy);
    EXPECT_EQ(hero->Life->Value, 0);
    EXPECT_EQ(GAMEMODEX, "END GAME OVER");
    EXPECT_EQ(TGameWorld::ChangeTimer, 500);
    EXPECT_EQ(hero->Ring->_Visible, 0);
    EXPECT_FALSE(hero->Ring->Fx_Find(FxKeyword::SNAPMOUSE));
    ASSERT_EQ(Layer(LAYER_PLAYFIELD)->_EntityList.Count(), onField + 1);
    EntityRef fading = Layer(LAYER_PLAYFIELD)->_EntityList.First();  // the copy joins at the head
    // The fading copy removes itself after 1000 ms, and its alpha fade ends at the same moment.
    EXPECT_EQ(fading->Fx_Find(FxKeyword::AUTOREMOVE)->start - Now(), 1000);
    EXPECT_EQ(fading->Fx_Find(FxKeyword::ALPHAFADE)->stop - Now(), 1000);
    EXPECT_FALSE(hero->Sprite->Fx_Find(FxKeyword::ANIMATION)) << "no hit frames for a dead hero";
    GAMEMODEX = "";
    TGameWorld::ChangeTimer = 0;
}

TEST_F(Hero, OnlyAThrownHeroIsKeptInsideTheField)
{
    SpriteRef sprite = TSprite::New();
    sprite->Position(10, 300);
    // Without a MOVE effect the sprite is left where it is and the call returns 0, even 10 pixels
    // from the edge.
    EXPECT_EQ(TPlayer::CheckWallBounce(sprite, 25), 0);
    EXPECT_EQ(sprite->_X, 10.0f);  // walking: never clamped

    FxRef move = sprite->Fx_Move(-600, 100, 0, 200, 0);
    EXPECT_EQ(TPlayer::CheckWallBounce(sprite, 25), 1);
    // x = 10 is inside the 25 pixel margin, so it is clamped to 25 and the x speed flips from -600
    // to 600; y is inside the field, so the y speed keeps its sign.
    EXPECT_EQ(sprite->_X, 25.0f);
    EXPECT_EQ(move->a, 600.0f);
    EXPECT_EQ(move->b, 100.0f);
    sprite->Position(1010, 760);
    EXPECT_EQ(TPlayer::CheckWallBounce(sprite, 25), 1);
    // 999 and 743 are 25 pixels inside 1024 and 768; both speeds flip because both edges were
    // crossed.
    EXPECT_EQ(sprite->_X, 999.0f);
    EXPECT_EQ(sprite->_Y, 743.0f);
    EXPECT_EQ(move->a, -600.0f);
    EXPECT_EQ(move->b, -100.0f);
    sprite->Position(500, 300);
    EXPECT_EQ(TPlayer::CheckWallBounce(sprite, 25), 0);

    PlayerRef hero = MakeHero(10, 300, 10, 300);  // a dead hero is not kept in
    hero->Sprite->Fx_Move(-600, 0, 0, 200, 0);
    // A hero with negative life is left outside the margin by Update; with life 1 the same Update
    // clamps it to 25.
    hero->Life->Value = -1;
    hero->Update();
    EXPECT_EQ(hero->Sprite->_X, 10.0f);
    hero->Life->Value = 1;
    hero->Update();
    EXPECT_EQ(hero->Sprite->_X, 25.0f);
}

TEST_F(Hero, ANewWeaponReplacesTheOldOneWithoutItsEndHookAndTheDefaultComesBack)
{
    PlayerRef hero = MakeHero(500, 400, 500, 400);
    ItemRef simple = MakeWeapon(1, 250, FOREVER);
    simple->Label = "SIMPLE";
    simple->FunctionEnd = &EndRecorded;
    hero->SetDefaultWeapon(simple);
    g_calls.clear();
    // Update arms a copy of the default weapon: a different object that has the same UID.
    hero->Update();
    ASSERT_EQ(hero->Channel(1)->Items->Count(), 1u);
    ItemRef armed = hero->Channel(1)->Items->First();
    EXPECT_NE(armed, simple);
    EXPECT_EQ(armed->UID, simple->UID);

    ItemRef rapid = MakeWeapon(1, 100, 8000);
    rapid->Label = "RAPID";
    rapid->FunctionEnd = &EndRecorded;
    // Eating the rapid gun in channel 1 replaces the armed copy without calling its end hook, and
    // starts the item timer at Now().
    hero->EatItem(rapid);
    EXPECT_EQ(hero->Channel(1)->Items->ToVector(), std::vector<ItemRef>{rapid});
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(rapid->ItemTimer, Now());

    // 8001 ms passes the rapid gun's 8000 ms duration.
    Advance(8001);
    TGlobalTimer::UpdateTiming();
    hero->Update();  // the rapid gun ends in this frame's channel update
    EXPECT_EQ(g_calls, (std::vector<std::string>{"end RAPID"}));
    EXPECT_TRUE(hero->Channel(1)->Items->IsEmpty());
    hero->Update();  // and the next frame re-arms a fresh default copy
    ASSERT_EQ(hero->Channel(1)->Items->Count(), 1u);
    EXPECT_EQ(hero->Channel(1)->Items->First()->UID, simple->UID);
    // The re-armed default is a fresh copy, not the one armed earlier.
    EXPECT_NE(hero->Channel(1)->Items->First(), armed);
}

TEST_F(Hero, ChannelZeroKeepsEveryItemAndInstantItemsEnterNoChannel)
{
    PlayerRef hero = MakeHero(500, 400, 500, 400);
    hero->Score->Reset();
    ItemRef trail = TItemData::New(), berserk = TItemData::New();
    trail->Duration = FOREVER;
    berserk->Duration = 10000;
    hero->EatItem(trail);
    hero->EatItem(berserk);
    // Items without a weapon go to channel 0, where every eaten item is kept, in the order eaten;
    // items without points add no score.
    EXPECT_EQ(hero->Channel(0)->Items->ToVector(), (std::vector<ItemRef>{trail, berserk}));
    EXPECT_EQ(hero->Score->Value(), 0);

    // A star pick-up: start hook, off the field, points; no channel.
    ItemRef star = TItemData::New();
    star->Label = "STAR";
    star->Points = 1000;
    star->FunctionStart = &StartRecorded;
    star->EatSound = TestSound();
    star->Sprite = TSprite::New();
    star->Sprite->AttachToLayer(LAYER_PLAYFIELD);
    // The star is linked into CreatedItems so the check below can see that eating it unlinks it.
    star->CreatedLink = TItem::CreatedItems.AddLast(star);
    g_calls.clear();
    hero->EatItem(star);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"start STAR"}));
    EXPECT_TRUE(TItem::CreatedItems.IsEmpty());
    // Eating shrinks the star's sprite with a SCALETO effect, plays its sound once, adds its 1000
    // points and puts it into no channel.
    EXPECT_TRUE(star->Sprite->Fx_Find(FxKeyword::SCALETO));
    EXPECT_EQ(Plays(star->EatSound), 1);
    EXPECT_EQ(hero->Score->Value(), 1000);
    for (int32_t i = 0; i < TPlayer::CHANNELS; ++i) {
        hero->Channel(i)->Items->ForEach([&](const ItemRef& item) { EXPECT_NE(item, star); });
    }
}

TEST_F(Hero, AKindTheSkinPausesStartsPausedAndNeitherFiresNorExpires)
{
    PlayerRef hero = MakeHero(500, 400, 500, 400);
    ItemRef egg = MakeWeapon(3, 100, 1000);
    egg->WeaponData->CreateBullet = &CreateRecorded;
    // One active item lets the hero fire at all; listing the egg in PauseItems makes any copy of
    // it start paused.
    hero->Skin->ActiveItems.push_back(TItemData::New());
    hero->Skin->PauseItems.push_back(egg);
    ItemRef copy = egg->Copy();
    hero->EatItem(copy);
    EXPECT_EQ(copy->PauseTimer, Now());
    g_calls.clear();
    // 5000 ms is well past the egg's 1000 ms duration and its 100 ms interval, yet it neither
    // fires nor leaves channel 3.
    Advance(5000);
    TGlobalTimer::UpdateTiming();
    hero->Update();
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(hero->Channel(3)->Items->Count(), 1u);
}

TEST_F(Hero, FiringAsksEveryRunningWeaponAndTheShootFramesLastTheShortestInterval)
{
    PlayerRef hero = MakeHero(500, 400, 500, 400);
    ItemRef gun = MakeWeapon(1, 250), egg = MakeWeapon(3, 120), ghost = MakeWeapon(5, 90);
    for (const ItemRef& item : {gun, egg, ghost}) {
        item->WeaponData->CreateBullet = &CreateRecorded;
        hero->EatItem(item);
    }
    // Channel 5 is paused, so the ghost gun never fires in this test.
    hero->PauseChannel(5);

    g_calls.clear();
    hero->UpdateMovement();  // no active items on the skin: never fires
    EXPECT_TRUE(g_calls.empty());

    hero->Skin->ActiveItems.push_back(gun);
    const int32_t t0 = Now();
    hero->UpdateMovement();
    // Shots follow channel order: the 250 ms gun in channel 1, then the 120 ms egg in channel 3.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"shot 250", "shot 120"}));  // channel 5 is paused
    EXPECT_EQ(hero->Sprite->ImageFrames, hero->Skin->AnimShoot);
    FxRef anim = hero->Sprite->Fx_Find(FxKeyword::ANIMATION);
    ASSERT_TRUE(anim);
    // The shoot frames last the shortest interval plus one, 120 + 1 = 121 ms, and 3 frames over
    // 121 ms give about 24.79 fps.
    EXPECT_EQ(anim->stop - t0, 121);
    EXPECT_NEAR(anim->b, 1000.0f / 121.0f * 3.0f, 1e-3);
    EXPECT_EQ(Count(*hero->Sprite, FxKeyword::ANIMATION), 1);

    Advance(50);
    TGlobalTimer::UpdateTiming();
    g_calls.clear();
    // After 50 ms neither the 120 nor the 250 ms interval has passed, so nothing fires and the
    // shoot frames keep playing.
    hero->UpdateMovement();  // both wait for their interval; the shoot frames go on
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(hero->Sprite->ImageFrames, hero->Skin->AnimShoot);
}

TEST_F(Hero, RingPositionMovesThePointerWhileTheRingFollowsIt)
{
    PlayerRef hero = MakeHero(500, 400, 100, 200);
    EXPECT_EQ(hero->Ring->_X, 100.0f);
    hero->RingControlEnable(0);
    hero->RingPosition(300.7f, 250.2f);
    // The pointer takes whole pixels: 300.7 becomes 300 and 250.2 becomes 250.
    EXPECT_EQ(platform::MouseX(), 300);
    EXPECT_EQ(platform::MouseY(), 250);
    EXPECT_EQ(hero->Ring->_X, 100.0f);
    Frame();
    EXPECT_EQ(hero->Ring->_X, 300.0f);  // the ring follows the pointer in the next frame

    hero->RingHide(0);
    // RingShow(500, 100): snapping and showing start after 100 ms, and the fade-in from alpha 0
    // ends at 100 + 500 = 600 ms.
    hero->RingShow(500, 100);
    EXPECT_EQ(hero->Ring->_Alpha, 0.0f);
    EXPECT_EQ(hero->Ring->Fx_Find(FxKeyword::SNAPMOUSE)->start - Now(), 100);
    EXPECT_EQ(hero->Ring->Fx_Find(FxKeyword::AUTOSHOW)->start - Now(), 100);
    EXPECT_EQ(hero->Ring->Fx_Find(FxKeyword::ALPHAFADE)->stop - Now(), 600);
}

TEST_F(Hero, RemoveTakesTheHerosObjectsOffAndKeepsTheChannels)
{
    PlayerRef hero = MakeHero(500, 400, 500, 400);
    hero->Life->Reset();
    hero->Score->SetFont(GameFont);
    ItemRef trail = TItemData::New();
    trail->Duration = FOREVER;
    hero->EatItem(trail);
    // References are kept before the call because Remove clears the hero's own fields.
    const std::shared_ptr<Shape> ring = hero->Ring;
    const SpriteRef sprite = hero->Sprite;
    const std::vector<SpriteRef> hearts = hero->Life->LifeBar;
    const TextRef text = hero->Score->Text;
    hero->SkinRemoveTime = 1500;
    hero->Remove();
    EXPECT_NE(ring->Removed(), 0);
    EXPECT_NE(sprite->Removed(), 0);
    EXPECT_NE(text->Removed(), 0);
    for (const SpriteRef& heart : hearts) EXPECT_NE(heart->Removed(), 0);
    EXPECT_FALSE(hero->Ring || hero->Sprite || hero->Life || hero->Score || hero->Skin);
    EXPECT_EQ(hero->SkinRemoveTime, 0);
    // Remove leaves the channels and the Players list as they are; only the objects on screen and
    // the skin go.
    EXPECT_EQ(hero->Channel(0)->Items->First(), trail);
    EXPECT_EQ(TPlayer::Players.First(), hero);
}
