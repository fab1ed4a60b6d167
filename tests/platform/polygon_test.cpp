// Triangulation of polygons that need not be convex, and pixmap scaling.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/platform/pixmap.h"
#include "engine/platform/polygon.h"

namespace {

// Sums each index triple's absolute area, half the cross product of two edges, so overlapping
// triangles would add up to too much.
double Area(const std::vector<float>& xy, const std::vector<int32_t>& idx)
{
    double sum = 0;
    for (size_t t = 0; t < idx.size(); t += 3) {
        double ax = xy[2 * idx[t]], ay = xy[2 * idx[t] + 1];
        double bx = xy[2 * idx[t + 1]], by = xy[2 * idx[t + 1] + 1];
        double cx = xy[2 * idx[t + 2]], cy = xy[2 * idx[t + 2] + 1];
        sum += std::abs((bx - ax) * (cy - ay) - (by - ay) * (cx - ax)) / 2;
    }
    return sum;
}

// Shoelace formula over the closed outline, with the last vertex wrapping to the first; the
// absolute value ignores winding.
double ShoelaceArea(const std::vector<float>& xy)
{
    double sum = 0;
    const size_t n = xy.size() / 2;
    for (size_t i = 0; i < n; ++i) sum += xy[2 * i] * xy[2 * ((i + 1) % n) + 1] - xy[2 * ((i + 1) % n)] * xy[2 * i + 1];
    return std::abs(sum) / 2;
}

// Points at 36-degree steps alternate radius 10 and 4. centreFirst prepends the origin and adds an
// eleventh point that repeats the first tip at 360 degrees.
std::vector<float> Star(bool centreFirst)
{
    std::vector<float> xy;
    if (centreFirst) xy = {0, 0};
    for (int i = 0; i <= (centreFirst ? 10 : 9); ++i) {
        double a = i * 36.0 * std::numbers::pi / 180.0, r = i % 2 == 0 ? 10.0 : 4.0;
        xy.push_back(static_cast<float>(r * std::cos(a)));
        xy.push_back(static_cast<float>(r * std::sin(a)));
    }
    return xy;
}

TEST(Polygon, TrianglesCoverExactlyThePolygon)
{
    std::vector<int32_t> idx;
    // A ten-point star, a square notched by the reflex vertex (5,2), and a right triangle of area
    // 6.
    for (const std::vector<float>& xy : {Star(false), std::vector<float>{0, 0, 10, 0, 10, 10, 5, 2, 0, 10}, std::vector<float>{0, 0, 4, 0, 4, 3}}) {
        platform::TriangulatePolygon(xy, idx);
        // n vertices give n-2 triangles whose areas sum to the outline's.
        EXPECT_EQ(idx.size(), (xy.size() / 2 - 2) * 3);
        EXPECT_NEAR(Area(xy, idx), ShoelaceArea(xy), 1e-3);
    }
}

TEST(Polygon, ShapesBuiltAroundTheirCentreFanFromIt)
{
    // A fan keeps per-vertex gradients running from the centre outwards.
    std::vector<float> xy = Star(true);
    std::vector<int32_t> idx;
    platform::TriangulatePolygon(xy, idx);
    for (size_t t = 0; t < idx.size(); t += 3) EXPECT_EQ(idx[t], 0);
    EXPECT_NEAR(Area(xy, idx), ShoelaceArea(xy), 1e-3);
    // Two points enclose nothing, so the output comes back empty.
    platform::TriangulatePolygon(std::vector<float>{0, 0, 1, 1}, idx);
    EXPECT_TRUE(idx.empty());
}

TEST(PixmapResize, ScalesBilinearlyAndCopiesAtTheSameSize)
{
    auto p = TPixmap::Create(2, 1, PixelFormat::RGBA8888);
    p->WritePixel(0, 0, 0xFF000000);
    p->WritePixel(1, 0, 0xFFFF00C8);
    auto wide = p->Resize(4, 2);
    EXPECT_EQ(wide->format, PixelFormat::RGBA8888);
    EXPECT_EQ(wide->ReadPixel(0, 0), 0xFF000000u);  // outer samples clamp to the edge pixels
    // A quarter of the way from black to 0xFF00C8: red 255/4 rounds to 0x40, and blue 200/4 is
    // 0x32.
    EXPECT_EQ(wide->ReadPixel(1, 1), 0xFF400032u);  // a quarter of the way across
    EXPECT_EQ(wide->ReadPixel(3, 0), 0xFFFF00C8u);
    auto same = p->Resize(2, 1);
    // Even at the same size, a new pixmap comes back.
    EXPECT_NE(same.get(), p.get());
    EXPECT_EQ(same->ReadPixel(1, 0), 0xFFFF00C8u);
    auto grey = TPixmap::Create(1, 1, PixelFormat::I8);
    grey->WritePixel(0, 0, 0xFF808080);
    EXPECT_EQ(grey->Resize(3, 3)->ReadPixel(2, 2), 0xFF808080u);  // keeps its format
}

}  // namespace
