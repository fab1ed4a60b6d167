// Fan test and ear clipping over x, y pair arrays.
#include "engine/platform/polygon.h"

namespace platform {
namespace {

// Points are held as doubles, so the cross products below are worked out in double precision from
// the float inputs.
struct Pt {
    double x, y;
};

// Twice the signed area of triangle o, a, b. It is positive when a to b turns counter-clockwise
// about o with y up: o (0,0), a (1,0), b (0,1) gives 1*1 - 0*0 = 1.
double Cross(Pt o, Pt a, Pt b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Point i is the pair at 2i and 2i+1, so i must stay below xy.size() / 2.
Pt At(std::span<const float> xy, int32_t i) { return {xy[2 * i], xy[2 * i + 1]}; }

// True when every fan triangle around point 0 turns the same way (or is flat).
bool FanCovers(std::span<const float> xy, int32_t n)
{
    // A flat fan triangle (cross 0) sets neither flag. For the square (0,0) (1,0) (1,1) (0,1),
    // both crosses are 1, so only pos is set and the fan is taken.
    bool pos = false, neg = false;
    Pt o = At(xy, 0);
    for (int32_t i = 1; i + 1 < n; ++i) {
        double c = Cross(o, At(xy, i), At(xy, i + 1));
        pos = pos || c > 0;
        neg = neg || c < 0;
    }
    return !(pos && neg);
}

// Fans from ring[0] over the remaining ring. A ring of fewer than three entries adds nothing.
void AddFan(const std::vector<int32_t>& ring, std::vector<int32_t>& out)
{
    for (size_t i = 1; i + 1 < ring.size(); ++i) out.insert(out.end(), {ring[0], ring[i], ring[i + 1]});
}

// Multiplying by sign makes the test work for either winding. A point on an edge counts as inside,
// so a vertex lying on a candidate ear's edge blocks that ear.
bool InTriangle(Pt p, Pt a, Pt b, Pt c, double sign)
{
    return Cross(a, b, p) * sign >= 0 && Cross(b, c, p) * sign >= 0 && Cross(c, a, p) * sign >= 0;
}

void EarClip(std::span<const float> xy, int32_t n, std::vector<int32_t>& out)
{
    // The ring keeps its capacity across calls on the same thread, and it is cleared at the start
    // of each call.
    static thread_local std::vector<int32_t> ring;
    ring.clear();
    // A shoelace sum gives twice the signed area. Its sign tells the winding, so convex corners
    // test positive however the polygon is wound.
    double area = 0;
    for (int32_t i = 0; i < n; ++i) {
        ring.push_back(i);
        Pt a = At(xy, i), b = At(xy, (i + 1) % n);
        area += a.x * b.y - b.x * a.y;
    }
    const double sign = area >= 0 ? 1.0 : -1.0;
    // misses counts corners tried in a row without a cut. Once it reaches the ring's size, every
    // remaining corner has failed since the last cut and the loop stops.
    size_t i = 0, misses = 0;
    while (ring.size() > 3 && misses < ring.size()) {
        size_t m = ring.size();
        int32_t ia = ring[(i + m - 1) % m], ib = ring[i % m], ic = ring[(i + 1) % m];
        Pt a = At(xy, ia), b = At(xy, ib), c = At(xy, ic);
        // Only a strictly convex corner can be an ear, so collinear corners are not cut. No other
        // remaining vertex may lie in or on the triangle.
        bool ear = Cross(a, b, c) * sign > 0;
        for (size_t k = 0; ear && k < m; ++k) {
            int32_t v = ring[k];
            if (v != ia && v != ib && v != ic && InTriangle(At(xy, v), a, b, c, sign)) ear = false;
        }
        if (ear) {
            out.insert(out.end(), {ia, ib, ic});
            // Erasing the middle corner leaves i on the former next corner, so that corner is
            // tested next. misses restarts because a cut can turn its neighbours into ears.
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i % m));
            misses = 0;
        } else {
            ++i;
            ++misses;
        }
        // Wraps i back into range, which matters after the ring's last entry was erased.
        i %= ring.size();
    }
    // What is left is a triangle, or a self-crossing rest no ear can be cut from: fan it.
    AddFan(ring, out);
}

}  // namespace

// Indices count pairs; a trailing odd float is ignored. Fewer than three points leave the vector
// empty.
void TriangulatePolygon(std::span<const float> xy, std::vector<int32_t>& triangles)
{
    triangles.clear();
    const int32_t n = static_cast<int32_t>(xy.size() / 2);
    if (n < 3) return;
    if (FanCovers(xy, n)) {
        for (int32_t i = 1; i + 1 < n; ++i) triangles.insert(triangles.end(), {0, i, i + 1});
        return;
    }
    EarClip(xy, n, triangles);
}

}  // namespace platform
