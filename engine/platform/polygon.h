// Filling polygons that need not be convex: the triangles that cover a simple polygon.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace platform {

// Writes vertex indices, three per triangle, that fill the polygon given as x, y pairs. A fan
// around the first point when that covers the polygon exactly (shapes built around their centre
// keep their gradients), ear clipping otherwise. Reuses the vector's storage.
void TriangulatePolygon(std::span<const float> xy, std::vector<int32_t>& triangles);

}  // namespace platform
