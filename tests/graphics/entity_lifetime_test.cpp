// Entity lifetime: an object reached only through the raw pointer a chained setter returns, held
// by nothing but its layer and THINGS, stays alive until the member that drops those holds
// returns (run under AddressSanitizer, a write after the free fails the test).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/global_timer.h"
#include "engine/graphics/layer.h"
#include "engine/graphics/shape.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/text.h"
#include "engine/graphics/tile.h"
#include "support/engine_fixture.h"

namespace {

using testing_support::EngineTest;

class EntityLifetime : public EngineTest {};

// Each kind made, attached through its chained setter, and handed back as the raw pointer the
// chain returns, plus a weak watch on it. Nothing but the layer and THINGS holds it.
struct Made {
    tENTITY* raw;
    std::weak_ptr<tTHING> watch;
};

template <class T>
Made Attach(std::shared_ptr<T> made)
{
    std::weak_ptr<tTHING> watch = made;
    tENTITY* raw = made->AttachToLayer(2);
    return {raw, watch};
}

struct Kind {
    std::string name;
    std::function<Made()> make;
};

std::vector<Kind> Kinds()
{
    return {
        {"entity", [] { return Attach(tENTITY::New()); }},
        {"shape", [] { return Attach(Shape::Load("STAR", 8, 0, 5)); }},
        {"stage shape", [] { return Attach(StageShape::Load("CIRCLE", 8, 0, 12)); }},
        {"text", [] { return Attach(TText::New()); }},
        {"tile", [] { return Attach(Tile::New()); }},
        {"stage tile", [] { return Attach(StageTile::New()); }},
        {"sprite", [] { return Attach(TSprite::New()); }},
        {"stage sprite", [] { return Attach(StageSprite::New()); }},
    };
}

TEST_F(EntityLifetime, RemoveThroughTheChainedPointerFreesOnlyAfterReturning)
{
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        Made m = kind.make();
        ASSERT_FALSE(m.watch.expired());
        EXPECT_EQ(m.raw->Remove(), 0);
        EXPECT_TRUE(m.watch.expired());  // freed once nothing holds it, not leaked
    }
    EXPECT_TRUE(tLAYER::Get(2)->_EntityList.IsEmpty());
}

TEST_F(EntityLifetime, AChainedMoveThenRemove)
{
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        Made m = kind.make();
        m.raw->AttachToLayer(5)->Remove();
        EXPECT_TRUE(m.watch.expired());
    }
}

TEST_F(EntityLifetime, ATimedRemoveRunByTheObjectItself)
{
    // The object's own effect walk removes it; the walk still finishes its frame's work.
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        Made m = kind.make();
        m.raw->Fx_Move(3, 0, 0, -1, 0);
        m.raw->Fx_AutoRemove(0);
        TGlobalTimer::UpdateTiming();
        EXPECT_EQ(m.raw->Fx_UpdateAll(), 0);
        EXPECT_TRUE(m.watch.expired());
    }
}

TEST_F(EntityLifetime, AnEntityOnlyItsLayerHoldsSurvivesBeingMoved)
{
    // Out of THINGS (removed, then put on a layer again), the layer is its one holder.
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        Made m = kind.make();
        m.raw->Remove();
        ASSERT_TRUE(m.watch.expired());
        Made again = kind.make();
        again.raw->LeaveThings();
        ASSERT_FALSE(again.watch.expired());
        again.raw->GoFront();
        again.raw->GoBack();
        again.raw->Layer(6);
        again.raw->AttachToLayer(7);
        EXPECT_EQ(tLAYER::Get(7)->GetFirst().get(), again.raw);
        again.raw->AddToThings();
        EXPECT_TRUE(again.raw->InThings());
        again.raw->Remove();
        EXPECT_TRUE(again.watch.expired());
    }
}

}  // namespace
