// tGROUP: several scene objects treated as one. Removing, showing, hiding and the effect
// operations pass on to every member; each member gets its own copy of an added effect.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/graphics/thing.h"

using ThingArray = std::shared_ptr<std::vector<ThingRef>>;

class tGROUP : public tTHING {
public:
    // The members in order; entries may be null. Shared with whoever handed the array over.
    ThingArray _Objects = std::make_shared<std::vector<ThingRef>>();

    static std::shared_ptr<tGROUP> New();
    static std::shared_ptr<tGROUP> Load(ThingArray members);

    // The group itself stays in THINGS: only its members leave.
    int32_t Remove() override;
    int32_t Show() override;
    int32_t Hide() override;
    int32_t Fx_Pause(std::string_view name) override;
    int32_t Fx_Resume(std::string_view name) override;
    int32_t Fx_Clear(std::string_view name) override;
    // Each member gets its own copy; the record itself joins no list.
    int32_t Fx_Add(const FxRef& fx, int32_t first) override;

private:
    template <class F>
    void ForEachMember(F&& call)
    {
        for (const ThingRef& member : *_Objects)
            if (member) call(*member);
    }
};
