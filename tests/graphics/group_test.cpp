// Groups: showing, hiding, removing and effect calls passed on to every member (nested groups and
// null entries included), each member getting its own copy of an added effect.
#include <gtest/gtest.h>

#include <vector>

#include "engine/graphics/effect.h"
#include "engine/graphics/entity.h"
#include "engine/graphics/group.h"
#include "engine/graphics/layer.h"
#include "support/engine_fixture.h"

namespace {

using testing_support::EngineTest;

// OnLayer makes count new entities attached to layer 1. Members wraps a list, which may hold
// nulls, into the shared array that tGROUP::Load takes.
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

// The null entry between members must be skipped without stopping the walk, since every real
// member is hidden and shown.
TEST_F(Group, HidesAndShowsEveryMemberSkippingNulls)
{
    auto e = OnLayer(3);
    auto group = tGROUP::Load(Members({e[0], nullptr, e[1], e[2]}));
    group->Hide();
    for (const auto& m : e) EXPECT_EQ(m->_Visible, 0);
    group->Show();
    for (const auto& m : e) EXPECT_EQ(m->_Visible, 1);
}

// The group holds the very array it was given, not a copy: a member pushed after Load is still
// hidden. A new group starts with an empty array, not a null one.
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

// Remove reaches into the nested group, so e[1], which only inner holds, is also removed and
// leaves the things list. Both groups stay registered.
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

// Clearing all entities takes the members out while the group itself survives.
TEST_F(Group, SceneResetRemovesMembersAndKeepsTheGroup)
{
    auto e = OnLayer(2);
    auto group = tGROUP::Load(Members({e[0], e[1]}));
    tLAYER::RemoveAllEntity();
    EXPECT_FALSE(e[0]->InThings());
    EXPECT_TRUE(group->InThings());
}

// An effect added through the group is not kept on the group: its count is 0 and Fx_Get finds
// nothing. Every member, including the one inside the nested group, gets a distinct copy with the
// same start and stop. Moving the returned effect's stop later leaves the copies unchanged, which
// proves they are copies.
TEST_F(Group, EachMemberGetsItsOwnCopyOfAnEffect)
{
    auto e = OnLayer(3);
    auto inner = tGROUP::Load(Members({e[2]}));
    auto group = tGROUP::Load(Members({e[0], nullptr, e[1], inner}));
    FxRef fx = group->Fx_AlphaFade(0, 500, 100);
    EXPECT_EQ(group->_EffectList.Count(), 0u);
    EXPECT_EQ(group->Fx_Get("ALPHAFADE"), nullptr);
    std::vector<FxRef> copies;
    for (const auto& m : e) {
        ASSERT_EQ(m->_EffectList.Count(), 1u);
        copies.push_back(m->Fx_Get("ALPHAFADE"));
        ASSERT_NE(copies.back(), nullptr);
        EXPECT_NE(copies.back(), fx);
        EXPECT_EQ(copies.back()->start, fx->start);
        EXPECT_EQ(copies.back()->stop, fx->stop);
    }
    EXPECT_NE(copies[0], copies[1]);
    fx->stop += 1000;
    EXPECT_NE(copies[0]->stop, fx->stop);
}

// The effect returned is named COLORFADE2, but each member's copy is filed under COLORFADE only.
TEST_F(Group, ColourFade2CopiesKeepTheFirstKeyword)
{
    auto e = OnLayer(2);
    auto group = tGROUP::Load(Members({e[0], e[1]}));
    FxRef fx = group->Fx_ColorFade2(MakeRGB(0, 0, 0), 500, 0);
    EXPECT_EQ(fx->mode.Text(), "COLORFADE2");
    for (const auto& m : e) {
        ASSERT_NE(m->Fx_Get("COLORFADE"), nullptr);
        EXPECT_EQ(m->Fx_Get("COLORFADE2"), nullptr);
    }
}

// Pausing by name touches only that effect, "ALL" resumes everything, and clearing "ROTATE" leaves
// exactly the alpha fade.
TEST_F(Group, PausesResumesAndClearsEffectsOfEveryMember)
{
    auto e = OnLayer(2);
    auto group = tGROUP::Load(Members({e[0], nullptr, e[1]}));
    group->Fx_AlphaFade(0, 500, 0);
    group->Fx_Rotate(90, -1, 0);
    group->Fx_Pause("ALPHAFADE");
    for (const auto& m : e) {
        EXPECT_NE(m->Fx_Get("ALPHAFADE")->pause, 0);
        EXPECT_EQ(m->Fx_Get("ROTATE")->pause, 0);
    }
    group->Fx_Resume("ALL");
    for (const auto& m : e) EXPECT_EQ(m->Fx_Get("ALPHAFADE")->pause, 0);
    group->Fx_Clear("ROTATE");
    for (const auto& m : e) {
        EXPECT_EQ(m->Fx_Get("ROTATE"), nullptr);
        EXPECT_EQ(m->_EffectList.Count(), 1u);
    }
}

}  // namespace
