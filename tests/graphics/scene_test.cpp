/*
 * Checks the layer system that entities are drawn and updated through: a layer 0 and layers 1 to
 * 10 sit in tTHING::THINGS, entities attach to a layer's list, tLAYER::DrawAll draws lower layers
 * first and each list from head to tail, and tLAYER::UpdateAll walks THINGS. Probe entities record
 * their name, the drawing alpha and the x origin each time they actually draw. They record into
 * static vectors that SetUp clears between tests. Other tests read the layer lists, the shared
 * platform draw state before and after a layer draw, and the effect lists left after
 * RemoveAllEntity.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/entity.h"
#include "engine/graphics/layer.h"
#include "engine/platform/draw_state.h"
#include "engine/platform/log.h"
#include "support/engine_fixture.h"

namespace {

using testing_support::EngineTest;

// An entity kind that records what it would draw.
struct Probe : tENTITY {
    // Static, so they outlive each test; SetUp clears them.
    static inline std::vector<std::string> drawn;
    static inline std::vector<float> alphas, originsX;
    std::string name;
    int updates = 0;
    static std::shared_ptr<Probe> Make(std::string name)
    {
        // Register makes the probe reachable by the update walk even before it joins a layer,
        // which RemovalDuringTheUpdateWalk relies on.
        auto p = Register(std::make_shared<Probe>());
        p->name = std::move(name);
        return p;
    }
    int32_t Fx_UpdateAll() override
    {
        ++updates;
        return 0;
    }
    int32_t Draw() override
    {
        // Nothing is recorded when BeginDraw declines, which is how a hidden layer or an alpha of
        // exactly 0 shows up as an empty draw list; the state is read after BeginDraw, so it holds
        // the layer and entity values combined.
        if (!BeginDraw(_Angle, true, true)) return 0;
        drawn.push_back(name);
        alphas.push_back(platform::DrawState().alpha);
        // The sum is where the entity lands: 30 from the layer plus 100 from its position gives
        // 130 in LayerAlphaAndPositionApplyAtDrawTime.
        originsX.push_back(platform::DrawState().originX + _Xend);
        return 0;
    }
};

class Scene : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        Probe::drawn.clear();
        Probe::alphas.clear();
        Probe::originsX.clear();
    }
    static std::vector<std::string> Draw()
    {
        // Cleared first so the result holds only this call's names.
        Probe::drawn.clear();
        tLAYER::DrawAll();
        return Probe::drawn;
    }
};

TEST_F(Scene, StartupBuildsElevenLayersOnce)
{
    Stage2DStartup();
    auto things = tTHING::THINGS.ToVector();
    // Eleven things: layer 0 at the front, then layers 1 to 10 in order.
    ASSERT_EQ(things.size(), 11u);
    EXPECT_EQ(std::static_pointer_cast<tLAYER>(things[0])->_ID, 0);
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(std::static_pointer_cast<tLAYER>(things[i])->_ID, i);
    EXPECT_EQ(tLAYER::GetCurrent(), 1);
    EXPECT_EQ(Layer(10)->_ID, 10);
    // The table indexed by layer number holds only the ten numbered layers.
    EXPECT_EQ(tLAYER::gLayerIndex.size(), 10u);
    tLAYER::New();  // a later layer is unnumbered and outside the table
    EXPECT_EQ(tLAYER::gLayerIndex.size(), 10u);
    EXPECT_EQ(tTHING::THINGS.Count(), 12u);
}

TEST_F(Scene, LayerOutOfRangeIsFatal)
{
    // 0, 11 and -1 each fail with the same message, thrown as a TRuntimeError.
    for (int n : {0, 11, -1}) {
        try {
            Layer(n);
            FAIL() << n;
        } catch (const platform::TRuntimeError& e) {
            EXPECT_EQ(std::string(e.what()), "Available layers = 1 to 10");
        }
    }
    EXPECT_THROW(UseLayer(11), platform::TRuntimeError);
    EXPECT_THROW(tENTITY::New()->AttachToLayer(11), platform::TRuntimeError);
    // The failed UseLayer(11) left the current layer at 1.
    EXPECT_EQ(UsedLayer(), 1);
}

TEST_F(Scene, AttachOrderAndFrontBack)
{
    auto a = Probe::Make("a");
    auto b = Probe::Make("b");
    auto c = Probe::Make("c");
    a->AttachToLayer(2);
    b->AttachToLayer(2);          // head: behind a
    EXPECT_EQ(Draw(), (std::vector<std::string>{"b", "a"}));
    c->AttachToLayer(1);          // lower layer draws first
    // GoFront moves c to the tail of its list, which draws last; alone on layer 1 it still draws
    // before anything on layer 2.
    c->GoFront();
    EXPECT_EQ(Draw(), (std::vector<std::string>{"c", "b", "a"}));
    b->GoFront();
    EXPECT_EQ(Draw(), (std::vector<std::string>{"c", "a", "b"}));
    // GoBack moves b back to the head, so b is first, a is last and a is at index 1.
    b->GoBack();
    EXPECT_EQ(Layer(2)->GetFirst(), b);
    EXPECT_EQ(Layer(2)->GetLast(), a);
    EXPECT_EQ(Layer(2)->GetThis(1), a);
    b->AttachToLayer(2);
    // Attaching to the layer it is already on does not add a second entry.
    b->AttachToLayer(2);
    EXPECT_EQ(Layer(2)->_EntityList.Count(), 2u);
}

TEST_F(Scene, AttachToCurrentOrPresentLayer)
{
    UseLayer(4);
    auto e = tENTITY::New();
    // For an entity on no layer, 0 means the current layer set by UseLayer, 4 here.
    e->AttachToLayer(0);
    EXPECT_EQ(e->_Layer->_ID, 4);
    auto f = tENTITY::New();
    auto g = tENTITY::New();
    f->AttachToLayer(6);
    g->AttachToLayer(6);
    // For an entity already on a layer, 0 keeps that layer and moves f to the head again, ahead of
    // g, which was attached after it.
    f->AttachToLayer(0);
    EXPECT_EQ(f->_Layer->_ID, 6);
    EXPECT_EQ(Layer(6)->GetFirst(), f);
    // The entity's own Layer(n) selects layer n + 1: 0 gives layer 1 and 9 gives layer 10.
    e->Layer(0);
    EXPECT_EQ(e->_Layer->_ID, 1);
    e->Layer(9);
    EXPECT_EQ(e->_Layer->_ID, 10);
    EXPECT_EQ(Layer(4)->_EntityList.Count(), 0u);
}

TEST_F(Scene, HiddenLayerDrawsNothingButEffectsRun)
{
    auto a = Probe::Make("a");
    a->AttachToLayer(3);
    // Remove on a layer hides it without deleting it: drawing skips it, updates still reach its
    // entities, and RemoveAllEntity makes it visible again.
    Layer(3)->Remove();
    EXPECT_TRUE(Draw().empty());
    tLAYER::UpdateAll();
    EXPECT_EQ(a->updates, 1);
    tLAYER::RemoveAllEntity();
    EXPECT_EQ(Layer(3)->_Visible, 1);
}

TEST_F(Scene, LayerAlphaAndPositionApplyAtDrawTime)
{
    auto a = Probe::Make("a");
    a->AttachToLayer(5);
    a->Position(100, 0);
    a->Alpha(0.8f);
    // Entity alpha 0.8 times layer alpha 0.5 gives the 0.4 seen during the draw; the 0.9 set
    // globally below is not multiplied in, and it is back in place after the layer.
    Layer(5)->Alpha(0.5f);
    Layer(5)->_X = 30;
    // The layer's _X of 30 is taken up through UpdateDrawnPosition and added to the entity's 100
    // only in the drawing origin; the entity's _X stays 100.
    Layer(5)->UpdateDrawnPosition();
    platform::SetAlpha(0.9f);
    Draw();
    ASSERT_EQ(Probe::alphas.size(), 1u);
    EXPECT_FLOAT_EQ(Probe::alphas[0], 0.4f);
    EXPECT_FLOAT_EQ(Probe::originsX[0], 130.0f);
    EXPECT_EQ(a->_X, 100.0f);
    EXPECT_FLOAT_EQ(platform::DrawState().alpha, 0.9f);  // restored after the layer
    EXPECT_EQ(platform::DrawState().originX, 0.0f);

    a->Alpha(0);
    EXPECT_TRUE(Draw().empty());  // alpha exactly 0 is skipped
}

TEST_F(Scene, RemovalDuringTheUpdateWalk)
{
    // b removes c (not reached yet) and itself; a walk must skip c and go on to d.
    struct Remover : Probe {
        std::vector<std::shared_ptr<tENTITY>> victims;
        int32_t Fx_UpdateAll() override
        {
            ++updates;
            for (auto& v : victims) v->Remove();
            victims.clear();  // holding itself would keep it alive forever
            return 0;
        }
    };
    auto a = Probe::Make("a");
    auto b = tTHING::Register(std::make_shared<Remover>());
    auto c = Probe::Make("c");
    auto d = Probe::Make("d");
    // Walk order is a, b, c, d: b removes c before c is reached and then removes itself, so c
    // never updates and d still does.
    b->victims = {c, b};
    tLAYER::UpdateAll();
    EXPECT_EQ(a->updates, 1);
    EXPECT_EQ(b->updates, 1);
    EXPECT_EQ(c->updates, 0);
    EXPECT_EQ(d->updates, 1);
    tLAYER::UpdateAll();
    // b is gone from the walk on the next frame.
    EXPECT_EQ(b->updates, 1);
    EXPECT_EQ(d->updates, 2);
    b->AddToThings();  // appended again: runs last from the next frame
    tLAYER::UpdateAll();
    EXPECT_EQ(b->updates, 2);
    // The re-added b sits at the end of THINGS.
    EXPECT_EQ(tTHING::THINGS.Last(), b);
}

TEST_F(Scene, RemoveAllEntityEmptiesEveryLayer)
{
    auto a = Probe::Make("a");
    auto b = Probe::Make("b");
    a->AttachToLayer(1);
    b->AttachToLayer(7);
    // b stays on layer 7 but is no longer in THINGS, so the clear must reach it through the
    // layer's list.
    b->LeaveThings();  // on a layer without being in THINGS
    tLAYER::RemoveAllEntity();
    for (int i = 1; i <= 10; ++i) EXPECT_TRUE(Layer(i)->_EntityList.IsEmpty()) << i;
    // Only the eleven layers remain in THINGS, both probes report Removed() as 1, and layers still
    // accept new entities afterwards.
    EXPECT_EQ(tTHING::THINGS.Count(), 11u);
    EXPECT_EQ(a->Removed(), 1);
    EXPECT_EQ(b->Removed(), 1);
    auto c = Probe::Make("c");
    c->AttachToLayer(1);
    EXPECT_EQ(Draw(), (std::vector<std::string>{"c"}));
}

TEST_F(Scene, WrapAngleAndGetRelative)
{
    // Angles wrap into the range from 0 up to but not including 360.
    EXPECT_EQ(tTHING::WrapAngle(-90), 270.0f);
    EXPECT_EQ(tTHING::WrapAngle(720), 0.0f);
    EXPECT_EQ(tTHING::WrapAngle(359.5f), 359.5f);
    float x = 10, y = 0;
    // A turn of 90 takes (10, 0) to (0, 10).
    tTHING::GetRelative(x, y, 90);
    EXPECT_NEAR(x, 0, 1e-5);
    EXPECT_NEAR(y, 10, 1e-5);
    x = 10, y = 0;
    tTHING::GetRelative(x, y, 450);  // an unwrapped angle turns as its wrapped one
    EXPECT_NEAR(x, 0, 1e-5);
    EXPECT_NEAR(y, 10, 1e-5);
}

}  // namespace

namespace {

TEST_F(Scene, RemoveAllEntityLeavesLayersWithoutEffects)
{
    // A rotation and a move that run forever (-1) on layer 3, and a fade on layer 8 that has not
    // started yet.
    Layer(3)->Fx_Rotate(90, -1, 0);
    Layer(3)->Fx_Move(10, 0, 0, -1, 0);
    Layer(8)->Fx_AlphaFade(0, 1000, 5000);  // not due yet
    tLAYER::RemoveAllEntity();
    for (int i = 1; i <= 10; ++i) EXPECT_TRUE(Layer(i)->_EffectList.IsEmpty()) << i;
    Layer(3)->_X = 5;
    Advance(100);
    tLAYER::UpdateAll();
    EXPECT_EQ(Layer(3)->_X, 5) << "no effect still moves the layer";
}

TEST_F(Scene, ALayerDrawRestoresColourAndRotation)
{
    // The entity's draw sets its own colour and image rotation in the shared drawing state.
    auto a = Probe::Make("a");
    a->AttachToLayer(4);
    // The probe's colour and image rotation differ from the values set globally below, so any of
    // them left behind by the entity's draw would show.
    a->Color(200, 100, 50);
    a->ImageRotation(45);
    platform::SetColor(10, 20, 30);
    platform::SetRotation(12);
    platform::SetAlpha(0.7f);
    platform::SetOrigin(3, 4);
    // After the layer draw every field of the shared state, origin included, holds the value set
    // before it.
    ASSERT_EQ(Draw(), (std::vector<std::string>{"a"}));
    const platform::TDrawState& gc = platform::DrawState();
    EXPECT_EQ(gc.red, 10);
    EXPECT_EQ(gc.green, 20);
    EXPECT_EQ(gc.blue, 30);
    EXPECT_EQ(gc.rotation, 12);
    EXPECT_FLOAT_EQ(gc.alpha, 0.7f);
    EXPECT_EQ(gc.originX, 3);
    EXPECT_EQ(gc.originY, 4);
}

}  // namespace
