// TBullet: the shot's frame, its enemy scan and hit, and the wall bounce.
#include "game/play/bullet.h"

#include <cmath>
#include <cstdlib>

#include "engine/graphics/effect.h"
#include "game/base/archive_sounds.h"
#include "game/base/rand.h"
#include "game/play/angles.h"
#include "game/play/enemy.h"
#include "game/play/game_world.h"
#include "game/play/item_data.h"
#include "game/play/player.h"
#include "game/play/player_score.h"

namespace {

// Points go nowhere when there is no player or the player has no score, so a kill with a null
// player scores nothing.
void AddScore(const PlayerRef& player, int32_t points)
{
    if (player && player->Score) player->Score->AddScore(points);
}

}  // namespace

BulletRef TBullet::New()
{
    return std::make_shared<TBullet>();
}

std::string TBullet::UID() const
{
    ItemRef item = Item.Get();
    return item ? item->UID : std::string();
}

// Returns the sound that the weapon's hook gives back. It returns null when the item can no longer
// be reached or has no weapon data, and CheckCollision then plays the enemy's HitSound instead.
AudioRef TBullet::ImpactBullet(const PlayerRef& player)
{
    ItemRef item = Item.Get();
    if (!item || !item->WeaponData) return nullptr;
    return item->WeaponData->ImpactBullet(player, RefOf(*this));
}

// A call on a shot whose sprite is already removed or leaving does nothing, so a second call on
// the same shot does not run the weapon's removal hook again.
int32_t TBullet::RemoveBullet(const PlayerRef& player)
{
    if (SpriteRemoved() || SpriteLeaving()) return 0;
    // Its life is over as at its expiry: a shot the hook animates out (an egg cleared at the
    // hero's death) hits and scores nothing more.
    Duration = 0;
    ItemRef item = Item.Get();
    if (item && item->WeaponData) item->WeaponData->RemoveBullet(player, RefOf(*this));
    // The weapon's hook may start an exit animation, which leaves the sprite leaving; only when it
    // did not is the sprite removed at once.
    if (!SpriteLeaving()) Sprite->Remove();
    return 0;
}

BulletRef TBullet::Copy() const
{
    BulletRef copy = New();
    copy->CopySpriteData(*this);
    copy->HitMode = HitMode;
    copy->Item.Hold(Item.Get());
    return copy;
}

int32_t TBullet::Update(const PlayerRef& player)
{
    // A sprite removed from outside only drops the shot's node; no weapon hook runs.
    if (SpriteRemoved()) {
        Link.Remove();
        return 0;
    }
    if (Expired()) {
        Duration = 0;
        RemoveBullet(player);
        return 0;
    }
    // The wall check comes before the hit test, so the enemy scan sees the clamped position.
    if ((HitMode & BOUNCE) != 0 && CheckWallBounce(Sprite, static_cast<int32_t>(CollisionRadius)) != 0) {
        ImpactBullet(player);  // the weapon's own effect; its sound is not played off a wall
        PlaySound(TGameWorld::WallHitSound);
    }
    CheckCollision(player);
    return 0;
}

int32_t TBullet::CheckCollision(const PlayerRef& player)
{
    if (CollisionRadius == 0.0f) return 0;
    EnemyRef hit;
    // Only the first touching enemy in list order is hit this frame: returning false stops the
    // walk.
    TEnemy::Enemies.WalkLinks([&](const TLinkRef<TEnemyData>& link) {
        if (!Touches(*link->Value())) return true;
        hit = link->Value();  // held: the hit may kill it and take it off the list
        CheckCollisionWith(hit, player);
        return false;
    });
    if (!hit) return 0;

    if (AudioRef sound = ImpactBullet(player)) PlaySound(sound);
    else PlaySound(hit->HitSound);
    // Without PIERCE the shot pays the enemy's Damage from its own Life. For example, Life 3
    // against enemies of Damage 1 removes the shot on its third hit.
    if ((HitMode & PIERCE) == 0) {
        Life -= hit->Damage;
        if (Life < 1) RemoveBullet(player);
    }
    // A bouncing shot with no MOVE effect to turn reports 0 even though it hit.
    if ((HitMode & BOUNCE) != 0 && !BounceBack()) return 0;
    return 1;
}

int32_t TBullet::CheckCollisionWith(const EnemyRef& target, const PlayerRef& player)
{
    if (!Touches(*target)) return 0;
    // The shot's Points are paid on every touch, even when HARMLESS; the enemy's own Points are
    // paid only when it dies.
    AddScore(player, Points);
    if ((HitMode & HARMLESS) == 0) {
        target->Life -= Damage;
        if (target->Life < 1) {
            // The flag is the FASTSPLIT bit itself, 16 or 0.
            target->Kill(player, HitMode & FASTSPLIT);
            AddScore(player, target->Points);
        } else {
            target->Hit(Sprite->_Xend, Sprite->_Yend, 0);
        }
    }
    if ((HitMode & REPULSE) != 0) Repulse(*target);
    return 1;
}

bool TBullet::Touches(const TEnemyData& target) const
{
    if (target.CollisionRadius == 0.0f || !Sprite || !target.Sprite) return false;
    // The distance first: the effect walk is needed only for the few enemies in reach.
    if (Sprite->GetDistance(*target.Sprite) > CollisionRadius + target.CollisionRadius) return false;
    // An enemy whose sprite is still scaling, such as one growing in, cannot be hit.
    return !target.SpriteScaling();
}

bool TBullet::BounceBack()
{
    FxRef move = Sprite->Fx_Find(FxKeyword::MOVE);
    if (!move) return false;
    const double vx = std::trunc(move->a), vy = std::trunc(move->b);
    // The heading of the MOVE effect is reversed and jittered by up to 5 degrees. For example, a
    // move of (3.7, 0) has angle 0 and turns to between 175 and 185.
    const int32_t a = static_cast<int32_t>(ATan2Deg(move->b, move->a) + 180 + Rand(-5, 5));
    // The speed comes from the truncated components, so in the example above it is 3, not 3.7.
    const double speed = std::sqrt(vx * vx + vy * vy);
    Sprite->Rotation(static_cast<float>(a));
    Sprite->Fx_Remove(move);
    Sprite->Fx_Move(static_cast<float>(speed * CosDeg(a)), static_cast<float>(speed * SinDeg(a)), 0, -1, 0);
    return true;
}

int32_t TBullet::RepulseAngle(int32_t a)
{
    // The double modulo keeps m in -45..44 for negative angles too. For a = 10, m = -35, so a
    // becomes 15 and 25 is returned. For a = -10, m = 35, so a becomes -15 and -5 is returned. For
    // a = 45, m = 0 and 55 is returned.
    const int32_t m = (a % 90 + 90) % 90 - 45;
    if (std::abs(m) > 30) a = a - m + (m > 0 ? 30 : -30);
    return a + 10;
}

void TBullet::Repulse(const TEnemyData& target) const
{
    const TSprite& t = *target.Sprite;
    // The angle runs from the shot to the enemy, so the push carries the enemy away from the shot.
    const int32_t a = RepulseAngle(static_cast<int32_t>(ATan2Deg(t._Y - Sprite->_Y, t._X - Sprite->_X)));
    target.Sprite->Fx_MoveTo(static_cast<float>(t._X + 100 * CosDeg(a)), static_cast<float>(t._Y + 100 * SinDeg(a)), 5,
                             5, 600, 0);
}

float TBullet::GetDistance(int32_t dx, int32_t dy)
{
    return PointDistance(dx, dy);
}

int32_t TBullet::CheckWallBounce(const SpriteRef& sprite, int32_t margin)
{
    FxRef move = sprite ? sprite->Fx_Find(FxKeyword::MOVE) : nullptr;
    if (!move) return 0;
    float x = sprite->_X, y = sprite->_Y;
    bool bounced = false;
    auto reflect = [&](float& at, float& speed, int32_t size) {
        // Each axis is clamped to [margin, size - margin], and only a clamped axis has its
        // velocity negated. For example, with margin 10, x = 4 becomes 10 and a flips sign.
        if (at < margin) at = static_cast<float>(margin);
        else if (at > size - margin) at = static_cast<float>(size - margin);
        else return;
        speed = -speed;
        bounced = true;
    };
    reflect(x, move->a, FIELD_WIDTH);
    reflect(y, move->b, FIELD_HEIGHT);
    if (!bounced) return 0;
    // The position and the facing are written back only on a bounce; the facing is the new heading
    // plus 90 degrees.
    sprite->Position(x, y);
    sprite->Rotation(static_cast<float>(ATan2Deg(move->b, move->a) + 90));
    return 1;
}
