// Groups: passing calls on to every member.
#include "engine/graphics/group.h"

#include "engine/graphics/effect.h"

std::shared_ptr<tGROUP> tGROUP::New() { return Register(std::make_shared<tGROUP>()); }

std::shared_ptr<tGROUP> tGROUP::Load(ThingArray members)
{
    auto group = New();
    // A null argument keeps the group's own empty array; otherwise the caller's array is shared,
    // not copied.
    if (members) group->_Objects = std::move(members);
    return group;
}

int32_t tGROUP::Remove()
{
    // ForEachMember skips null entries, here and in every call below.
    ForEachMember([](tTHING& m) { m.Remove(); });
    return 0;
}

int32_t tGROUP::Show()
{
    ForEachMember([](tTHING& m) { m.Show(); });
    return 0;
}

int32_t tGROUP::Hide()
{
    ForEachMember([](tTHING& m) { m.Hide(); });
    return 0;
}

int32_t tGROUP::Fx_Pause(std::string_view name)
{
    ForEachMember([name](tTHING& m) { m.Fx_Pause(name); });
    return 0;
}

int32_t tGROUP::Fx_Resume(std::string_view name)
{
    ForEachMember([name](tTHING& m) { m.Fx_Resume(name); });
    return 0;
}

int32_t tGROUP::Fx_Clear(std::string_view name)
{
    ForEachMember([name](tTHING& m) { m.Fx_Clear(name); });
    return 0;
}

int32_t tGROUP::Fx_Add(const FxRef& fx, int32_t first)
{
    // A null effect adds nothing.
    if (!fx) return 0;
    ForEachMember([&fx, first](tTHING& m) { m.Fx_Add(fx->Copy(), first); });
    return 0;
}
