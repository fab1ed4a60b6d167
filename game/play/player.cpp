// TPlayer: set-up, the ring, steering, firing, eating, being hit and thrown back.
#include "game/play/player.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/effect.h"
#include "engine/graphics/global_timer.h"
#include "engine/platform/input.h"
#include "game/base/globals.h"
#include "game/base/rand.h"
#include "game/play/angles.h"
#include "game/play/enemy.h"
#include "game/play/game_world.h"
#include "game/play/item.h"
#include "game/play/item_data.h"
#include "game/play/player_score.h"
#include "game/play/player_skin.h"

namespace {

// Steer compares the truncated hero-to-ring distance in pixels with these: under 90 the hero only
// turns, from 90 to 199 it turns with lag 2 and walks at 10 frames per second, and from 200 on it
// turns with lag 5 and walks at 15.
constexpr int32_t NEAR_RING = 90;    // closer than this the hero stands
constexpr int32_t FAR_RING = 200;    // from here on it turns slowly and walks fast
// Fire's starting minimum; if it still holds this after the weapon loop, no weapon fired and the
// shoot frames are skipped.
constexpr int32_t NO_SHOT = 9999999;
// How long after a throw-back Steer ignores the ring.
constexpr int32_t THROW_CONTROL_MS = 800;

// The lag the turning and following effects keep: tenths of a second, held in seconds.
float LagSeconds(int32_t lag) { return static_cast<float>(lag) * 100.0f / 1000.0f; }

// Starts the thing's first record of the keyword anew from now for `duration` ms and takes out
// any other record of that keyword: what clearing them and adding a fresh one gives, without
// making a record every frame. None when the thing has no such record.
FxRef Renew(tTHING& thing, FxKeyword id, int32_t duration)
{
    FxRef kept;
    // The first record of the keyword is kept and any later one is unlinked, so at most one record
    // remains to take the fields set below.
    thing._EffectList.WalkLinks([&](const TLinkRef<tTHING_FX>& link) {
        if (link->Value()->mode.Id() != id) return true;
        if (kept) link->Remove();
        else kept = link->Value();
        return true;
    });
    if (!kept) return nullptr;
    // Unpauses the record and restarts its window at now, ending duration ms later; FaceTowards
    // and FollowTowards pass -1 for an endless one.
    kept->pause = 0;
    kept->start = kept->SetStart(0);
    kept->stop = kept->SetStop(duration);
    return kept;
}

// An endless turn towards the target with the given lag.
void FaceTowards(tTHING& thing, const EntityRef& target, int32_t lag)
{
    // A new record is made only when none exists; otherwise the running one carries on with its
    // lag and target updated, e.g. lag 2 is stored in a as 0.2 seconds.
    FxRef fx = Renew(thing, FxKeyword::FACEOBJECT, -1);
    if (!fx) {
        thing.Fx_FaceObject(target, lag, -1, 0);
        return;
    }
    fx->a = LagSeconds(lag);
    fx->o[0] = std::weak_ptr<tENTITY>(target);
}

// An endless walk towards the target's point shifted by (dx, dy) with the given lag.
void FollowTowards(tTHING& thing, const EntityRef& target, float dx, float dy, int32_t lag)
{
    // The same reuse as FaceTowards; b and c carry the offset added to the target's point.
    FxRef fx = Renew(thing, FxKeyword::FOLLOWOBJECT, -1);
    if (!fx) {
        thing.Fx_FollowObject(target, dx, dy, lag, -1, 0);
        return;
    }
    fx->a = LagSeconds(lag);
    fx->b = dx;
    fx->c = dy;
    fx->o[0] = std::weak_ptr<tENTITY>(target);
}

// The sprite plays the frames once more from their start position at fps for duration ms.
void Animate(TSprite& sprite, const TFrameArray& frames, float fps, int32_t duration)
{
    // The frames are set first so that a reused animation record plays the new frame set.
    sprite.SetFrames(frames);
    // A reused record stores the rate as its absolute value in b.
    FxRef fx = Renew(sprite, FxKeyword::ANIMATION, duration);
    if (!fx) {
        sprite.Fx_Animation("NORMAL", fps, duration, 0);
        return;
    }
    fx->a = 1;  // "NORMAL"
    fx->b = std::fabs(fps);
}

// True once now is strictly past time, measured with ClockDiff like the other timers here.
bool After(int32_t now, int32_t time) { return ClockDiff(now, time) > 0; }

}  // namespace

PlayerRef TPlayer::New()
{
    auto player = std::make_shared<TPlayer>();
    // PlayersLink keeps the node that AddLast returned for this player.
    player->PlayersLink = Players.AddLast(player);
    for (auto& channel : player->ChannelIndex) channel = TChannelData::New();
    return player;
}

// Must run before Update, Hit and the ring calls, which use Ring, Sprite, Life and Score without
// checks; RingHide(0) leaves the new ring hidden, with mouse snapping off until RingShow.
int32_t TPlayer::Initialize()
{
    Ring = Shape::Load("DOTRING", 35, 5, 10);
    RingHide(0);
    Sprite = TSprite::New();
    Sprite->Hide();
    Life = TPlayerLife::New();
    Score = TPlayerScore::New();
    return 0;
}

// Each owned scene object is removed before its reference is dropped, and both skin timers are
// zeroed so that Update starts no pending skin change.
int32_t TPlayer::Remove()
{
    if (Ring) Ring->Remove();
    Ring = nullptr;
    if (Sprite) Sprite->Remove();
    Sprite = nullptr;
    Skin = nullptr;
    ItemRequestSkin = nullptr;
    NextSkin = nullptr;
    GameSkin = nullptr;
    SkinRemoveTime = 0;
    SkinRemoveTimer = 0;
    if (Life) Life->Remove();
    Life = nullptr;
    if (Score) Score->Remove();
    Score = nullptr;
    return 0;
}

ChannelRef TPlayer::Channel(int32_t i) const
{
    // No range check: i must lie from 0 to CHANNELS - 1.
    return ChannelIndex[static_cast<size_t>(i)];
}

int32_t TPlayer::PauseChannel(int32_t i)
{
    return Channel(i)->Pause();
}

int32_t TPlayer::ResumeChannel(int32_t i)
{
    return Channel(i)->Resume();
}

TBulletList TPlayer::BulletsInChannel(int32_t i) const
{
    return Channel(i)->Bullets;
}

int32_t TPlayer::RingShow(int32_t time, int32_t delay)
{
    // The ring fades from alpha 0 to 0.5 over time; it appears and starts following the mouse
    // after delay ms.
    Ring->Alpha(0);
    Ring->Fx_AlphaFade(0.5f, time, delay);
    Ring->Fx_AutoShow(delay);
    return RingControlEnable(delay);
}

int32_t TPlayer::RingHide(int32_t time)
{
    // A copy carries the fade-out and removes itself after time, so the ring itself hides at once
    // and can be shown again without waiting.
    EntityRef fading = Ring->Copy();
    fading->Fx_AlphaFade(0, time, 0);
    fading->Fx_AutoRemove(time);
    Ring->Hide();
    return RingControlDisable();
}

int32_t TPlayer::RingPosition(float x, float y)
{
    // While the ring snaps to the mouse, the pointer is moved instead and the snap brings the ring
    // there; otherwise the ring is placed directly.
    if (Ring->Fx_Find(FxKeyword::SNAPMOUSE)) platform::MoveMouse(static_cast<int32_t>(x), static_cast<int32_t>(y));
    else Ring->Position(x, y, 0);
    return 0;
}

int32_t TPlayer::RingControlEnable(int32_t delay)
{
    // The snap is endless (-1) and starts after delay.
    Ring->Fx_SnapMouse(0, 0, -1, delay);
    return 0;
}

int32_t TPlayer::RingControlDisable()
{
    return Ring->Fx_Clear("SNAPMOUSE");
}

int32_t TPlayer::SetPosition(float x, float y)
{
    return Sprite->Position(x, y, 0);
}

int32_t TPlayer::SetDefaultWeapon(const ItemRef& item)
{
    DefaultWeapon = item;
    return 0;
}

int32_t TPlayer::UpdateAll()
{
    Players.ForEach([](const PlayerRef& player) { player->Update(); });
    return 0;
}

int32_t TPlayer::Update()
{
    // The order each frame: the score count ticks, items whose sprite is gone leave CreatedItems,
    // the default weapon refills, the channels update, a due skin change runs, then come steering,
    // firing and the wall bounce.
    Score->Update();
    TItem::CreatedItems.WalkLinks([](const TLinkRef<TItemData>& link) {
        const ItemRef& item = link->Value();
        if (item->Sprite && item->Sprite->Removed()) link->Remove();
        return true;
    });
    // A copy of the default weapon is eaten whenever its channel runs empty, so the stored item
    // itself never enters a channel and is never removed.
    if (DefaultWeapon && Channel(DefaultWeapon->Channel)->Items->IsEmpty()) EatItem(DefaultWeapon->Copy());
    const PlayerRef self = RefOf(*this);
    for (const ChannelRef& channel : ChannelIndex) channel->Update(self);
    // The skin change falls due SkinRemoveTime ms after SkinRemoveTimer; zeroing the time first
    // makes it fire only once.
    if (SkinRemoveTime != 0 && ClockDiff(TGlobalTimer::_Time_, SkinRemoveTimer) > SkinRemoveTime) {
        SkinRemoveTime = 0;
        ChangeSkin();
    }
    UpdateMovement();
    // The bounce applies only in normal play, while life is not below 0 and the skin has a contact
    // radius, which becomes the wall margin.
    const bool keptIn = TGameWorld::GameMode(TGameWorld::NOWEAPONMODE | TGameWorld::INTERLUDEMODE) == 0 &&
                        Life->Value >= 0 && Skin && Skin->CollisionRadius != 0.0f;
    if (keptIn) CheckWallBounce(Sprite, static_cast<int32_t>(Skin->CollisionRadius));
    return 0;
}

int32_t TPlayer::UpdateMovement()
{
    // Steering runs even without a skin; the speed it returns drives the walk frames.
    const float speed = Steer();
    if (!Skin) return 0;
    if (!Skin->ActiveItems.empty()) Fire();
    // The walk is renewed each frame at the current speed unless another animation, such as the
    // shoot or hit frames, is still running, so those play out first.
    if (!Sprite->Fx_Find(FxKeyword::ANIMATION) || Sprite->ImageFrames == Skin->AnimWalk) {
        Animate(*Sprite, Skin->AnimWalk, speed, -1);
    }
    return 0;
}

float TPlayer::Steer()
{
    // During a throw-back the hero neither turns nor walks until AnimPaused has passed, and the
    // walk rate stays 0.
    if (AnimPaused != 0) {
        if (After(TGlobalTimer::_Time_, AnimPaused)) AnimPaused = 0;
        return 0.0f;
    }
    const auto d = static_cast<int32_t>(Sprite->GetDistance(*Ring));
    const bool far = d >= FAR_RING;
    FaceTowards(*Sprite, Ring, far ? 5 : 2);
    // Inside the near ring the follow effect is dropped, so the hero stands and only turns.
    if (d < NEAR_RING) {
        Sprite->Fx_Clear("FOLLOWOBJECT");
        return 0.0f;
    }
    // The point d pixels ahead of where the hero faces: it walks along its heading and curves in.
    const double heading = Sprite->Rot - 90.0;
    FollowTowards(*Sprite, Ring, static_cast<float>(CosDeg(heading) * d), static_cast<float>(SinDeg(heading) * d), 50);
    // This is the walk animation's frames per second.
    return far ? 15.0f : 10.0f;
}

void TPlayer::Fire()
{
    const PlayerRef self = RefOf(*this);
    int32_t shortest = NO_SHOT;
    auto fireChannel = [&](const ChannelRef& channel) {
        const TItemList items = channel->Items;
        items->ForEach([&](const ItemRef& item) {
            // Paused items and items without weapon data never fire.
            if (item->PauseTimer != 0 || !item->WeaponData) return;
            const WeaponDataRef weapon = item->WeaponData;
            // A shot counts only when the trigger allows it and Shoot succeeds; the smallest
            // interval among such shots sets the animation speed.
            if (weapon->ShootTrigger(self, weapon) != 0 && weapon->Shoot(self, Sprite) != 0) {
                shortest = std::min(shortest, weapon->ShootInterval);
            }
        });
    };
    // In no-weapon mode only channel 0 fires, paused or not; otherwise every unpaused channel
    // fires.
    if (TGameWorld::GameMode(TGameWorld::NOWEAPONMODE) != 0) {
        fireChannel(Channel(0));
    } else {
        for (const ChannelRef& channel : ChannelIndex) {
            if (channel->Paused == 0) fireChannel(channel);
        }
    }
    // No shoot frames play during a throw-back or when nothing fired.
    if (shortest == NO_SHOT || AnimPaused != 0) return;
    // The shoot frames play once, as fast as the quickest weapon that fired.
    const int32_t n = shortest + 1;
    Sprite->_Frame = 0;
    Animate(*Sprite, Skin->AnimShoot, 1000.0f / static_cast<float>(n) * static_cast<float>(Skin->AnimShoot.size()), n);
}

int32_t TPlayer::RemoveAllBullets()
{
    const PlayerRef self = RefOf(*this);
    for (const ChannelRef& channel : ChannelIndex) channel->RemoveAllBullets(self);
    return 0;
}

int32_t TPlayer::EatItem(const ItemRef& item)
{
    const PlayerRef self = RefOf(*this);
    // Items with a Duration are kept in their channel and timed from now; the others only run
    // their start hook.
    if (item->Duration != 0) {
        const int32_t now = TGlobalTimer::_Time_;
        item->ItemTimer = now;
        // An item whose UID the skin lists among PauseItems starts paused, so Fire skips it.
        if (Skin && std::any_of(Skin->PauseItems.begin(), Skin->PauseItems.end(),
                                [&](const ItemRef& kind) { return kind->UID == item->UID; })) {
            item->PauseTimer = now;
        }
        const ChannelRef channel = Channel(item->Channel);
        // Replaced outright: the items there get neither their end nor their remove hook.
        if (item->Channel != 0) channel->Items->Clear();
        channel->AddItem(item);
    }
    // Every eaten item runs its start hook and is removed; only one with a sprite plays its eat
    // sound and adds its points.
    item->FunctionStart(self, item);
    item->Remove();
    if (item->Sprite) {
        item->PlayEatSound();
        Score->AddScore(item->Points);
    }
    return 0;
}

int32_t TPlayer::Hit(const EnemyRef& enemy)
{
    // Enemies with no damage change nothing; Skin must be set past this point.
    if (enemy->Damage == 0) return 0;
    const PlayerRef self = RefOf(*this);
    // A NOLIFELOSS skin keeps all its life, but the hit still animates below.
    if ((Skin->HitMode & TPlayerSkin::NOLIFELOSS) == 0) Life->AddLife(-enemy->Damage);
    if (Life->Value > 0) {
        // On surviving, the hit frames play at 10 fps for 2 s, an optional throw-back covers 300
        // over 400 ms, and the hit sound plays.
        Animate(*Sprite, Skin->AnimHit, 10.0f, 2000);
        if ((Skin->HitMode & TPlayerSkin::THROWBACK) != 0) FX_PlayerThrowAway(enemy->Sprite, 300, 400);
        if (Skin->HitSound) Skin->HitSound->Play(0);
        return 0;
    }
    // On death the ring fades over a second, every bullet goes, and the game ends.
    RingHide(1000);
    RemoveAllBullets();
    TGameWorld::EndGame(0);
    GAMEMODEX = "END GAME OVER";
    // The step waits for the death sequence; one without any still leaves it due (0 is none).
    TGameWorld::ChangeTimer = std::max(1, Skin->Die(self));
    return 0;
}

bool TPlayer::Dead() const
{
    // True when there is no life bar or when fewer than 1 point is left.
    return !Life || Life->Value < 1;
}

int32_t TPlayer::FX_PlayerThrowAway(const SpriteRef& from, int32_t dist, int32_t time)
{
    // The hero flies off at 40 to 90 degrees to either side of the line from the enemy to it: an
    // enemy due left gives away 0, and sign -1 with 60 gives a = -60.
    const int32_t sign = Rand(0, 1) == 0 ? 1 : -1;
    const double away = ATan2Deg(Sprite->_Y - from->_Y, Sprite->_X - from->_X);
    const auto a = static_cast<int32_t>(away + sign * Rand(40, 90));
    // Integer 1000 / time: time 400 gives 2, so with dist 300 the speed is 600 for the first 200
    // ms and 300 for the next 120 ms; a time above 1000 gives 0 and no move.
    const int32_t k = 1000 / time;
    const auto vx = static_cast<float>(CosDeg(a) * dist * k);
    const auto vy = static_cast<float>(SinDeg(a) * dist * k);
    const auto half = static_cast<int32_t>(time * 0.5);
    Sprite->Fx_Move(vx, vy, 0, half, 0);
    Sprite->Fx_Move(vx * 0.5f, vy * 0.5f, 0, static_cast<int32_t>(time * 0.3), half);
    // Steering stays off for 800 ms; face and follow are cleared so the ring no longer pulls, and
    // the hero turns to a over the throw.
    AnimPaused = WrapAdd(TGlobalTimer::_Time_, THROW_CONTROL_MS);
    Sprite->Fx_Clear("FACEOBJECT");
    Sprite->Fx_Clear("FOLLOWOBJECT");
    Sprite->Fx_TurnTo(static_cast<float>(a), 0, 15, time, 0);
    return 0;
}

float TPlayer::GetDistance(int32_t dx, int32_t dy)
{
    return PointDistance(dx, dy);
}

int32_t TPlayer::CheckWallBounce(const SpriteRef& sprite, int32_t margin)
{
    // Only a sprite with a move effect can bounce, such as the thrown hero.
    const FxRef move = sprite->Fx_Find(FxKeyword::MOVE);
    if (!move) return 0;
    const auto low = static_cast<float>(margin);
    // Keeps a coordinate within [margin, size - margin]; outside that range it is set to the
    // nearer bound and that axis's speed is reversed. With margin 20 and width 640, x 630 becomes
    // 620.
    auto keepIn = [low](float& position, float& speed, int32_t size) {
        const float high = static_cast<float>(size) - low;
        if (position >= low && position <= high) return false;
        position = position < low ? low : high;
        speed = -speed;
        return true;
    };
    // Both axes are tested before the results are combined, so a corner bounce reverses both
    // speeds.
    const bool x = keepIn(sprite->_X, move->a, FIELD_WIDTH);
    const bool y = keepIn(sprite->_Y, move->b, FIELD_HEIGHT);
    // Lets the drawn position follow the coordinates that were just clamped directly.
    sprite->UpdateDrawnPosition();
    return x || y ? 1 : 0;
}
