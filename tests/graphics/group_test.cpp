#include <gtest/gtest.h>

#include <vector>

#include "engine/graphics/entity.h"
#include "engine/graphics/group.h"
#include "engine/graphics/layer.h"
#include "support/engine_fixture.h"

namespace {

using testing_support::EngineTest;

class Group : public EngineTest {
protected:
    std::vector<EntityRef> OnLayer(int32_t count)
    {
        std::vector<EntityRef> all;
        for (int32_t i = 0; i < count; ++i) {
            all.push_back(tENTITY::New());
            all.back()->AttachToLayer(1);
        }
        return all;
    }
    static ThingArray Members(std::initializer_list<ThingRef> members)
    {
        return std::make_shared<std::vector<ThingRef>>(members);
    }
};

TEST_F(Group, HidesAndShowsEveryMemberSkippingNulls)
{
    auto e = OnLayer(3);
    auto group = tGROUP::Load(Members({e[0], nullptr, e[1], e[2]}));
    group->Hide();
    for (const auto& m : e) EXPECT_EQ(m->_Visible, 0);
    group->Show();
    for (const auto& m : e) EXPECT_EQ(m->_Visible, 1);
}

TEST_F(Group, KeepsTheArrayItWasGiven)
{
    auto e = OnLayer(2);
    auto members = Members({e[0]});
    auto group = tGROUP::Load(members);
    members->push_back(e[1]);
    group->Hide();
    EXPECT_EQ(e[1]->_Visible, 0);
    EXPECT_TRUE(tGROUP::New()->_Objects->empty());
}

TEST_F(Group, RemoveTakesMembersOutButTheGroupStays)
{
    auto e = OnLayer(2);
    auto inner = tGROUP::Load(Members({e[1]}));
    auto group = tGROUP::Load(Members({e[0], inner}));
    group->Remove();
    for (const auto& m : e) {
        EXPECT_EQ(m->Removed(), 1);
        EXPECT_FALSE(m->InThings());
    }
    EXPECT_TRUE(group->InThings());
    EXPECT_TRUE(inner->InThings());
}

TEST_F(Group, SceneResetRemovesMembersAndKeepsTheGroup)
{
    auto e = OnLayer(2);
    auto group = tGROUP::Load(Members({e[0], e[1]}));
    tLAYER::RemoveAllEntity();
    EXPECT_FALSE(e[0]->InThings());
    EXPECT_TRUE(group->InThings());
}

}  // namespace
