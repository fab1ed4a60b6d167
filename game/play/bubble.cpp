// The bubble hooks: set-up, hit reaction, burst, split and the toxic burst and dash.
#include "game/play/bubble.h"

#include <string>

#include "engine/graphics/shape.h"
#include "engine/platform/log.h"
#include "game/base/archive_sounds.h"
#include "game/base/rand.h"
#include "game/content/enemy_types_table.h"
#include "game/play/angles.h"
#include "game/play/enemy.h"
#include "game/play/game_sounds.h"
#include "game/play/item.h"
#include "game/play/player.h"
#include "game/play/player_score.h"

namespace {

// The "SCALE" wobble between (f, 1.2 f) and (1.2 f, f), endless.
void Wobble(tENTITY& sprite, float f, int32_t delay)
{
    // Each axis swings between f and 1.2 f, so at f = 0.5 the sprite goes from (0.5, 0.6) to (0.6,
    // 0.5) and back every 1000 ms.
    sprite.Fx_Scale(f, 1.2f * f, 1.2f * f, f, 1000, -1, delay);
}

// The first player who still counts as a target (life not exactly 0), or none.
PlayerRef FirstLivingPlayer()
{
    PlayerRef found;
    TPlayer::Players.WalkLinks([&](const TLinkRef<TPlayer>& link) {
        const PlayerRef& player = link->Value();
        // A player with no Life record is skipped too; returning true keeps the walk going, while
        // returning false below stops it at the first match.
        if (!player->Life || player->Life->Value == 0) return true;
        found = player;
        return false;
    });
    return found;
}

// The green ring that flashes round a dashing bubble.
void ShowDashRing(const SpriteRef& at)
{
    std::shared_ptr<Shape> ring = Shape::Load("CIRCLE", 16, 2, 20);
    // The ring sits on the dasher's layer and is snapped to it, so it follows the moving bubble
    // while it doubles in size and fades; it is removed at the same 200 ms.
    ring->AttachToLayer(LayerNumber(*at));
    ring->Color(64, 255, 64);
    ring->Blend(4);
    ring->Alpha(0.7f);
    ring->Fx_SnapObject(at, 0, 0, 0, -1, 0);
    ring->Fx_ScaleTo(2.0f, 2.0f, 0, 0, 200, 0);
    ring->Fx_AlphaFade(0.0f, 200, 0);
    ring->Fx_AutoRemove(200);
}

// Four toxic rays thrown out round a dashing bubble, one per quarter from the heading a.
void ShowDashRays(const TEnemyData& dasher, int32_t a)
{
    const SpriteRef& at = dasher.Sprite;
    for (int32_t i = 0; i < 4; ++i) {
        // Each ray gets a random angle inside its own quarter: for a = 30 the third ray (i = 2)
        // starts from 210 and adds Rand(1, 90).
        const int32_t r = a + 90 * i + Rand(1, 90);
        SpriteRef ray = NewFrameSprite(LayerNumber(*at), at->ImageSheet, "TOXICRAY");
        ray->Color(0, 255, 0);
        ray->Blend(4);
        ray->ImageRotation(static_cast<float>(r + 90));
        // The ray starts 40 px out along r and moves, over 400 ms, to d + 40 px out from where the
        // bubble is now, with d between 80 and 140.
        ray->Fx_SnapObject(at, 40 * CosDegF(r), 40 * SinDegF(r), 0, -1, 0);
        const int32_t d = Rand(80, 140);
        ray->Fx_MoveTo(at->_X + (d + 40) * CosDegF(r), at->_Y + (d + 40) * SinDegF(r), 0, 0, 400, 0);
        ray->Scale(0.1f * Rand(2, 3));
        ray->Fx_ScaleTo(0.05f, 0.05f, 0, 0, 400, 0);
        ray->Fx_AutoRemove(400);
    }
}

}  // namespace

int32_t SetBubble(const EnemyRef& enemy, int32_t delay, float transition)
{
    tENTITY& sprite = *enemy->Sprite;
    // transition scales a 500 ms growth: 1.0 gives 500 ms and 0.1 gives 50 ms. The wobble and the
    // drift both wait until delay + growth.
    const auto growth = static_cast<int32_t>(transition * 500);
    sprite.Scale(0.2f);
    sprite.Fx_ScaleTo(1.0f, 1.2f, 0, 0, growth, delay);
    Wobble(sprite, 1.0f, delay + growth);
    sprite.Rotation(static_cast<float>(enemy->Angle));
    // Stands still while it grows, drifts afterwards.
    sprite.Fx_Move(enemy->Speed * CosDegF(enemy->Angle), enemy->Speed * SinDegF(enemy->Angle), 0, -1, delay + growth);
    return 0;
}

int32_t BubbleHitFX(const SpriteDataRef& record, float, float)
{
    tENTITY& sprite = *record->Sprite;
    sprite.Fx_AlphaFade(0.2f, 100, 0);
    sprite.Fx_AlphaFade(1.0f, 100, 100);
    const auto& reduction = *record->Reduction;
    // HitCount picks a 1-based entry of Reduction. A count of 0, or one past the table's end, gets
    // only the flash and leaves the scale and radius as they were. For example, HitCount 2 with
    // the table {0.8, 0.6} gives scale 0.6.
    if (record->HitCount < 1 || static_cast<size_t>(record->HitCount) > reduction.size()) return 0;
    const float f = reduction[record->HitCount - 1];
    sprite.Scale(f);
    // The collision radius follows the shown scale, so hits match the shrunken size.
    record->CollisionRadius = record->Radius * f;
    // The old wobble is cleared first, so only the wobble at the new f runs.
    sprite.Fx_Clear("SCALE");
    Wobble(sprite, f, 0);
    return 0;
}

TEnemyList BubbleDie(const SpriteDataRef& record, const PlayerRef& player, int32_t flag)
{
    const SpriteRef& sprite = record->Sprite;
    sprite->Fx_ScaleTo(0.0f, 0.0f, 0, 0, 210, 0);
    sprite->Fx_AlphaFade(0.0f, 200, 0);
    sprite->Fx_AutoRemove(200);
    // A bubble with split types returns its children instead of the burst effect and the item
    // drop.
    if (!record->Splits->empty()) {
        PlaySound(BubbleExplode);
        return SplitBubble(sprite, *record->Splits, flag);
    }
    BubbleExplodeFX(sprite);
    // A pick-up brings its own sound.
    const int32_t dropped = player ? TItem::CreateItem(player, sprite, nullptr) : 0;
    if (dropped == 0) PlaySound(BubbleExplode);
    return {};
}

TEnemyList SplitBubble(const SpriteRef& sprite, const TEnemyList& splits, int32_t flag)
{
    const float transition = flag != 0 ? 0.1f : 1.0f;
    // The children fan out 45 degrees apart, starting up to 40 degrees before the parent's angle.
    // For a parent at 100 with Rand giving -20, three children head 80, 125 and 170, each placed
    // 15 px out along its own heading.
    auto a = static_cast<int32_t>(sprite->_Angle + Rand(-40, 0));
    TEnemyList children;
    for (const EnemyRef& type : splits) {
        EnemyRef child = TEnemy::CreateBubble(static_cast<int32_t>(sprite->_X + 15 * CosDeg(a)),
                                              static_cast<int32_t>(sprite->_Y + 15 * SinDeg(a)), type, a, 0, transition);
        if (platform::DebugLogOn())
            platform::DebugLog("created " + child->ObjectText() + "    transition: " + std::to_string(transition));
        children.push_back(child);
        a += 45;
    }
    return children;
}

int32_t BubbleExplodeFX(const SpriteRef& sprite)
{
    const float x = sprite->_X, y = sprite->_Y;
    SpriteRef flash = NewFrameSprite(LayerNumber(*sprite), sprite->ImageSheet, "SPOTLIGHT");
    flash->GoFront();
    flash->Blend(4);
    int32_t b = 0;
    // b accumulates, so each particle heads 45 to 180 degrees past the one before; sums beyond 360
    // simply wrap through cos and sin.
    for (int32_t i = 0; i < 5; ++i) {
        b += Rand(45, 180);
        // The copies are made before the flash gets its own colour, position and scale, and each
        // copy sets these itself.
        EntityRef particle = flash->Copy();
        particle->Color(255, 128, 192);
        particle->Position(x + 5 * CosDegF(b), y + 5 * SinDegF(b));
        particle->Fx_MoveTo(x + 40 * CosDegF(b), y + 40 * SinDegF(b), 0, 0, 1000, 0);
        particle->Scale(0.1f * Rand(2, 5));
        particle->Fx_ScaleTo(0.05f, 0.05f, 0, 0, 650, 0);
        particle->Fx_AutoRemove(650);
    }
    flash->Color(255, 0, 255);
    flash->Position(x, y);
    flash->Scale(4.0f);
    // The flash starts at four times its size and shrinks and dims over 250 ms.
    flash->Fx_ScaleTo(0.1f, 0.1f, 0, 0, 250, 0);
    flash->Fx_AlphaFade(0.1f, 250, 0);
    flash->Fx_AutoRemove(250);
    return 0;
}

TEnemyList ToxicDie(const SpriteDataRef& record, const PlayerRef&, int32_t)
{
    const SpriteRef& sprite = record->Sprite;
    const float x = sprite->_X, y = sprite->_Y;
    const int32_t layer = LayerNumber(*sprite);
    sprite->Fx_ScaleTo(0.0f, 0.0f, 0, 0, 210, 0);
    sprite->Fx_AutoRemove(200);

    SpriteRef flash = NewFrameSprite(layer, sprite->ImageSheet, "SPOTLIGHT");
    flash->Position(x, y);
    flash->Blend(4);
    flash->Color(0, 255, 0);
    flash->Scale(4.0f);
    flash->Fx_ScaleTo(0.2f, 0.2f, 0, 0, 200, 0);
    flash->Fx_AlphaFade(0.0f, 200, 0);
    flash->Fx_AutoRemove(200);

    // Six drops start within 20 px of the centre and rise 100 to 150 px while shrinking; they are
    // removed at 700 ms, partway through the 1000 ms rise.
    for (int32_t i = 0; i < 6; ++i) {
        SpriteRef drop = NewFrameSprite(layer, sprite->ImageSheet, "TOXICBUB");
        const float px = x + Rand(-20, 20);
        const float py = y + Rand(-20, 20);
        drop->Position(px, py);
        drop->Color(0, 255, 0);
        drop->Scale(0.1f * Rand(5, 10));
        drop->Fx_MoveTo(px, py - Rand(100, 150), 0, 0, 1000, 0);
        drop->Fx_ScaleTo(0.05f, 0.05f, 0, 0, 700, 0);
        drop->Fx_AutoRemove(700);
    }
    PlaySound(ToxicExplode);
    return {};
}

int32_t ToxicUpdate(const EnemyRef&)
{
    PlayerRef target = FirstLivingPlayer();
    // Dashes are at least 1000 ms of global time apart, with AttackTimer holding the last dash's
    // time. Nothing happens without a living target or with an empty enemy list.
    if (!target || static_cast<int64_t>(TGlobalTimer::_Time_) - AttackTimer < 1000 || TEnemy::Enemies.IsEmpty())
        return 0;
    // The list turns one step a call until a dashing bubble comes up: they take turns.
    EnemyRef head = TEnemy::First()->GoLast();
    // A non-toxic head leaves AttackTimer unchanged, so the next call can try the next bubble
    // straight away.
    if (!head->IsA(TOXIC) && !head->IsA(TOXICHOLE2)) return 0;
    AttackTimer = TGlobalTimer::_Time_;
    // Several players are attacked in turn.
    if (auto link = target->PlayersLink.lock()) link->Remove();
    target->PlayersLink = TPlayer::Players.AddLast(target);

    const TSprite& hero = *target->Sprite;
    TSprite& sprite = *head->Sprite;
    // The heading runs from the bubble to the hero; with y growing downwards, a hero straight
    // below gives 90. The result is truncated to whole degrees.
    const auto a = static_cast<int32_t>(ATan2Deg(hero._Y - sprite._Y, hero._X - sprite._X));
    // The old drift is dropped, so the bubble moves straight at the hero at its own speed with no
    // end.
    sprite.Fx_Clear("MOVE");
    sprite.Fx_Move(head->Speed * CosDegF(a), head->Speed * SinDegF(a), 0, -1, 0);
    ShowDashRing(head->Sprite);
    ShowDashRays(*head, a);
    return 0;
}
