// A player at the mouse, for whole-game scenarios: the clicks from the launcher to the first
// level, and the aim, fire and side-steps of the hero, all through the pointer.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include "frontend/menu_script.h"
#include "game/base/globals.h"
#include "game/frontend/menus/main_menu.h"
#include "game/play/enemy.h"
#include "game/play/game_world.h"
#include "game/play/item.h"
#include "game/play/item_data.h"
#include "game/play/player.h"
#include "game/play/player_skin.h"
#include "harness/game_script.h"
#include "support/harness.h"

namespace game_script {

// Run options that leave every click to the player: the launcher's START, the intro's skip and
// the title screen's START.
inline harness::TRunOptions PlayerRunOptions(int32_t frameMs, int32_t maxFrames)
{
    harness::TRunOptions options;
    options.frameMs = frameMs;
    options.maxFrames = maxFrames;
    options.clickStart = false;
    options.startGames = false;
    options.skipIntro = false;
    return options;
}

// START on the launcher's main page, a click through the story intro, START on the title
// screen. Call at every launcher wait and frame until the game has begun.
inline void ClickIntoGame(harness::TFrameInput& in)
{
    if (in.LauncherPage() == "MAINMENU") {
        in.Pointer(160, 222);  // the launcher's START GAME
        in.Click(1);
    } else if (in.Step().starts_with("INTRO")) {
        in.Click(1);
    } else if (in.Step() == "MAIN MENU" && GlimoMenu) {
        testing_support::ClickField(in, *GlimoMenu, "START");
    }
}

// Holds the fire button while the game is in play and steers the hero: away from enemies that
// come close (never nearer a wall than WALL_ROOM), else onto a near pick-up with a clear way,
// else facing the nearest enemy where a shot will meet it. Call once a frame.
class TShooter {
public:
    // Off: the hero only walks onto the nearest enemy, the button up.
    bool firing = true;
    // Aimed at while alive, before the nearest enemy (the villain before its bullets).
    EnemyRef target;

    explicit TShooter(int32_t frameMs) : shotPerFrame_(SHOT_SPEED * static_cast<float>(frameMs) / 1000.0f) {}

    // Lets go of the fire button and leaves the pointer alone: a menu over the game has it.
    void Stand(harness::TFrameInput& in)
    {
        if (holding_) in.Release(1);
        holding_ = false;
        last_.clear();
    }

    void operator()(harness::TFrameInput& in)
    {
        const bool play = InPlay(in) && Player1 && Player1->Sprite && Player1->Skin;
        const bool fire = play && firing;
        if (fire != holding_) {
            if (fire) in.Hold(1);
            else in.Release(1);
            holding_ = fire;
        }
        if (!play) {
            last_.clear();
            return;
        }
        const TSprite& hero = *Player1->Sprite;
        EnemyRef nearest;
        float nearestDistance = 0;
        // More room from toxic bubbles, and from any touch that would end the game.
        const float keepOff = TGameWorld::GameMode(TGameWorld::TOXICMODE) != 0 ? DEADLY_KEEP_OFF : KEEP_OFF;
        bool threatened = false;
        std::map<uint64_t, TPlace> now;
        bodies_.clear();
        TEnemy::Enemies.ForEach([&](const EnemyRef& enemy) {
            if (!enemy->Sprite) return;
            const TSprite& sprite = *enemy->Sprite;
            now[enemy->Serial] = {sprite._X, sprite._Y};
            const float distance = std::hypot(sprite._X - hero._X, sprite._Y - hero._Y);
            if (!nearest || distance < nearestDistance) {
                nearest = enemy;
                nearestDistance = distance;
            }
            if (sprite._Visible == 0) return;
            // Where it will soon be, and how close the hero may come to that.
            const TPlace soon = Ahead(enemy, DODGE_FRAMES);
            const float room = enemy->Damage >= Player1->Life->Value ? DEADLY_KEEP_OFF : keepOff;
            const float reach = enemy->CollisionRadius + Player1->Skin->CollisionRadius + room;
            bodies_.push_back({soon, reach});
            threatened = threatened || std::hypot(hero._X - soon.x, hero._Y - soon.y) < reach;
        });
        if (!nearest) {
            last_ = std::move(now);
            return;
        }
        if (target && target->Link.InList() && target->Sprite) {
            nearest = target;
            nearestDistance = std::hypot(target->Sprite->_X - hero._X, target->Sprite->_Y - hero._Y);
        }
        const TSprite& aimed = *nearest->Sprite;
        if (!firing) {
            in.Pointer(Clamp(aimed._X, 1024), Clamp(aimed._Y, 768));
        } else if (threatened) {
            const TPlace to = Escape(hero);
            in.Pointer(Clamp(to.x, 1024), Clamp(to.y, 768));
        } else if (const SpriteRef pickUp = NearestPickUp(hero); pickUp && Clearance(hero, {pickUp->_X, pickUp->_Y}) > 0) {
            // The ring just beyond it: the hero stops short of its ring, on the pick-up.
            const float dx = pickUp->_X - hero._X, dy = pickUp->_Y - hero._Y, d = std::max(std::hypot(dx, dy), 1.0f);
            in.Pointer(Clamp(pickUp->_X + dx / d * AIM_REACH, 1024), Clamp(pickUp->_Y + dy / d * AIM_REACH, 768));
        } else {
            // Where the target will be when a shot reaches it.
            const TPlace aim = Ahead(nearest, nearestDistance / shotPerFrame_);
            // The ring just inside the hero's standing reach: it turns to face it and stands.
            const float dx = aim.x - hero._X, dy = aim.y - hero._Y, d = std::max(std::hypot(dx, dy), 1.0f);
            in.Pointer(Clamp(hero._X + dx / d * AIM_REACH, 1024), Clamp(hero._Y + dy / d * AIM_REACH, 768));
        }
        last_ = std::move(now);
    }

private:
    struct TPlace {
        float x = 0, y = 0;
    };
    struct TBody {
        TPlace at;
        float reach = 0;
    };
    static constexpr float KEEP_OFF = 60.0f;               // room kept between hero and enemy
    static constexpr float DEADLY_KEEP_OFF = 90.0f;        // ... when a touch would end the game
    static constexpr float STEP_ASIDE = 150.0f;            // how far away the pointer goes then
    static constexpr float AIM_REACH = 60.0f;              // closer than the hero walks to its ring
    static constexpr float SHOT_SPEED = 500.0f;            // the plain gun's, px/s
    static constexpr float DODGE_FRAMES = 12.0f;           // how far ahead the dodge looks
    static constexpr float PICK_UP_REACH = 300.0f;         // farther pick-ups are left
    static constexpr float WALL_ROOM = 80.0f;              // the hero steps no closer to a wall
    static constexpr int32_t ESCAPE_DIRECTIONS = 24;

    static int32_t Clamp(float v, int32_t size) { return std::clamp(static_cast<int32_t>(v), 1, size - 2); }
    // Of the points a step aside in every direction, the one whose way there keeps farthest
    // from every enemy's reach, the field's middle breaking ties.
    TPlace Escape(const TSprite& hero) const
    {
        TPlace best{hero._X, hero._Y};
        float bestScore = -1e9f;
        for (int32_t i = 0; i < ESCAPE_DIRECTIONS; ++i) {
            const double a = 2.0 * 3.14159265358979 * i / ESCAPE_DIRECTIONS;
            const TPlace to{std::clamp(hero._X + static_cast<float>(std::cos(a)) * STEP_ASIDE, WALL_ROOM, 1024 - WALL_ROOM),
                            std::clamp(hero._Y + static_cast<float>(std::sin(a)) * STEP_ASIDE, WALL_ROOM, 768 - WALL_ROOM)};
            const float score = std::min(Clearance(hero, to), 0.0f) - std::hypot(to.x - 512, to.y - 384) * 0.01f;
            if (score > bestScore) bestScore = score, best = to;
        }
        return best;
    }
    // How far the way from the hero to the point keeps outside every enemy's reach.
    float Clearance(const TSprite& hero, TPlace to) const
    {
        float clearance = 1e9f;
        for (const TBody& body : bodies_) clearance = std::min(clearance, SegmentDistance({hero._X, hero._Y}, to, body.at) - body.reach);
        return clearance;
    }
    static float SegmentDistance(TPlace from, TPlace to, TPlace p)
    {
        const float vx = to.x - from.x, vy = to.y - from.y, length = vx * vx + vy * vy;
        const float t = length > 0 ? std::clamp(((p.x - from.x) * vx + (p.y - from.y) * vy) / length, 0.0f, 1.0f) : 0.0f;
        return std::hypot(from.x + vx * t - p.x, from.y + vy * t - p.y);
    }
    // The nearest pick-up on show, or null.
    static SpriteRef NearestPickUp(const TSprite& hero)
    {
        SpriteRef nearest;
        float nearestDistance = 0;
        TItem::CreatedItems.ForEach([&](const ItemRef& item) {
            const SpriteRef& sprite = item->Sprite;
            if (!sprite || sprite->Removed() || sprite->_Visible == 0) return;
            const float distance = std::hypot(sprite->_X - hero._X, sprite->_Y - hero._Y);
            if (distance > PICK_UP_REACH) return;
            if (!nearest || distance < nearestDistance) nearest = sprite, nearestDistance = distance;
        });
        return nearest;
    }
    // The enemy's place some frames ahead, at its last frame's step.
    TPlace Ahead(const EnemyRef& enemy, float frames) const
    {
        const TSprite& sprite = *enemy->Sprite;
        const auto seen = last_.find(enemy->Serial);
        if (seen == last_.end()) return {sprite._X, sprite._Y};
        return {sprite._X + (sprite._X - seen->second.x) * frames, sprite._Y + (sprite._Y - seen->second.y) * frames};
    }

    float shotPerFrame_;
    bool holding_ = false;
    std::map<uint64_t, TPlace> last_;
    std::vector<TBody> bodies_;
};

}  // namespace game_script
