// TShieldData: creating a kind's orbit, hanging shields on it, spacing them and taking them off.
#include "game/play/weapons/shield_group.h"

#include "game/play/bullet.h"
#include "game/play/item_data.h"

namespace {

// A hidden helper entity on the current layer.
EntityRef NewHiddenEntity()
{
    EntityRef entity = tENTITY::New();
    entity->AttachToLayer(0);
    entity->Hide();
    return entity;
}

// Removes the entity of the link from the scene and the link from its list.
void RemoveEntityLink(const TLinkRef<tENTITY>& link)
{
    if (!link) return;
    const EntityRef entity = link->Value();
    link->Remove();
    entity->Remove();
}

}  // namespace

TShieldData::Ref TShieldData::Get(const ItemRef& item, const EntityRef& emitter, int32_t speed)
{
    if (!item) return nullptr;
    if (Ref group = Find(item->UID)) return group;
    if (!emitter) return nullptr;
    Ref group = Append(item->UID);
    group->Rotator = NewHiddenEntity();
    group->Rotator->Fx_SnapObject(emitter, 0, 0, 0, -1, 0);
    group->Rotator->Fx_Rotate(static_cast<float>(speed), -1, 0);
    return group;
}

int32_t TShieldData::AddGroup(const std::vector<BulletRef>& bullets, int32_t radius, int32_t)
{
    for (const BulletRef& bullet : bullets) {
        if (!bullet || !bullet->Sprite) continue;
        EntityRef angle = NewHiddenEntity();
        Angles.AddFirst(angle);
        EntityRef target = NewHiddenEntity();
        target->Position(-500, -500);
        // In this order every frame: A's place and direction, then the rotator's place with its
        // direction added, so nothing accumulates from frame to frame.
        target->Fx_SnapObject(angle, 0, 0, 1, -1, 0);
        target->Fx_SnapObject(Rotator, 0, 0, 4, -1, 0);
        Targets.AddLast(target);
        bullet->Sprite->Fx_SnapObject(target, static_cast<float>(radius), 0, 2, -1, 0);
        Bullets.AddLast(bullet);
    }
    return 0;
}

int32_t TShieldData::Remove(int32_t flag)
{
    RemoveEntityLink(Angles.LastLink());
    RemoveEntityLink(Targets.FirstLink());
    if (TLinkRef<TBullet> first = Bullets.FirstLink()) first->Remove();
    if (flag == 0 || !Bullets.IsEmpty()) return 0;
    TGroupRecord::Remove();
    if (Rotator) Rotator->Remove();
    return 1;
}

int32_t TShieldData::Count() const
{
    return static_cast<int32_t>(Bullets.Count());
}

int32_t TShieldData::OrderShields()
{
    const int32_t n = Count();
    if (n == 0) return 0;
    const float step = 360.0f / static_cast<float>(n);
    int32_t i = 0;
    Angles.ForEach([&](const EntityRef& angle) {
        angle->Fx_Clear("ROTATETO");
        angle->Fx_RotateTo(step * static_cast<float>(i++), 0, 0, 100, 0);
    });
    return 0;
}
