// The four plain guns: their templates, the cadence of a held button through the hero's frame,
// headings, the muzzle point, speeds and growth, a shot's life, and the rapid gun's flash.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/play/bullet.h"
#include "game/play/channel.h"
#include "game/play/enemy.h"
#include "game/play/game_driver.h"
#include "game/play/game_sounds.h"
#include "game/play/weapons/guns.h"
#include "hero_fixture.h"

using testing_support::HeroTest;

namespace {

class Guns : public HeroTest {
protected:
    PlayerRef hero;

    void SetUp() override
    {
        HeroTest::SetUp();
        // A blank 64 by 64 picture. DefineFrames below adds each kind's frames to it.
        WeaponSheet = LoadImageSheet("WEAPONSHEET", TPixmap::Create(64, 64, PixelFormat::RGBA8888), 2, 0);
        EatSound = TestSound();
        SimpleShoot = TestSound();
        RapidShoot = TestSound();
        // The two spread guns share one sound object, so Plays(TwoWayShoot) counts the volleys of
        // both.
        TwoWayShoot = FourWayShoot = TestSound();
        // The templates must exist before each kind's frames are defined and its item is built.
        CreateWeaponTemplates();
        for (const TWeaponKindId id : {TWeaponKindId::Simple, TWeaponKindId::Rapid, TWeaponKindId::TwoWay, TWeaponKindId::FourWay}) {
            WeaponKind(id).DefineFrames();
            WeaponKind(id).New();
        }
        hero = MakeHero(500, 400, 500, 400);
        hero->Skin->ActiveItems = {TSimpleWeapon::MasterItem};
        // Click1 is the left button as MouseClick1 reads it, and 0 means up.
        Click1 = 0;
    }
    void TearDown() override
    {
        // The button, the shared sounds and the sheet are reset so the next test starts with none
        // of them.
        Click1 = 0;
        TEnemy::Enemies.Clear();
        for (AudioRef* sound : {&EatSound, &SimpleShoot, &RapidShoot, &TwoWayShoot, &FourWayShoot}) *sound = nullptr;
        WeaponSheet = nullptr;
        HeroTest::TearDown();
    }

    // Shots are read from channel 1 in list order, oldest first.
    std::vector<BulletRef> Shots() const { return hero->Channel(1)->Bullets->ToVector(); }
    // The heading of a shot's flight in degrees, from its "MOVE" velocity.
    static double Flight(const BulletRef& shot)
    {
        const FxRef move = shot->Sprite->Fx_Find(FxKeyword::MOVE);
        // atan2 of the MOVE velocity (a, b), in degrees. Since y grows downward, a shot flying up
        // reads -90.
        return std::atan2(move->b, move->a) * 180.0 / M_PI;
    }
    static double Speed(const BulletRef& shot)
    {
        const FxRef move = shot->Sprite->Fx_Find(FxKeyword::MOVE);
        // The length of the same velocity, compared below with 500 for the simple gun and 2000 for
        // the rapid one.
        return std::hypot(move->a, move->b);
    }
    // Fires the kind's weapon record once from the hero.
    std::vector<BulletRef> FireOnce(const ItemRef& kind)
    {
        const ItemRef held = kind->Copy();
        // CreateBullet is called directly, without the trigger or the interval, so exactly one
        // volley is made.
        held->WeaponData->CreateBullet(hero, held->WeaponData, hero->Sprite);
        return Shots();
    }
};

}  // namespace

TEST_F(Guns, TheTemplatesFollowThePattern)
{
    // One row per gun: its label, item life, firing interval and whether it has the impact hook.
    const struct {
        ItemRef item;
        const char* label;
        int32_t duration, interval;
        bool impact;
    } rows[] = {
        {TSimpleWeapon::MasterItem, "SIMPLE", FOREVER, 170, false},
        {TRapidWeapon::MasterItem, "RAPID", 8000, 80, true},
        {T2WayWeapon::MasterItem, "2WAY", 8000, 120, false},
        {T4WayWeapon::MasterItem, "4WAY", 7000, 150, false},
    };
    for (const auto& row : rows) {
        // Names the gun in any failure message from the loop.
        SCOPED_TRACE(row.label);
        const ItemRef& item = row.item;
        EXPECT_EQ(item->Label, row.label);
        // Every plain gun goes in channel 1.
        EXPECT_EQ(item->Channel, 1);
        EXPECT_EQ(item->Duration, row.duration);
        EXPECT_EQ(item->Points, 0);
        EXPECT_EQ(item->ImageSheet, WeaponSheet);
        EXPECT_EQ(item->EatSound, EatSound);
        EXPECT_EQ(item->FunctionStart, &TItemData::DummyCall);
        const WeaponDataRef& weapon = item->WeaponData;
        ASSERT_TRUE(weapon);
        EXPECT_EQ(weapon->ShootTrigger, &MouseClick1);
        EXPECT_EQ(weapon->ShootInterval, row.interval);
        EXPECT_EQ(weapon->RemainBullets, 0);
        // Only the rapid gun has an impact hook.
        EXPECT_EQ(weapon->ImpactBullet == &TRapidWeapon::Impact, row.impact);
        EXPECT_EQ(weapon->RemoveBullet, &TWeaponData::DummyCall2);
        const BulletRef& bullet = weapon->MasterBullet;
        ASSERT_TRUE(bullet);
        EXPECT_EQ(bullet->Life, 0);
        EXPECT_EQ(bullet->Points, 10);
        EXPECT_EQ(bullet->Damage, 1);
        EXPECT_EQ(bullet->CollisionRadius, 7.0f);
        EXPECT_EQ(bullet->Duration, 1500);
        EXPECT_EQ(bullet->HitMode, 0);
        EXPECT_EQ(bullet->Item.Get(), item);
        // Each bullet's frame is named after its label, as in SIMPLEBULLET.
        EXPECT_TRUE(WeaponSheet->GetFrame(std::string(row.label) + "BULLET"));
    }
    // The three power-up guns have icons, and the rapid gun also has its impact frame.
    for (const char* icon : {"RAPIDICON", "2WAYICON", "4WAYICON", "RAPIDIMPACT"}) EXPECT_TRUE(WeaponSheet->GetFrame(icon)) << icon;
}

TEST_F(Guns, AHeldButtonFiresAtOnceThenOnTheFirstFrameAfterEachInterval)
{
    hero->SetDefaultWeapon(TSimpleWeapon::MasterItem);
    // Five frames with the button up fire nothing.
    for (int frame = 0; frame < 5; ++frame) {
        Frame(16);
        hero->Update();
    }
    EXPECT_TRUE(Shots().empty()) << "the button is up";
    Click1 = 1;
    std::vector<int32_t> times;
    // 60 frames of 16 ms with the button held, and the first frame fires. After ten frames only
    // 160 ms have passed, short of the 170 ms interval, so the next shot waits for the eleventh
    // frame at 176 ms. Shots fall on frames 0, 11, 22, 33, 44 and 55.
    for (int frame = 0; frame < 60; ++frame) {
        Frame(16);
        const size_t before = Shots().size();
        hero->Update();
        if (Shots().size() > before) times.push_back(Now());
    }
    ASSERT_EQ(times.size(), 6u);  // 960 ms at 60 frames a second
    // times[0] is the time of the first of the 60 frames.
    EXPECT_EQ(times[0], Now() - 59 * 16) << "the first frame with the button down fires";
    for (size_t i = 1; i < times.size(); ++i) EXPECT_EQ(times[i] - times[i - 1], 176) << "every eleventh frame";
    EXPECT_EQ(Plays(SimpleShoot), 6);
}

TEST_F(Guns, SingleShotsLeaveTheMuzzleAlongTheHerosHeading)
{
    hero->Sprite->ImageRotation(90);  // facing right
    const std::vector<BulletRef> simple = FireOnce(TSimpleWeapon::MasterItem);
    ASSERT_EQ(simple.size(), 1u);
    const SpriteRef& sprite = simple[0]->Sprite;
    // The muzzle is 35 px ahead of the hero along its heading: 500 + 35 = 535.
    EXPECT_NEAR(sprite->_X, 535.0f, 1e-3);
    EXPECT_NEAR(sprite->_Y, 400.0f, 1e-3);
    EXPECT_EQ(sprite->_Layer->_ID, LAYER_HERO);
    // The shot is put first in the layer's list.
    EXPECT_EQ(sprite->_Layer->_EntityList.First().get(), sprite.get()) << "beneath what is on the layer";
    EXPECT_EQ(sprite->ImageFrames, WeaponSheet->GetFrames(std::vector<std::string>{"SIMPLEBULLET"}));
    // It starts at half size and grows over 500 ms.
    EXPECT_EQ(sprite->_ScaleX, 0.5f);
    const FxRef grow = sprite->Fx_Find(FxKeyword::SCALETO);
    EXPECT_EQ(grow->stop - grow->start, 500);
    EXPECT_EQ(grow->Easing()->x2, 1.0f);
    // The flight heading is the image rotation less 90 degrees: 90 - 90 = 0, to the right.
    EXPECT_NEAR(Flight(simple[0]), 0.0, 1e-3);
    EXPECT_NEAR(Speed(simple[0]), 500.0, 1e-2);
    // The move never stops on its own; the shot's life ends it.
    EXPECT_EQ(sprite->Fx_Find(FxKeyword::MOVE)->stop, tTHING_FX::NEVER);
    EXPECT_EQ(sprite->Rot, 0.0f) << "the shot's picture is not turned";
    EXPECT_EQ(Plays(SimpleShoot), 1);

    hero->Sprite->ImageRotation(0);  // facing up
    const BulletRef rapid = FireOnce(TRapidWeapon::MasterItem).back();
    EXPECT_NEAR(rapid->Sprite->_X, 500.0f, 1e-3);
    // Facing up, the muzzle is at 400 - 35 = 365 and the shot flies at -90 degrees, four times as
    // fast as the simple one.
    EXPECT_NEAR(rapid->Sprite->_Y, 365.0f, 1e-3);
    EXPECT_NEAR(Flight(rapid), -90.0, 1e-3);
    EXPECT_NEAR(Speed(rapid), 2000.0, 1e-1);
    EXPECT_EQ(rapid->Sprite->_ScaleX, 0.5f);
    EXPECT_EQ(Shots().front(), simple[0]) << "new shots go to the back";
    EXPECT_EQ(Plays(RapidShoot), 1);
}

TEST_F(Guns, SpreadsTruncateTheirHeadingsAndStartFromOnePoint)
{
    const struct {
        ItemRef kind;
        float rot;
        std::vector<double> headings;
    } rows[] = {
        {T2WayWeapon::MasterItem, 0.0f, {-95, -85}},
        {T2WayWeapon::MasterItem, 10.7f, {-84, -74}},
        {T4WayWeapon::MasterItem, 0.0f, {-96, -84, -105, -75}},
        {T4WayWeapon::MasterItem, 200.5f, {104, 116, 95, 125}},
    };
    // Each heading is the rotation less 90, cut toward zero to whole degrees, plus the kind's
    // offsets: ±5 for the two-way gun, ±6 and ±15 for the four-way. At 10.7, -79.3 becomes -79,
    // giving -84 and -74; at 200.5, 110.5 becomes 110, giving 104, 116, 95 and 125.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kind->Label + " at " + std::to_string(row.rot));
        hero->Channel(1)->Bullets->Clear();
        hero->Sprite->ImageRotation(row.rot);
        const std::vector<BulletRef> shots = FireOnce(row.kind);
        ASSERT_EQ(shots.size(), row.headings.size());
        // The start point uses the heading before it is cut, and every shot of a volley starts
        // there.
        const double h = (row.rot - 90.0) * M_PI / 180.0;
        for (size_t i = 0; i < shots.size(); ++i) {
            EXPECT_NEAR(Flight(shots[i]), row.headings[i], 1e-3) << i;
            EXPECT_NEAR(Speed(shots[i]), 500.0, 1e-2);
            EXPECT_NEAR(shots[i]->Sprite->_X, 500.0 + 35.0 * std::cos(h), 1e-3);
            EXPECT_NEAR(shots[i]->Sprite->_Y, 400.0 + 35.0 * std::sin(h), 1e-3);
            EXPECT_EQ(shots[i]->Sprite->_ScaleX, 0.2f);
            // All shots of a volley share one item.
            EXPECT_EQ(shots[i]->Item.Get(), shots[0]->Item.Get());
        }
    }
    EXPECT_EQ(Plays(TwoWayShoot), 4) << "once per volley; the four-way gun plays the same sound";
    // The static form makes one shot at the heading given, here 30 degrees. It neither puts the
    // shot in a channel nor plays a sound.
    const BulletRef lone = T2WayWeapon::CreateBullet(hero->Sprite, T2WayWeapon::WeaponData, 30);
    EXPECT_FALSE(lone->Link.InList()) << "not put in a channel";
    EXPECT_NEAR(Flight(lone), 30.0, 1e-3);
    EXPECT_EQ(Plays(TwoWayShoot), 4);
}

TEST_F(Guns, AShotThatMissesGoes1500MsAfterItsLaunchAndNeverComesBack)
{
    hero->Sprite->ImageRotation(-90);  // facing left, towards the edge
    hero->SetPosition(100, 400);
    const BulletRef shot = FireOnce(TSimpleWeapon::MasterItem).front();
    // 150 frames of 10 ms reach 1500 ms exactly. The shot is still there, since it goes only once
    // time is past its end.
    for (int t = 0; t < 1500; t += 10) {
        Frame(10);
        hero->Channel(1)->Update(hero);
    }
    EXPECT_EQ(shot->Sprite->Removed(), 0);
    EXPECT_LT(shot->Sprite->_X, -500.0f) << "no wrap, no bounce";
    Frame(10);
    hero->Channel(1)->Update(hero);
    // One more frame removes its sprite, and the next channel update drops the shot from the list.
    EXPECT_NE(shot->Sprite->Removed(), 0);
    hero->Channel(1)->Update(hero);
    EXPECT_TRUE(Shots().empty());
}

TEST_F(Guns, ARapidShotLeavesAFlashAndTheEnemysOwnHitSound)
{
    EnemyRef type = TEnemyData::New();
    type->Label = "X";
    type->Life = 10;
    type->Damage = 1;
    type->Duration = FOREVER;
    type->HitSound = TestSound();
    // 10 life and a radius of 20, so one hit of damage 1 leaves 9.
    type->SetCollisionRadius(20);
    EnemyRef enemy = TEnemy::CreateBubble(500, 300, type, 0, 0, 1.0f);
    enemy->Sprite->Fx_Clear("ALL");  // already grown in
    enemy->Sprite->Position(500, 300);
    hero->Sprite->ImageRotation(0);
    hero->Score->Reset();
    // The rapid shot leaves the muzzle at 500, 365 and flies up toward the enemy at 500, 300.
    const BulletRef shot = FireOnce(TRapidWeapon::MasterItem).front();
    // The hero layer's entity count while the shot is on it.
    const size_t entities = shot->Sprite->_Layer->_EntityList.Count();
    // At most ten 10 ms frames; the loop stops once the hit removes the shot's sprite.
    for (int i = 0; i < 10 && shot->Sprite->Removed() == 0; ++i) {
        Frame(10);
        hero->Channel(1)->Update(hero);
    }
    ASSERT_NE(shot->Sprite->Removed(), 0);
    EXPECT_EQ(enemy->Life, 9);
    // The hit plays the enemy type's own hit sound once.
    EXPECT_EQ(Plays(type->HitSound), 1);
    SpriteRef flash;
    // The flash is the one entity on the hero layer that is not the hero.
    tLAYER::Get(LAYER_HERO)->_EntityList.ForEach([&](const EntityRef& e) {
        if (e != hero->Sprite) flash = std::static_pointer_cast<TSprite>(e);
    });
    ASSERT_TRUE(flash);
    EXPECT_EQ(tLAYER::Get(LAYER_HERO)->_EntityList.Count(), entities) << "the flash took the shot's place";
    EXPECT_EQ(flash->ImageFrames, WeaponSheet->GetFrames(std::vector<std::string>{"RAPIDIMPACT"}));
    // Blend mode 4, a 0.4 scale growing for 200 ms, removal set 200 ms after the grow starts, and
    // no other effects.
    EXPECT_EQ(flash->_Blend, 4);
    EXPECT_EQ(flash->_ScaleX, 0.4f);
    const FxRef grow = flash->Fx_Find(FxKeyword::SCALETO);
    EXPECT_EQ(grow->stop - grow->start, 200);
    EXPECT_EQ(flash->Fx_Find(FxKeyword::AUTOREMOVE)->start - grow->start, 200);
    EXPECT_EQ(flash->_EffectList.Count(), 2u);
}
