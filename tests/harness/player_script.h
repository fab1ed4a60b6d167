// A player at the mouse, for whole-game scenarios: the clicks from the launcher to the first
// level, and the aim, fire and side-steps of the hero, all through the pointer.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>

#include "frontend/menu_script.h"
#include "game/frontend/menus/main_menu.h"
#include "game/play/enemy.h"
#include "game/play/player.h"
#include "game/play/player_skin.h"
#include "game/shell/globals.h"
#include "harness/game_script.h"
#include "support/harness.h"

namespace game_script {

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

// Aims at the nearest enemy, leading it by its last step, and holds the fire button while the
// game is in play; steps aside from an enemy that comes close. Call once a frame.
class TShooter {
public:
    // Off: the hero only walks onto the nearest enemy, the button up.
    bool firing = true;

    explicit TShooter(int32_t frameMs) : shotPerFrame_(SHOT_SPEED * static_cast<float>(frameMs) / 1000.0f) {}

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
        float nearestDistance = 0, threat = 0, threatX = 0, threatY = 0;
        std::map<uint64_t, TPlace> now;
        TEnemy::Enemies.ForEach([&](const EnemyRef& enemy) {
            if (!enemy->Sprite) return;
            const TSprite& sprite = *enemy->Sprite;
            now[enemy->Serial] = {sprite._X, sprite._Y};
            const float dx = sprite._X - hero._X, dy = sprite._Y - hero._Y;
            const float distance = std::hypot(dx, dy);
            if (!nearest || distance < nearestDistance) {
                nearest = enemy;
                nearestDistance = distance;
            }
            // How far inside the hero's keep-off circle the enemy stands.
            const float inside = enemy->CollisionRadius + Player1->Skin->CollisionRadius + KEEP_OFF - distance;
            if (sprite._Visible != 0 && inside > threat) {
                threat = inside;
                threatX = dx / std::max(distance, 1.0f), threatY = dy / std::max(distance, 1.0f);
            }
        });
        if (!nearest) {
            last_ = std::move(now);
            return;
        }
        const TSprite& target = *nearest->Sprite;
        if (!firing) {
            in.Pointer(Clamp(target._X, 1023), Clamp(target._Y, 767));
        } else if (threat > 0) {
            in.Pointer(Clamp(hero._X - threatX * STEP_ASIDE, 1023), Clamp(hero._Y - threatY * STEP_ASIDE, 767));
        } else {
            // Where the target will be when a shot reaches it, from its move since the last frame.
            float x = target._X, y = target._Y;
            if (const auto seen = last_.find(nearest->Serial); seen != last_.end()) {
                const float frames = nearestDistance / shotPerFrame_;
                x += (target._X - seen->second.x) * frames;
                y += (target._Y - seen->second.y) * frames;
            }
            // The ring just inside the hero's standing reach: it turns to face it and stands.
            const float dx = x - hero._X, dy = y - hero._Y, d = std::max(std::hypot(dx, dy), 1.0f);
            in.Pointer(Clamp(hero._X + dx / d * AIM_REACH, 1023), Clamp(hero._Y + dy / d * AIM_REACH, 767));
        }
        last_ = std::move(now);
    }

private:
    struct TPlace {
        float x = 0, y = 0;
    };
    static constexpr float KEEP_OFF = 40.0f;               // room kept between hero and enemy
    static constexpr float STEP_ASIDE = 220.0f;            // how far away the pointer goes then
    static constexpr float AIM_REACH = 60.0f;              // closer than the hero walks to its ring
    static constexpr float SHOT_SPEED = 500.0f;            // the plain gun's, px/s

    static int32_t Clamp(float v, int32_t high) { return std::clamp(static_cast<int32_t>(v), 1, high - 1); }

    float shotPerFrame_;
    bool holding_ = false;
    std::map<uint64_t, TPlace> last_;
};

}  // namespace game_script
