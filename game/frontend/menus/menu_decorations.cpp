// A trail star is held only by its layer and removes itself; the bubbles are ordinary enemies of
// the enemy manager, which the menus that release them update and remove.
#include "game/frontend/menus/menu_decorations.h"

#include "engine/graphics/effect.h"
#include "engine/graphics/layer.h"
#include "engine/graphics/shape.h"
#include "game/base/globals.h"
#include "game/base/layers.h"
#include "game/base/rand.h"
#include "game/content/enemy_types_table.h"
#include "game/frontend/menus/cheat_codes.h"
#include "game/play/enemy.h"

namespace {

constexpr int32_t kStarLife = 400;
constexpr double kStarSpacing = 10.0;

// Where the last star was dropped; it survives from menu to menu.
float g_lastX = 0.0f, g_lastY = 0.0f;

// A screen keeps this many bubbles rising.
constexpr size_t kBubbleCount = 10;
// How far outside its collision radius a click still bursts a bubble.
constexpr float kBurstMargin = 5.0f;

}  // namespace

SpriteRef NewMenuCursor(int32_t delay)
{
    SpriteRef cursor = TSprite::New();
    cursor->SetImageSheet(LogoSheet);
    cursor->SetFrames(std::vector<std::string>{"CURSOR"});
    cursor->Hide();
    cursor->AttachToLayer(LAYER_OVERLAY);
    cursor->Fx_SnapMouse(0, 0, -1, 0);
    cursor->Fx_AutoShow(delay);
    return cursor;
}

int32_t MouseTrail(const EntityRef& cursor)
{
    if (!cursor) return 0;
    const double d = cursor->GetDistanceTo(static_cast<int32_t>(g_lastX), static_cast<int32_t>(g_lastY));
    if (d < kStarSpacing) return 0;
    g_lastX = cursor->_X;
    g_lastY = cursor->_Y;

    auto star = Shape::Load("STAR", 8, 0, 5);
    star->AttachToLayer(cursor->_Layer ? cursor->_Layer->_ID : 0);
    // The draws come in this order: y first, then x.
    const float y = cursor->_Y + 3.0f + static_cast<float>(Rand(0, 10));
    const float x = cursor->_X + 3.0f + static_cast<float>(Rand(0, 10));
    star->Position(x, y);
    star->ImageRotation(static_cast<float>(Rand(1, 360)));
    star->Fx_FollowObject(cursor, 0, 0, 10, -1, 0);
    star->Fx_ScaleTo(0.1f, 0.1f, 0, 0, kStarLife, 0);
    star->Fx_AlphaFade(0.0f, kStarLife, 0);
    star->Fx_AutoRemove(kStarLife);
    return 0;
}

int32_t SpawnMenuBubble(float x, float y, const EnemyRef& type, int32_t delay)
{
    EnemyRef kind = type;
    if (!kind) {
        const EnemyRef kinds[] = {BIG, MEDIUM, SMALL, TINY};
        kind = kinds[Rand(1, 4) - 1];
    }
    const int32_t heading = Rand(-45, 45) - 90;
    TEnemy::CreateBubble(static_cast<int32_t>(x), static_cast<int32_t>(y), kind, heading, delay, 1.0f);
    return 0;
}

int32_t BurstMenuBubble(const tENTITY& cursor, TCheatCodes* cheats)
{
    const auto x = static_cast<int32_t>(cursor._X);
    const auto y = static_cast<int32_t>(cursor._Y);
    // A copy: the burst changes the live list.
    for (const EnemyRef& enemy : TEnemy::Enemies.ToVector()) {
        if (!enemy->Sprite) continue;
        if (enemy->Sprite->GetDistanceTo(x, y) > static_cast<double>(enemy->CollisionRadius + kBurstMargin)) continue;
        if (cheats) cheats->AddCode(enemy->Label);
        enemy->Kill(nullptr, 0);
        if (TEnemy::Enemies.Count() < kBubbleCount) SpawnMenuBubble(static_cast<float>(Rand(1024, 1)), 778.0f, nullptr, 0);
        return 1;
    }
    return 0;
}
