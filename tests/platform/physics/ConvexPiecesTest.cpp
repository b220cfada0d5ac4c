// Splitting outlines into convex pieces: every piece convex with at most 8 corners, and
// together they cover the outline exactly, whatever its winding or clutter.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/physics/ConvexPieces.h"

namespace pb {
namespace {

// Checks splitOutline by comparing its pieces with the outline they came from. The first helpers
// measure area and test points, and the next ones build outlines with many corners or inward
// bends. For each usable outline the test checks every piece by itself, then compares the summed
// area, then samples a grid of points. A second test covers outlines that cannot be split cleanly
// and the message each one returns.
double area(const std::vector<Vec2>& poly) {
    double a = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        const Vec2 p = poly[i], q = poly[(i + 1) % poly.size()];
        // Twice the signed area, edge by edge: the unit square drawn counter-clockwise adds 0, 1,
        // 1 and 0, which halves to 1, while clockwise it gives -1.
        a += double(p.x) * q.y - double(q.x) * p.y;
    }
    return a / 2;
}

// Even-odd rule, for the outline as drawn.
bool insideOutline(const std::vector<Vec2>& poly, Vec2 p) {
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Vec2 a = poly[i], b = poly[j];
        // Counts the edges that cross the level of p to its right. Comparing both ends with the
        // same strict test counts a shared corner once and skips level edges, which would
        // otherwise divide by zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

bool insideConvex(const std::vector<Vec2>& piece, Vec2 p) {
    for (size_t i = 0; i < piece.size(); ++i) {
        const Vec2 a = piece[i], b = piece[(i + 1) % piece.size()];
        // A negative cross product means p lies to the right of this edge, so outside a
        // counter-clockwise piece. Points exactly on an edge count as inside.
        if ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) < 0) return false;
    }
    return true;
}

// Corners run counter-clockwise and alternate between the radii, starting with the outer one. Five
// points make ten corners, 36 degrees apart.
std::vector<Vec2> star(int points, float outer, float inner) {
    std::vector<Vec2> out;
    for (int i = 0; i < 2 * points; ++i) {
        const double t = std::numbers::pi * i / points;
        const float r = i % 2 ? inner : outer;
        out.push_back({float(r * std::cos(t)), float(r * std::sin(t))});
    }
    return out;
}

// Equal radii turn the star into a regular polygon. The count should be even, since 7 would be
// halved to 3 and give 6 corners.
std::vector<Vec2> circle(int corners, float r) { return star(corners / 2, r, r); }

// A comb of `teeth` teeth hanging from a bar: many reflex corners.
std::vector<Vec2> comb(int teeth) {
    std::vector<Vec2> out = {{0, 0}};
    for (int i = 0; i < teeth; ++i) {
        const float x = 2.0f * i;
        out.push_back({x + 1, 0});
        out.push_back({x + 1, 3});
        out.push_back({x + 2, 3});
        out.push_back({x + 2, 0});
    }
    // Moves the last corner one unit right: with six teeth (12, 0) becomes (13, 0), below the
    // right end of the bar. At least one tooth is needed, or this would overwrite the starting
    // corner.
    out.back() = {2.0f * teeth + 1, 0};
    out.push_back({2.0f * teeth + 1, 4});
    out.push_back({0, 4});
    return out;
}

std::vector<Vec2> reversed(std::vector<Vec2> v) { return {v.rbegin(), v.rend()}; }

TEST(ConvexPieces, PiecesAreConvexSmallAndCoverTheOutlineExactly) {
    struct Case {
        const char* name;
        std::vector<Vec2> outline;
        // An upper limit, so a split into fewer pieces passes too.
        size_t maxPieces;
    };
    const std::vector<Case> cases = {
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
        {"square clockwise", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1},
        {"closed, with repeats and straight corners", {{0, 0}, {0.5f, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}, 1},
        {"U", {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}, 3},
        {"L clockwise", reversed({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}), 2},
        {"16-gon", circle(16, 1), 3},
        {"5-star", star(5, 2, 0.8f), 5},
        {"12-star in canvas units", star(12, 300, 120), 16},
        {"comb", comb(6), 13},
        {"thin notch", {{0, 0}, {10, 0}, {10, 1}, {5.001f, 1}, {5, 0.01f}, {4.999f, 1}, {0, 1}}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OutlineSplit split = splitOutline(c.outline);
        EXPECT_EQ(split.problem, "");
        // For the 16-gon, two pieces joined along one cut would have 18 corners between them, more
        // than two times 8. Three pieces have 20, which fits.
        EXPECT_LE(split.pieces.size(), c.maxPieces);
        double sum = 0;
        for (const auto& piece : split.pieces) {
            EXPECT_GE(piece.size(), 3u);
            EXPECT_LE(piece.size(), kMaxPieceCorners);
            const double a = area(piece);
            EXPECT_GT(a, 0) << "counter-clockwise";
            for (size_t i = 0; i < piece.size(); ++i) {
                const Vec2 p = piece[i], q = piece[(i + 1) % piece.size()], r = piece[(i + 2) % piece.size()];
                // The turn at each corner must be strictly to the left, so a straight corner left
                // in a piece fails as well.
                EXPECT_GT((q.x - p.x) * (r.y - q.y) - (q.y - p.y) * (r.x - q.x), 0) << "convex corner " << i;
            }
            sum += a;
        }
        // A clockwise outline has a negative area, hence the absolute value. The tolerance grows
        // with the area, so small and large outlines are held to the same relative error.
        const double want = std::abs(area(c.outline));
        EXPECT_NEAR(sum, want, want * 1e-5) << "no overlaps, no gaps";

        // Off-grid samples: inside the outline exactly when inside one piece.
        float lo[2] = {1e9f, 1e9f}, hi[2] = {-1e9f, -1e9f};
        for (Vec2 v : c.outline) {
            lo[0] = std::min(lo[0], v.x), hi[0] = std::max(hi[0], v.x);
            lo[1] = std::min(lo[1], v.y), hi[1] = std::max(hi[1], v.y);
        }
        int wrong = 0;
        for (int i = 0; i < 41; ++i)
            for (int j = 0; j < 41; ++j) {
                // The uneven offsets keep samples away from edges and cuts. A point on a cut would
                // count as inside both neighbours, because insideConvex includes the edge.
                const Vec2 p{lo[0] + (hi[0] - lo[0]) * (i + 0.37f) / 41, lo[1] + (hi[1] - lo[1]) * (j + 0.61f) / 41};
                int in = 0;
                for (const auto& piece : split.pieces) in += insideConvex(piece, p);
                // The count has to be exactly 0 or 1, so an overlap is caught as well as a gap,
                // even where the two would cancel out in the summed area.
                if (in != int(insideOutline(c.outline, p))) ++wrong;
            }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(ConvexPieces, OutlinesThatCannotBeUsedSayWhy) {
    struct Case {
        std::vector<Vec2> outline;
        std::string problem;
        // Kept apart from the message because an outline can have a problem and still give pieces,
        // as the self-crossing one does.
        bool somePieces;
    };
    // Having enough points is not sufficient: (0, 0), (1, 0), (2, 0), (1, 0) has four but encloses
    // nothing, and another case repeats the same two points.
    const std::vector<Case> cases = {
        {{}, "it needs at least 3 corners that are not all in a line", false},
        {{{0, 0}, {1, 1}}, "it needs at least 3 corners that are not all in a line", false},
        {{{0, 0}, {1, 0}, {2, 0}, {1, 0}}, "it needs at least 3 corners that are not all in a line", false},
        {{{0, 0}, {1, 1}, {0, 0}, {1, 1}}, "it needs at least 3 corners that are not all in a line", false},
        {{{0, 0}, {NAN, 1}, {1, 0}}, "one of its points is not a finite number", false},
        {{{0, 0}, {2, 2}, {2, 0}, {0, 2}}, "its outline crosses itself (used as well as it goes)", true},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        const OutlineSplit split = splitOutline(cases[i].outline);
        EXPECT_EQ(split.problem, cases[i].problem);
        EXPECT_EQ(!split.pieces.empty(), cases[i].somePieces);
        for (const auto& piece : split.pieces) EXPECT_LE(piece.size(), kMaxPieceCorners);
    }
}

}  // namespace
}  // namespace pb
