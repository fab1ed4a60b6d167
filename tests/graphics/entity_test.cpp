/*
 * Exercises tENTITY under the engine fixture: a new entity's state on and off layers and THINGS,
 * positioning with and without offset compensation, moves relative to its direction, angle
 * wrapping, scale, colour and frame setters, and Copy. Each test makes its own entities with
 * tENTITY::New() and reads the results back through the public fields.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/graphics/entity.h"
#include "engine/graphics/layer.h"
#include "support/engine_fixture.h"

namespace {

using testing_support::EngineTest;

class Entity : public EngineTest {};

TEST_F(Entity, NewIsLiveButOnNoLayer)
{
    auto e = tENTITY::New();
    EXPECT_TRUE(e->InThings());
    // A fresh entity is already in THINGS, yet Removed reports 1 until AttachToLayer puts it on a
    // layer.
    EXPECT_EQ(e->Removed(), 1);
    e->AttachToLayer(3);
    EXPECT_EQ(e->Removed(), 0);
    e->Remove();
    // A second Remove must leave the same state as the first: Removed 1, out of THINGS, _Visible
    // 0.
    e->Remove();
    EXPECT_EQ(e->Removed(), 1);
    EXPECT_FALSE(e->InThings());
    EXPECT_EQ(e->_Visible, 0);
    e->AttachToLayer(2);
    EXPECT_EQ(e->Removed(), 0);
    EXPECT_FALSE(e->InThings());  // drawn again, but its effects stay off
}

TEST_F(Entity, PositionWithAndWithoutCompensation)
{
    auto e = tENTITY::New();
    e->_OffsetX = 10;
    e->_OffsetY = -5;
    // Without compensation the start is the given point and the end adds the offset (100 + 10 =
    // 110, 50 - 5 = 45). With compensation 1 the offset is taken off the start (90, 55) so the end
    // lands on the given point.
    e->Position(100, 50, 0);
    EXPECT_EQ(e->_X, 100);
    EXPECT_EQ(e->_Xend, 110);
    EXPECT_EQ(e->_Yend, 45);
    e->Position(100, 50, 1);
    EXPECT_EQ(e->_X, 90);
    EXPECT_EQ(e->_Y, 55);
    EXPECT_EQ(e->_Xend, 100);
    EXPECT_EQ(e->_Yend, 50);
}

TEST_F(Entity, RelativeMoveFollowsDirection)
{
    auto e = tENTITY::New();
    e->Position(5, 5);
    e->Rotation(90);
    // At 90 degrees a relative move of 10 goes down, so y goes 5 to 15 and x stays 5. With the
    // flag 0 the 10 is added to x instead, giving an end x of 15.
    e->MoveTo(10, 0, 1);
    EXPECT_NEAR(e->_X, 5, 1e-5);
    EXPECT_NEAR(e->_Y, 15, 1e-5);
    e->MoveTo(10, 0, 0);
    EXPECT_NEAR(e->_Xend, 15, 1e-5);
}

TEST_F(Entity, AngleSetters)
{
    auto e = tENTITY::New();
    // Angles wrap into 0 to 360: 370 gives 10, 10 - 20 gives 350, and -45 gives 315 on Rot.
    e->Rotation(370);
    EXPECT_EQ(e->_Angle, 10);
    e->Turn(-20);
    EXPECT_EQ(e->_Angle, 350);
    e->ImageRotation(-45);
    EXPECT_EQ(e->Rot, 315);
}

TEST_F(Entity, ScaleColourAndFrame)
{
    auto e = tENTITY::New();
    e->Scale(2);
    EXPECT_EQ(e->_ScaleX, 2);
    EXPECT_EQ(e->_ScaleY, 2);
    e->Scale(2, 0.5f);
    EXPECT_EQ(e->_ScaleY, 0.5f);

    // The top byte is ignored and the rest splits into red 0xFF, green 0x80 and blue 0x40.
    e->Color(0x7FFF8040);
    EXPECT_EQ(*e->_RGB, (std::array<int32_t, 3>{255, 128, 64}));
    // 300 comes back as 255 while -5 is kept as given.
    e->Color(300, 20, -5);
    EXPECT_EQ(*e->_RGB, (std::array<int32_t, 3>{255, 20, -5}));
    std::array<int32_t, 3> given{256, 256, 256};
    e->RGB(given);
    // The array is taken by value: changing it after the call leaves the stored 255s.
    given[0] = 1;
    EXPECT_EQ(*e->_RGB, (std::array<int32_t, 3>{255, 255, 255}));

    e->Shadow(0.3f);
    EXPECT_EQ(e->_Blend, 3);
    EXPECT_EQ(*e->_RGB, (std::array<int32_t, 3>{0, 0, 0}));

    e->_FrameCount = 3;
    // With 3 frames, -7 comes to frame 1. With no frames, any frame is 0.
    e->Frame(-7);
    EXPECT_EQ(e->_Frame, 1);
    e->_FrameCount = 0;
    e->Frame(5);
    EXPECT_EQ(e->_Frame, 0);
}

TEST_F(Entity, CopySharesColourAndGoesBehind)
{
    auto e = tENTITY::New();
    e->AttachToLayer(4);
    e->Position(3, 4);
    auto front = tENTITY::New();
    front->AttachToLayer(4);
    front->GoFront();
    auto c = e->Copy();
    EXPECT_EQ(c->_Xend, 3);
    EXPECT_EQ(c->_RGB, e->_RGB);
    // The copy goes first on the layer, ahead of e and front.
    EXPECT_EQ(Layer(4)->GetFirst(), c);
    EXPECT_TRUE(c->InThings());
}

}  // namespace
