// A trail star is held only by its layer and removes itself; the bubbles are ordinary enemies of
// the enemy manager, which the menus that release them update and remove.
#include "game/frontend/menus/menu_decorations.h"

#include "engine/graphics/effect.h"
#include "engine/graphics/layer.h"
#include "engine/graphics/shape.h"
#include "game/shell/rand.h"

namespace {

constexpr int32_t kStarLife = 400;
constexpr double kStarSpacing = 10.0;

// Where the last star was dropped; it survives from menu to menu.
float g_lastX = 0.0f, g_lastY = 0.0f;

}  // namespace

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
