// The easing curves, the orbit paths and colour interpolation, against their reference values.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "engine/graphics/color_fx.h"
#include "engine/graphics/easing.h"
#include "engine/graphics/orbit.h"
#include "support/engine_fixture.h"

namespace {

using testing_support::EngineTest;
using Tables = EngineTest;

// Reads the flat easing table, laid out step by step with the CURVES values of one step side by
// side; steps run 0 to 3600.
float E(int step, int curve) { return EASING_FX::_EASING[step * EASING_FX::CURVES + curve]; }

TEST_F(Tables, StartupBuildsBothTablesOnce)
{
    // 3601 steps, 0 to 3600 inclusive, by 17 curves, and ten orbit paths of 3601 entries each.
    ASSERT_EQ(EASING_FX::_EASING.size(), 3601u * 17u);
    ASSERT_EQ(ORBIT_FX::_OSIN.size(), 10u);
    for (int p = 0; p < 10; ++p) ASSERT_EQ(ORBIT_FX::_OCOS[p].size(), 3601u);
    const float* easing = EASING_FX::_EASING.data();
    const float* orbit = ORBIT_FX::_OSIN[3].data();
    // Building further instances must reuse the static tables, as the unchanged data pointers
    // show.
    EASING_FX again;
    ORBIT_FX againOrbit;
    EXPECT_EQ(EASING_FX::_EASING.data(), easing);
    EXPECT_EQ(ORBIT_FX::_OSIN[3].data(), orbit);
}

TEST_F(Tables, EasingReferenceValues)
{
    struct Case {
        int step, curve;
        float value;
    };
    const Case cases[] = {
        {1800, 13, -0.2380f}, {1800, 14, 1.2380f}, {1800, 15, 0.5000f}, {1800, 16, 0.8458f},
        {900, 15, 0.1825f},   {900, 3, 0.125f},    {900, 1, 0.0039f},   {3230, 10, -0.5073f},
        {370, 11, 1.5073f},   {1800, 0, 0.5f},
    };
    // The tolerance covers the four-decimal rounding of the reference values.
    for (const Case& c : cases) EXPECT_NEAR(E(c.step, c.curve), c.value, 0.00006) << c.step << " " << c.curve;
    for (int k = 0; k < 17; ++k) {
        // Every curve starts at exactly 0 and ends at exactly 1.
        EXPECT_NEAR(E(0, k), 0.0f, 1e-6) << k;
        EXPECT_NEAR(E(3600, k), 1.0f, 1e-6) << k;
    }
    // The extremes of the oscillating curves are where the reference says.
    for (int s = 0; s <= 3600; ++s) {
        EXPECT_GE(E(s, 10), E(3230, 10));
        EXPECT_LE(E(s, 11), E(370, 11));
    }
}

TEST_F(Tables, OutCurvesMirrorInCurves)
{
    for (int k : {1, 4, 7, 10, 13}) {
        // Each listed curve is followed by its mirror: the second at s equals 1 minus the first at
        // 3600 - s; the step of 7 samples the whole range.
        for (int s = 0; s <= 3600; s += 7) EXPECT_NEAR(E(s, k + 1), 1.0f - E(3600 - s, k), 2e-6) << k << " " << s;
    }
}

TEST_F(Tables, BounceLowersAtItsThresholds)
{
    // Each lower bounce starts where the curve touches 1.
    for (int s : {1433, 1434, 2458, 2459, 3105, 3106}) EXPECT_NEAR(E(s, 16), 1.0f, 0.01) << s;
    // Between the thresholds the curve drops well below 1.
    EXPECT_LT(E(2000, 16), 0.9f);
}

TEST_F(Tables, GetPosFromStartToExactTarget)
{
    EASING_FX ease;
    ease.x1 = 10;
    ease.x2 = 30.3f;
    ease.y1 = -5;
    ease.y2 = 7.7f;
    ease.ex = 13;
    ease.ey = 16;
    // SetPosVariation must run after both ends are set; GetPos then maps a step through curve ex
    // for x and ey for y.
    ease.SetPosVariation();
    float x = 0, y = 0;
    ease.GetPos(x, y, 0);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(10.0f, -5.0f));
    ease.GetPos(x, y, 3600);
    EXPECT_NEAR(x, 30.3f, 1e-5);
    EXPECT_NEAR(y, 7.7f, 1e-5);
    ease.GetPos(x, y, 3601);
    // Past the last step the result is the exact target, not an interpolated value.
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(30.3f, 7.7f));
    // Out-of-table steps and curves are kept inside the table.
    ease.ex = 99;
    ease.GetPos(x, y, -40);
    EXPECT_EQ(x, 10.0f);
}

TEST_F(Tables, OrbitPathValues)
{
    struct Case {
        int path, entry;
        float x, y;
    };
    const Case cases[] = {
        {0, 900, 0, 1},        {0, 1800, -1, 0},      {1, 0, 0.5f, 0},           {1, 1800, -1.5f, 0},
        {1, 900, 0, 0.6708f},  {3, 450, 0.1026f, 0.1026f}, {3, 1800, -0.1403f, 0}, {4, 0, 1, 0},
    };
    for (const Case& c : cases) {
        // Entry i lies i tenths of a degree round the path, as path 0's unit circle shows: 900 is
        // a quarter turn at (0, 1), 1800 a half turn at (-1, 0).
        EXPECT_NEAR(ORBIT_FX::_OCOS[c.path][c.entry], c.x, 1e-4) << c.path << " " << c.entry;
        EXPECT_NEAR(ORBIT_FX::_OSIN[c.path][c.entry], c.y, 1e-4) << c.path << " " << c.entry;
    }
}

TEST_F(Tables, OrbitRadiusRangesAndClosure)
{
    const std::pair<float, float> ranges[10] = {{1, 1},          {0.5f, 1.5f},    {0.7071f, 1}, {0.1403f, 1},
                                                {1, 1.2459f},    {0.7071f, 1},    {0.5946f, 1}, {0.7071f, 1},
                                                {1, 1.1199f},    {1, 1.0718f}};
    for (int p = 0; p < 10; ++p) {
        float lo = 1e9f, hi = 0;
        for (int i = 0; i <= 3600; ++i) {
            // The distance from the centre gives each path's radius range; only path 0 stays at
            // radius 1 throughout.
            const float r = std::hypot(ORBIT_FX::_OCOS[p][i], ORBIT_FX::_OSIN[p][i]);
            lo = std::min(lo, r);
            hi = std::max(hi, r);
        }
        EXPECT_NEAR(lo, ranges[p].first, 1e-3) << p;
        EXPECT_NEAR(hi, ranges[p].second, 1e-3) << p;
        // Closed paths: the last entry meets the first, within float rounding of the formula.
        EXPECT_NEAR(ORBIT_FX::_OCOS[p][3600], ORBIT_FX::_OCOS[p][0], 1e-4) << p;
        EXPECT_NEAR(ORBIT_FX::_OSIN[p][3600], ORBIT_FX::_OSIN[p][0], 1e-4) << p;
    }
    // Cos and Sin clamp both path and entry: path 42 reads path 9 and entry -7 entry 0; path -1
    // reads path 0 and entry 99999 entry 3600.
    EXPECT_EQ(ORBIT_FX::Cos(42, -7), ORBIT_FX::_OCOS[9][0]);
    EXPECT_EQ(ORBIT_FX::Sin(-1, 99999), ORBIT_FX::_OSIN[0][3600]);
}

TEST_F(Tables, GetRGBTruncatesAndExtrapolates)
{
    COLOR_FX colour;
    colour.rgb1 = MakeRGB(0, 0, 0);
    colour.rgb2 = MakeRGB(255, 100, 7);
    colour.SetRGBVariation();
    using C = std::array<int32_t, 3>;
    // Channels truncate toward zero: 255 × 0.5 = 127.5 gives 127, 7 × 0.5 = 3.5 gives 3, -127.5
    // gives -127; factors outside 0..1 extrapolate.
    EXPECT_EQ(colour.GetRGB(0.5f), (C{127, 50, 3}));
    EXPECT_EQ(colour.GetRGB(0), (C{0, 0, 0}));
    EXPECT_EQ(colour.GetRGB(2), (C{510, 200, 14}));
    EXPECT_EQ(colour.GetRGB(-0.5f), (C{-127, -50, -3}));
    colour.rgb1 = MakeRGB(255, 255, 255);
    colour.rgb2 = MakeRGB(0, 255, 100);
    colour.SetRGBVariation();
    // From white toward (0, 255, 100): 255 - 127.5 = 127.5 gives 127 and 255 - 77.5 = 177.5 gives
    // 177.
    EXPECT_EQ(colour.GetRGB(0.5f), (C{127, 255, 177}));
}

TEST_F(Tables, ColourCycleTargetsWrapAndSurviveBadIndices)
{
    COLOR_FX colour;
    // With no colour list there is no target.
    EXPECT_EQ(colour.CurrentTarget(), nullptr);
    colour.rbw = std::make_shared<std::vector<RGBArray>>(
        std::vector<RGBArray>{MakeRGB(1, 0, 0), MakeRGB(2, 0, 0), MakeRGB(3, 0, 0)});
    int seen[4];
    for (int& s : seen) {
        s = (*colour.CurrentTarget())[0];
        colour.NextTarget();
    }
    // NextTarget wraps from the last colour back to the first.
    EXPECT_EQ(std::vector<int>(seen, seen + 4), (std::vector<int>{1, 2, 3, 1}));
    colour.rbwindex = 57;
    // An index past the end reads the last colour, not the first that wrapping 57 by 3 would give.
    EXPECT_EQ((*colour.CurrentTarget())[0], 3);
}

}  // namespace

namespace {

TEST_F(Tables, InnerStepsOfThePowerAndOscillatingCurves)
{
    // Values away from the ends, where a wrong power, half or oscillation shows.
    struct Case {
        int curve, step;
        double value;
    };
    const Case cases[] = {
        {4, 1440, 0.00065536},           {4, 2160, 0.01679616},  {4, 2700, 0.1001129150},
        {5, 900, 0.8998870850},          {5, 1440, 0.98320384},  {5, 1800, 0.99609375},
        {6, 900, 0.015625},              {6, 1440, 0.16384},     {6, 2160, 0.83616},       {6, 2700, 0.984375},
        {9, 1440, 0.0072057594},         {9, 1764, 0.340616},    {9, 1836, 0.659384},      {9, 2160, 0.9927942406},
        {12, 900, -0.015625},            {12, 1440, -0.132549},  {12, 1764, 0.420222},
        {12, 1836, 0.579778},            {12, 2160, 1.132549},   {12, 2700, 1.015625},
    };
    // Steps at simple fractions of 3600, such as 900 for a quarter and 1440 for 0.4, keep the
    // references exact, so the tolerance is far tighter than in the rounded table.
    for (const Case& c : cases) EXPECT_NEAR(E(c.step, c.curve), c.value, 2e-6) << "curve " << c.curve << " step " << c.step;
}

}  // namespace
