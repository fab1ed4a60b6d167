// TEnemyData and the enemy manager TEnemy.
#include "game/play/enemy.h"

#include <cmath>

#include "engine/graphics/effect.h"
#include "engine/platform/log.h"
#include "game/base/layers.h"
#include "game/base/rand.h"
#include "game/content/enemy_types_table.h"
#include "game/play/angles.h"
#include "game/play/bubble.h"
#include "game/play/game_world.h"
#include "game/play/player.h"
#include "game/play/player_score.h"
#include "game/play/player_skin.h"
#include "game/play/world_data.h"

namespace {

// The tint of frozen enemies; the unset value stands for white.
int32_t FreezeTint()
{
    return TGameWorld::FreezeRGB == UNSPECIFIED ? 0xFFFFFF : TGameWorld::FreezeRGB;
}

// How many toxic bubbles a bubble of this type turns into; 0 for every other enemy.
int32_t ToxicCount(const TEnemyData& enemy)
{
    if (enemy.IsA(BIG)) return 4;
    if (enemy.IsA(MEDIUM)) return 3;
    if (enemy.IsA(SMALL)) return 2;
    if (enemy.IsA(TINY)) return 1;
    return 0;
}

// The old bubble seen turning toxic: TOXIC's picture at its size, swelling and fading out.
void ShowToxicMorph(const TEnemyData& old)
{
    const TSprite& from = *old.Sprite;
    // The morph sprite sits on the old bubble's layer and is brought in front there.
    SpriteRef morph = NewFrameSprite(LayerNumber(from), TOXIC->ImageSheet, TOXIC->Label + "BUBBLE");
    morph->GoFront();
    morph->Position(from._X, from._Y);
    // The scale starts the picture at the old bubble's size. For example, an old radius of 40
    // against TOXIC's 20 gives scale 2, which then grows to 1.2 times over 500 ms as it fades.
    morph->Scale(old.CollisionRadius / TOXIC->CollisionRadius);
    morph->Fx_ScaleTo(1.2f, 1.2f, 0, 0, 500, 0);
    morph->Fx_AlphaFade(0.1f, 500, 0);
    morph->Fx_AutoRemove(500);
    if (TGameWorld::GameMode(TGameWorld::FREEZEMODE)) morph->Color(FreezeTint());
}

void TurnToxic(const EnemyRef& old)
{
    // The old bubble leaves the live list first, whether or not it turns into anything.
    old->Link.Remove();
    const int32_t count = ToxicCount(*old);
    if (count == 0 || !old->Sprite) return;  // off the list, left on the screen as it is
    const float x = old->Sprite->_X, y = old->Sprite->_Y;
    for (int32_t i = 0; i < count; ++i) {
        // Each toxic bubble gets a random heading, no delay and a growth of transition 1. It is
        // then moved up to 10 px from the old centre on each axis, so the new bubbles do not stack
        // exactly.
        EnemyRef toxic = TEnemy::CreateBubble(static_cast<int32_t>(x), static_cast<int32_t>(y), TOXIC, -1, 0, 1.0f);
        const int32_t dy = Rand(-10, 10);
        const int32_t dx = Rand(-10, 10);
        toxic->Sprite->Position(x + dx, y + dy);
    }
    ShowToxicMorph(*old);
    // The old sprite is removed only after the morph has been placed at its position.
    old->Sprite->Remove();
}

}  // namespace

EnemyRef TEnemyData::New()
{
    return std::make_shared<TEnemyData>();
}

int32_t TEnemyData::Remove()
{
    if (Sprite) Sprite->Remove();
    Link.Remove();
    return 0;
}

int32_t TEnemyData::DummyCall0(const EnemyRef&, int32_t, float)
{
    return 0;
}

int32_t TEnemyData::DummyCall1(const EnemyRef&)
{
    return 0;
}

EnemyRef TEnemyData::MoveInList(bool front)
{
    EnemyRef self = RefOf(*this);
    if (!Link.InList()) return self;
    Link.Remove();
    Link = front ? TEnemy::Enemies.AddFirst(self) : TEnemy::Enemies.AddLast(self);
    return self;
}

EnemyRef TEnemyData::GoFront()
{
    return MoveInList(true);
}

EnemyRef TEnemyData::GoLast()
{
    return MoveInList(false);
}

int32_t TEnemyData::UpdateMe()
{
    // Expiry is checked before a removed sprite. Both kill with a null player, so neither scores.
    if (Expired()) {
        Duration = 0;  // tells the death hook it expired
        Kill(nullptr, 0);
        return 0;
    }
    if (SpriteRemoved()) {
        Kill(nullptr, 0);
        return 0;
    }
    CheckCollision();
    // Runs even when the contact has just killed the enemy.
    if (TGameWorld::GameMode(TGameWorld::FREEZEMODE) == 0 && Sprite->_Visible != 0) Update(RefOf(*this));
    return 0;
}

int32_t TEnemyData::CheckCollision()
{
    // An enemy still scaling, for example growing in, does not touch players.
    if (CollisionRadius == 0.0f || SpriteScaling()) return 0;
    PlayerRef touched;
    // Only the first touching player in list order is handled this frame.
    TPlayer::Players.WalkLinks([&](const TLinkRef<TPlayer>& link) {
        if (CheckCollisionWith(link->Value()) == 0) return true;
        touched = link->Value();
        return false;
    });
    if (!touched) return 0;

    const EnemyRef self = RefOf(*this);  // a kill takes it off the list
    const TPlayerSkin& skin = *touched->Skin;
    // A NOHARM skin skips both the hit effect and the damage, but player->Hit still runs below.
    if ((skin.HitMode & TPlayerSkin::NOHARM) == 0) {
        if ((HitMode & NOCONTACTHIT) == 0) Hit(touched->Sprite->_Xend, touched->Sprite->_Yend, 0);
        Life -= skin.Damage;
        // For example, an enemy with Life 2 against a skin with Damage 1 dies on the second
        // contact.
        if (Life < 1) Kill(touched, skin.HitMode & TPlayerSkin::FASTSPLIT);
    }
    touched->Hit(self);
    return 1;
}

int32_t TEnemyData::CheckCollisionWith(const PlayerRef& player)
{
    if (player->AnimPaused != 0 || player->Dead()) return 0;
    if (!player->Skin || player->Skin->CollisionRadius == 0.0f) return 0;
    if (!Sprite || !player->Sprite) return 0;
    // Unlike a shot's test, the distance is cut to whole pixels first.
    const auto distance = static_cast<int32_t>(Sprite->GetDistance(*player->Sprite));
    // Truncation makes a touch more likely. For example, a distance of 30.9 becomes 30, which
    // touches when the radii sum to 30.
    return distance <= CollisionRadius + player->Skin->CollisionRadius ? 1 : 0;
}

EnemyRef TEnemyData::Copy() const
{
    EnemyRef copy = New();
    copy->CopySpriteData(*this);
    copy->UID = UID;
    copy->Label = Label;
    copy->ImageSheet = ImageSheet;
    copy->Angle = Angle;
    copy->Speed = Speed;
    copy->HitMode = HitMode;
    copy->HitSound = HitSound;
    copy->SetUp = SetUp;
    copy->Update = Update;
    return copy;
}

int32_t TEnemyData::SetCollisionRadius(float r)
{
    // Radius also sets the wrap margin in CreateBubble, so both are kept equal here.
    Radius = r;
    CollisionRadius = r;
    return 0;
}

int32_t TEnemyData::SetSpeed(float s)
{
    // Speed keeps only the whole part, while the MOVE effect gets the exact value along Angle. For
    // example, s = 2.5 at Angle 90 stores Speed 2 and a move of about (0, 2.5). Without a MOVE
    // effect only Speed changes.
    Speed = static_cast<int32_t>(s);
    if (FxRef move = Sprite ? Sprite->Fx_Find(FxKeyword::MOVE) : nullptr) {
        move->a = static_cast<float>(s * CosDeg(Angle));
        move->b = static_cast<float>(s * SinDeg(Angle));
    }
    return 0;
}

float TEnemyData::GetDistance(int32_t dx, int32_t dy)
{
    return PointDistance(dx, dy);
}

int32_t TEnemyData::FX_EnemyBlink(const SpriteRef& sprite, float alpha1, float alpha2, int32_t time, int32_t slow)
{
    // The fast blink fades to alpha1 over time, then to alpha2 in a second fade that starts after
    // time.
    if (slow == 0) {
        sprite->Fx_AlphaFade(alpha1, time, 0);
        sprite->Fx_AlphaFade(alpha2, time, time);
        return 0;
    }
    // The slow blink toggles: from either alpha to the other, then back to alpha2.
    if (sprite->_Alpha != alpha1 && sprite->_Alpha != alpha2) return 0;
    const float other = sprite->_Alpha == alpha1 ? alpha2 : alpha1;
    sprite->Fx_AlphaFade(other, time, 0);
    if (other != alpha2) sprite->Fx_AlphaFade(alpha2, time, time);
    return 0;
}

void TEnemyData::LogKill() const
{
    if (platform::DebugLogOn()) platform::DebugLog("killing: " + Label);
}

int32_t TEnemy::AddEnemy(const EnemyRef& enemy)
{
    // The node is kept in Link, so Remove and the moves in the list need no search.
    enemy->Link = Enemies.AddLast(enemy);
    return 0;
}

int32_t TEnemy::AddEnemyType(const EnemyRef& type)
{
    EnemyType.push_back(type);
    return 0;
}

EnemyRef TEnemy::First()
{
    return Enemies.First();
}

EnemyRef TEnemy::Last()
{
    return Enemies.Last();
}

int32_t TEnemy::Find(const EnemyRef& type)
{
    for (size_t i = 0; i < EnemyType.size(); ++i) {
        if (EnemyType[i] == type) return static_cast<int32_t>(i);
    }
    return 0;
}

int32_t TEnemy::Pause(std::string_view name)
{
    // A PauseTimer of 0 means not paused, so a second Pause keeps the first start time.
    if (PauseTimer != 0) return 0;
    PauseTimer = TGlobalTimer::_Time_;
    Enemies.ForEach([&](const EnemyRef& enemy) {
        if (enemy->Sprite) enemy->Sprite->Fx_Pause(name);
    });
    return 0;
}

int32_t TEnemy::Resume(std::string_view name)
{
    if (PauseTimer == 0) return 0;
    const int32_t span = TGlobalTimer::_Time_ - PauseTimer;
    PauseTimer = 0;
    Enemies.ForEach([&](const EnemyRef& enemy) {
        if (enemy->Sprite) enemy->Sprite->Fx_Resume(name);
        // Each lifetime moves forward by the paused span. For example, a 5000 ms pause adds 5000
        // to DurationTimer, so a frozen enemy does not expire early.
        enemy->DurationTimer = WrapAdd(enemy->DurationTimer, span);
    });
    return 0;
}

int32_t TEnemy::UpdateAll()
{
    // Freeze pauses the enemies but still updates them; any other pause stops them.
    if (PauseTimer != 0 && TGameWorld::GameMode(TGameWorld::FREEZEMODE) == 0) return 0;
    Enemies.ForEach([](const EnemyRef& enemy) { enemy->UpdateMe(); });
    return 0;
}

int32_t TEnemy::RemoveAll()
{
    // Clear then drops any nodes that the removals left in the list.
    Enemies.ForEach([](const EnemyRef& enemy) { enemy->Remove(); });
    Enemies.Clear();
    return 0;
}

EnemyRef TEnemy::CreateBubble(int32_t x, int32_t y, const EnemyRef& type, int32_t angle, int32_t delay,
                              float transition)
{
    if (angle == -1) angle = Rand(1, 360);
    // The copy carries the type's identity and hooks; the angle is set before SetUp runs, so the
    // hook can read it.
    EnemyRef enemy = type->Copy();
    if (platform::DebugLogOn()) platform::DebugLog("creating bubble: " + enemy->Label);
    enemy->Sprite = NewFrameSprite(LAYER_PLAYFIELD, enemy->ImageSheet, enemy->Label + "BUBBLE");
    enemy->Sprite->Position(static_cast<float>(x), static_cast<float>(y));
    enemy->Sprite->Hide();
    enemy->Angle = angle;
    enemy->SetUp(enemy, delay, transition);
    enemy->Sprite->Fx_AutoShow(delay);
    // Wide enough that the enemy leaves the field completely before it comes in at the other side.
    const float margin = 1.2f * enemy->Radius;
    // For example, a radius of 40 gives a margin of 48, and the zone runs from -48 on each axis
    // with FIELD_WIDTH + 96 by FIELD_HEIGHT + 96.
    enemy->Sprite->Fx_WrapZone(static_cast<int32_t>(-margin), static_cast<int32_t>(-margin),
                               static_cast<int32_t>(FIELD_WIDTH + 2 * margin),
                               static_cast<int32_t>(FIELD_HEIGHT + 2 * margin), -1, 0);
    AddEnemy(enemy);
    return enemy;
}

int32_t TEnemy::SpawnBubbles(const LevelRef& level, int32_t delay)
{
    for (const TSpawnRow& row : level->GetEnemiesData()) {
        const auto [type, x, y, angle] = row;
        // Rows whose type index is outside the registry are skipped. Each kept heading is turned
        // by up to 20 degrees either way.
        if (type < 0 || static_cast<size_t>(type) >= EnemyType.size()) continue;
        CreateBubble(x, y, EnemyType[type], angle + Rand(-20, 20), delay, 1.0f);
    }
    return 0;
}

int32_t TEnemy::SpawnToxicBubbles()
{
    // The bubbles made on the way are not visited.
    for (const EnemyRef& enemy : Enemies.ToVector()) TurnToxic(enemy);
    AttackTimer = WrapAdd(TGlobalTimer::_Time_, 1000);
    return static_cast<int32_t>(Enemies.Count());
}

int32_t TEnemy::KillAllUnsplit(const PlayerRef& player)
{
    Enemies.ForEach([&](const EnemyRef& enemy) {
        enemy->Splits = std::make_shared<TEnemyList>();
        enemy->Kill(player, 0);
    });
    return 0;
}
