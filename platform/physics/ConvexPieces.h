// Splitting a simple outline (either winding, convex or not) into convex pieces of at most
// 8 corners, the largest polygon Box2D holds: ear clipping, then neighbouring triangles are
// merged back while the result stays convex and small enough.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace pb {

inline constexpr size_t kMaxPieceCorners = 8;

struct OutlineSplit {
    std::vector<std::vector<Vec2>> pieces;  // counter-clockwise, without collinear corners
    std::string problem;                   // what is wrong with the outline, empty if nothing
};

OutlineSplit splitOutline(const std::vector<Vec2>& outline);

}  // namespace pb
