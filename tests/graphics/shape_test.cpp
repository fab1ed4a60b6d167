// Shapes: keyword geometry, ready-made polygons, vertex colours of gradients and radial fills,
// shared copies, and a drawn star and radial fill read back from the headless display.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/graphics/layer.h"
#include "engine/graphics/shape.h"
#include "engine/platform/log.h"
#include "support/display_fixture.h"
#include "support/engine_fixture.h"

namespace {

using testing_support::EngineTest;

class Shapes : public EngineTest {};

// Compares flat coordinate lists: the sizes must match before any element is checked, and each
// pair must agree within the tolerance, where 0 demands exact equality.
void ExpectPoly(const std::vector<float>& actual, const std::vector<float>& expected, float tolerance = 1e-3f)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << "index " << i;
}

float Radius(const std::vector<float>& poly, size_t vertex)
{
    // Polygons are flat x, y lists, so vertex v sits at 2v and 2v + 1; the result is its distance
    // from the shape's origin.
    return std::hypot(poly[2 * vertex], poly[2 * vertex + 1]);
}

TEST_F(Shapes, FilledStarStartsAtItsCentreAndCloses)
{
    // Radius 8, depth 0 and 5 points build one filled polygon.
    auto star = Shape::Load("STAR", 8, 0, 5);
    EXPECT_EQ(star->_Type, "STAR");
    ASSERT_EQ(star->_Polys->size(), 1u);
    const auto& p = star->_Polys->front();
    // 24 floats are 12 vertices: the centre, 10 alternating tips and notches, and the first tip
    // again to close.
    ASSERT_EQ(p.size(), 24u);
    // The first tip is straight up at (0, -8); the first notch has half the radius, 4, turned 36
    // degrees: 4 sin 36 = 2.351 and -4 cos 36 = -3.236.
    ExpectPoly({p.begin(), p.begin() + 6}, {0, 0, 0, -8, 2.351f, -3.236f});
    for (size_t v = 1; v <= 11; ++v) EXPECT_NEAR(Radius(p, v), v % 2 ? 8.0f : 4.0f, 1e-3f) << v;
    ExpectPoly({p.end() - 2, p.end()}, {0, -8});
}

TEST_F(Shapes, OutlinedStarInsetsTipsAndNotches)
{
    auto star = Shape::Load("STAR", -100, 10, 5.9f);  // absolute radius, truncated count
    // A depth above 0 gives an outline of one quad per edge, 10 for 5 points.
    ASSERT_EQ(star->_Polys->size(), 10u);
    const auto& first = (*star->_Polys)[0];   // tip to notch
    const auto& second = (*star->_Polys)[1];  // notch to tip
    // Each quad runs from tip (100) to notch (50) on the outside, then back along the inset edge:
    // the notch at 50 - 11 and the tip at 100 - 22.
    EXPECT_NEAR(Radius(first, 0), 100, 1e-3f);
    EXPECT_NEAR(Radius(first, 1), 50, 1e-3f);
    EXPECT_NEAR(Radius(first, 2), 50 - 11, 1e-3f);
    EXPECT_NEAR(Radius(first, 3), 100 - 22, 1e-3f);
    ExpectPoly({first.begin(), first.begin() + 2}, {0, -100});
    EXPECT_NEAR(Radius(second, 3), 50 - 11, 1e-3f);
    // The last quad ends exactly at the top again.
    const auto& last = star->_Polys->back();
    // The last quad's second and third vertices are the top tip (0, -100) and its inset (0, -78).
    ExpectPoly({last.begin() + 2, last.begin() + 6}, {0, -100, 0, -78});
}

TEST_F(Shapes, DotRingDashesAndGaps)
{
    auto ring = Shape::Load("DOTRING", 35, 5, 10);
    // Count 10 gives 10 quads, one dash per 36-degree step.
    ASSERT_EQ(ring->_Polys->size(), 10u);
    const auto& q = ring->_Polys->front();
    // The dash covers the first half of its step, 0 to 18 degrees, at radius 35, and comes back at
    // 35 - 5 = 30, the inner points being the outer ones scaled by 30 / 35.
    const float s = 35 * std::sin(18 * 3.14159265f / 180), c = 35 * std::cos(18 * 3.14159265f / 180);
    ExpectPoly(q, {0, -35, s, -c, s * 30 / 35, -c * 30 / 35, 0, -30});
    const auto& second = (*ring->_Polys)[1];
    // The second dash starts at 36 degrees, leaving 18 to 36 as a gap.
    EXPECT_NEAR(second[0], 35 * std::sin(36 * 3.14159265f / 180), 1e-3f);
    // Depth 0 reaches the centre.
    auto slices = Shape::Load("DOTRING", 35, 0, 2);
    // With depth 0 both inner points of a slice are at (0, 0).
    ExpectPoly({slices->_Polys->front().begin() + 4, slices->_Polys->front().end()}, {0, 0, 0, 0});
}

TEST_F(Shapes, CircleRingAndFilledCircle)
{
    auto ring = Shape::Load("circle", 16, 2, 20);
    // The keyword's case is kept as given.
    EXPECT_EQ(ring->_Type, "circle");
    ASSERT_EQ(ring->_Polys->size(), 20u);
    for (const auto& q : *ring->_Polys) {
        ASSERT_EQ(q.size(), 8u);
        EXPECT_NEAR(Radius(q, 0), 16, 1e-3f);
        EXPECT_NEAR(Radius(q, 1), 16, 1e-3f);
        // Depth 2 puts the inner edge of every quad at 16 - 2 = 14.
        EXPECT_NEAR(Radius(q, 2), 14, 1e-3f);
        EXPECT_NEAR(Radius(q, 3), 14, 1e-3f);
    }
    // The last quad closes the ring back at the top, outer (0, -16) and inner (0, -14).
    ExpectPoly({ring->_Polys->back().begin() + 2, ring->_Polys->back().begin() + 6}, {0, -16, 0, -14});

    auto disc = Shape::Load("CIRCLE", 640, 0, 51);
    const auto& p = disc->_Polys->front();
    // 51 rim vertices, plus the centre and a closing repeat of the first rim vertex, give 53
    // vertices, 106 floats.
    ASSERT_EQ(p.size(), 2u * 53);
    ExpectPoly({p.begin(), p.begin() + 4}, {0, 0, 0, -640});
    // The closing vertex must equal the first rim vertex exactly, not just nearly.
    ExpectPoly({p.end() - 2, p.end()}, {0, -640}, 0);
}

TEST_F(Shapes, Rectangles)
{
    struct Case {
        float w, h, border;
        std::vector<int32_t> offsets;
        std::vector<float> first;
        size_t count;
    };
    // A plain rectangle is one quad centred on the origin, so 1024 x 8 gives x = ±512 and y = ±4.
    // The eight offsets add to the corners' x, y in order, so -10 and +10 widen the top edge to
    // -60 and 60. A border gives four trapezoids, the first along the top from the outer edge to
    // the inner one 10 in; negative sizes and a negative border act as their absolute values.
    const Case cases[] = {
        {1024, 8, 0, {}, {-512, -4, 512, -4, 512, 4, -512, 4}, 1},
        {100, 50, 0, {-10, 0, 10, 0, 0, 0, 0, 0}, {-60, -25, 60, -25, 50, 25, -50, 25}, 1},
        {100, 50, 10, {}, {-50, -25, 50, -25, 40, -15, -40, -15}, 4},
        {-100, 50, -10, {}, {-50, -25, 50, -25, 40, -15, -40, -15}, 4},
    };
    for (const Case& k : cases) {
        auto r = Shape::Load("RECTANGLE", k.w, k.h, k.border, k.offsets);
        ASSERT_EQ(r->_Polys->size(), k.count);
        ExpectPoly(r->_Polys->front(), k.first, 0);
    }
    auto frame = Shape::Load("RECTANGLE", 100, 50, 10);
    // The other three border pieces are the right, bottom and left, each reaching from the inner
    // rectangle (±40, ±15) to the outer one (±50, ±25).
    ExpectPoly((*frame->_Polys)[1], {40, 15, 50, 25, 50, -25, 40, -15}, 0);
    ExpectPoly((*frame->_Polys)[2], {-40, 15, 40, 15, 50, 25, -50, 25}, 0);
    ExpectPoly((*frame->_Polys)[3], {-40, -15, -40, 15, -50, 25, -50, -25}, 0);
}

TEST_F(Shapes, CountsBelowTheMinimumBuildNothing)
{
    // STAR with 2, CIRCLE with 2.9 (taken as 2), DOTRING with 1 and a negative STAR count all give
    // an empty polygon list while still recording the keyword; DOTRING builds from 2.
    for (auto [keyword, n] : {std::pair{"STAR", 2.0f}, {"CIRCLE", 2.9f}, {"DOTRING", 1.0f}, {"STAR", -5.0f}}) {
        auto s = Shape::Load(keyword, 10, 0, n);
        EXPECT_EQ(s->_Type, keyword);
        EXPECT_TRUE(s->_Polys->empty()) << keyword << " " << n;
    }
    EXPECT_EQ(Shape::Load("DOTRING", 10, 0, 2)->_Polys->size(), 2u);
    // Loading again below the minimum keeps the old geometry.
    auto s = Shape::Load("CIRCLE", 10, 0, 8);
    auto before = s->_Polys;
    s->LoadPoly("STAR", 10, 0, 1);
    // LoadPoly below the minimum keeps the very same polygon array pointer, yet takes the new
    // keyword.
    EXPECT_EQ(s->_Polys, before);
    EXPECT_EQ(s->_Type, "STAR");
}

TEST_F(Shapes, UnknownKeywordIsFatal)
{
    try {
        Shape::Load("HEXAGON", 10, 0, 6);
        FAIL() << "no error";
    } catch (const platform::TRuntimeError& e) {
        // The message has a leading space and the keyword between dashes.
        EXPECT_STREQ(e.what(), " Shape -HEXAGON- Can't be Loaded.");
    }
    // A StageShape given an empty ready-made array and sizes 1, 1, 1 throws the same error type.
    EXPECT_THROW(StageShape::Load(std::make_shared<PolyArray>(), 1, 1, 1), platform::TRuntimeError);
}

TEST_F(Shapes, ReadyMadePolygonsAreSharedNotCopied)
{
    auto polys = std::make_shared<PolyArray>(PolyArray{{0, 0, 10, 0, 10, 10}, {1, 2, 3, 4, 5, 6, 7, 8}});
    auto s = Shape::Load(polys, 0, 0, 0);
    // The ready-made array is held as the same shared pointer, and the shape has no keyword.
    EXPECT_EQ(s->_Polys, polys);
    EXPECT_EQ(s->_Type, "");
    auto staged = StageShape::Load(polys, 0, 0, 0);
    ASSERT_EQ(staged->_Colors->size(), 2u);
    // A StageShape gives each polygon its own colour list, one entry per vertex (6 floats make 3,
    // 8 make 4), all -1; -1 is 0xFFFFFFFF, which TintColor below treats as opaque white.
    EXPECT_EQ((*staged->_Colors)[0], std::vector<int32_t>(3, -1));
    EXPECT_EQ((*staged->_Colors)[1], std::vector<int32_t>(4, -1));
}

TEST_F(Shapes, RadialFillColoursTheRimInTurn)
{
    const int32_t centre = 0x11111111, e1 = 0x22222222, e2 = 0x33333333, e3 = 0x44444444;
    auto radial = StageShape::LoadRadial(640, 51, centre, e1, e2, e3);
    const auto& c = radial->_Colors->front();
    // Radius 640 and count 51 colour the same 53 vertices that a filled CIRCLE of 51 has: the
    // centre, the rim and the closing vertex.
    ASSERT_EQ(c.size(), 53u);
    EXPECT_EQ(c[0], centre);
    // Rim vertex v takes e1, e2, e3 in turn by (v - 1) mod 3; the closing vertex 52 gives 51 mod 3
    // = 0, e1, matching the first rim vertex.
    for (size_t v = 1; v < 53; ++v) EXPECT_EQ(c[v], (std::vector{e1, e2, e3})[(v - 1) % 3]) << v;
    EXPECT_EQ(c[52], e1);
    auto even = StageShape::LoadRadial(100, 32, centre, e1, e2, e3);
    EXPECT_EQ(even->_Colors->front()[1], e1);
    // With 32 the cycle reaches the closing vertex 33 at 32 mod 3 = 2, so it gets e3, unlike rim
    // vertex 1's e1.
    EXPECT_EQ(even->_Colors->front()[33], e3);

    struct Case {
        int32_t e1, e2, e3, rim;
    };
    // NOT_GIVEN marks an omitted colour; it is cast to the colours' signed type to compare with
    // them.
    constexpr int32_t none = static_cast<int32_t>(NOT_GIVEN);
    // Only e1 given colours the whole rim e1; none given falls back to the centre colour; e1 and
    // e3 without e2 still give all e1, with e3 unused.
    for (Case k : {Case{e1, none, none, e1}, Case{none, none, none, centre}, Case{e1, none, e3, e1}}) {
        auto s = StageShape::LoadRadial(50, 5, centre, k.e1, k.e2, k.e3);
        const auto& colours = s->_Colors->front();
        EXPECT_EQ(colours[0], centre);
        for (size_t v = 1; v < colours.size(); ++v) EXPECT_EQ(colours[v], k.rim);
    }
    // Count 2 builds no polygon, so there is no colour list either.
    EXPECT_TRUE(StageShape::LoadRadial(50, 2, centre, e1)->_Colors->empty());
    // A colour next to the marker is a colour, though a float cannot tell the two apart.
    const int32_t nearMarker = none + 1;
    EXPECT_EQ(StageShape::LoadRadial(50, 5, centre, nearMarker)->_Colors->front()[1], nearMarker);
}

TEST_F(Shapes, GradientsAndSharedColoursOfCopies)
{
    auto g = StageShape::LoadGradient(1024, 384, 0x10203040, 0x50607080);
    // The first colour goes to the first two (top) corners and the second colour to the last two.
    EXPECT_EQ(g->_Colors->front(), (std::vector<int32_t>{0x10203040, 0x10203040, 0x50607080, 0x50607080}));
    g->AttachToLayer(2);
    // The copy joins the original's layer at its head and shares its polygon array.
    auto copy = std::static_pointer_cast<StageShape>(g->Copy());
    EXPECT_EQ(copy->_Layer, Layer(2));
    EXPECT_EQ(Layer(2)->GetFirst(), copy);
    EXPECT_EQ(copy->_Polys, g->_Polys);
    copy->SetGradient(1, 2);
    // SetGradient on the copy shows in the original's colours, so the colour lists are shared as
    // well.
    EXPECT_EQ(g->_Colors->front(), (std::vector<int32_t>{1, 1, 2, 2}));
    // A circle of too few vertices is left alone rather than written past its end.
    auto tiny = StageShape::Load(std::make_shared<PolyArray>(PolyArray{{0, 0, 1, 1, 2, 0}}), 0, 0, 0);
    tiny->SetGradient(1, 2);
    EXPECT_EQ(tiny->_Colors->front(), std::vector<int32_t>(3, -1));
}

TEST_F(Shapes, VertexColoursAreTintedByEntityColourAndAlpha)
{
    // Tinting opaque white (-1) by 255, 128, 0 yields exactly FF8000 with alpha FF, and a white
    // tint at alpha 0.5 keeps the colour and halves alpha 0x80 to 0x40.
    EXPECT_EQ(static_cast<uint32_t>(TintColor(-1, {255, 128, 0}, 1.0f)), 0xFFFF8000u);
    EXPECT_EQ(static_cast<uint32_t>(TintColor(static_cast<int32_t>(0x80FF4020u), {255, 255, 255}, 0.5f)), 0x40FF4020u);
    // Out-of-range tints stay within their own byte.
    EXPECT_EQ(static_cast<uint32_t>(TintColor(-1, {-20, 255, 255}, 2.0f)), 0xFF00FFFFu);
}


class DrawnShapes : public testing_support::DisplayTest {
protected:
    DrawnShapes()
    {
        // Set in the constructor, these are in place before any SetUp runs.
        displayWidth = 1024;
        displayHeight = 768;
    }
};

TEST_F(DrawnShapes, StarFillsItsPointsButNotTheNotches)
{
    // Pixel returns the colour without alpha. With radius 80 the top tip is at y 120, so y 130 is
    // inside it.
    auto star = Shape::Load("STAR", 80, 0, 5)->AttachToLayer(1);
    star->Position(200, 200);
    star->Color(255, 0, 0);
    tLAYER::DrawAll();
    EXPECT_EQ(Pixel(200, 200), 0xFF0000u);  // centre
    EXPECT_EQ(Pixel(200, 130), 0xFF0000u);  // inside the top point
    // Straight down is a notch direction for a 5-point star that starts at the top (notches at 36
    // + 72k degrees, 180 included); that notch has radius 40, so 60 below the centre is outside.
    EXPECT_EQ(Pixel(200, 260), 0u);         // the notch below the centre, outside the hull's fill
    // The offset (35, -48) points about 36 degrees clockwise from up, the first notch, and lies
    // about 59 away, beyond the notch's 40.
    EXPECT_EQ(Pixel(200 + 35, 200 - 48), 0u);  // between the top and the right point
}

TEST_F(DrawnShapes, RadialFillBlendsCentreToRimAndTakesTheEntityTint)
{
    auto radial = StageShape::LoadRadial(100, 32, static_cast<int32_t>(0xFFFF0000u), static_cast<int32_t>(0xFF0000FFu));
    radial->AttachToLayer(1);
    radial->Position(400, 300);
    tLAYER::DrawAll();
    // The rim is 100 above the centre at y 200, so y 203 is just inside, y 250 is halfway and y
    // 190 is outside.
    const uint32_t centre = Pixel(400, 300), rim = Pixel(400, 203), mid = Pixel(400, 250);
    EXPECT_GE(centre >> 16, 0xF0u);
    EXPECT_LE(centre & 255, 0x10u);
    EXPECT_GE(rim & 255, 0xF0u);
    EXPECT_LE(rim >> 16, 0x10u);
    // Halfway between a red centre and a blue rim, both channels come out near 0x80.
    EXPECT_NEAR(static_cast<int>(mid >> 16), 0x80, 0x10);
    EXPECT_NEAR(static_cast<int>(mid & 255), 0x80, 0x10);
    EXPECT_EQ(Pixel(400, 190), 0u);

    // The entity colour tints the vertex colours: no red left.
    platform::Cls();
    // Cyan (0, 255, 255) zeroes red in every vertex colour while blue passes.
    radial->Color(0, 255, 255);
    tLAYER::DrawAll();
    EXPECT_EQ(Pixel(400, 300) >> 16, 0u);
    EXPECT_GE(Pixel(400, 203) & 255, 0xF0u);
}

}  // namespace

namespace {

TEST_F(DrawnShapes, ShapesTurnByTheirImageRotationNotTheirDirection)
{
    // A 200 x 40 bar of each kind, turned upright by its image rotation; a second pair turned
    // only in direction stays lying.
    const uint32_t green = 0xFF00FF00u;
    // A RECTANGLE coloured green through the entity colour, and a StageShape gradient that is
    // green in both of its colours.
    auto plain = Shape::Load("RECTANGLE", 200, 40, 0)->AttachToLayer(1);
    plain->Color(0, 255, 0);
    auto stage = StageShape::LoadGradient(200, 40, static_cast<int32_t>(green), static_cast<int32_t>(green))->AttachToLayer(1);
    std::vector<tENTITY*> upright{plain, stage};
    auto plainLying = Shape::Load("RECTANGLE", 200, 40, 0)->AttachToLayer(1);
    plainLying->Color(0, 255, 0);
    auto stageLying = StageShape::LoadGradient(200, 40, static_cast<int32_t>(green), static_cast<int32_t>(green))->AttachToLayer(1);
    std::vector<tENTITY*> lying{plainLying, stageLying};
    for (int i = 0; i < 2; ++i) {
        upright[i]->Position(150 + 300 * i, 200);
        // Upright pair: ImageRotation 90 turns the 200 x 40 bar vertical; lying pair: Rotation 90
        // alone leaves it horizontal.
        upright[i]->ImageRotation(90);
        lying[i]->Position(150 + 300 * i, 550);
        lying[i]->Rotation(90);
    }
    tLAYER::DrawAll();
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const int32_t x = 150 + 300 * i;
        // Upright: 90 above and below the centre are on the bar, which reaches ±100, while 25 left
        // is outside its ±20 width and 90 right is off it. Lying: ±90 along x are on the bar and
        // 30 below is outside.
        EXPECT_EQ(Pixel(x, 200 - 90), 0x00FF00u);
        EXPECT_EQ(Pixel(x, 200 + 90), 0x00FF00u);
        EXPECT_EQ(Pixel(x - 25, 200), 0u);
        EXPECT_EQ(Pixel(x + 90, 200), 0u);
        EXPECT_EQ(Pixel(x + 90, 550), 0x00FF00u);
        EXPECT_EQ(Pixel(x - 90, 550), 0x00FF00u);
        EXPECT_EQ(Pixel(x, 550 + 30), 0u);
    }
}

}  // namespace
