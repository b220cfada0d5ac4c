/*
 * Splits an outline into convex pieces: splitOutline() cleans it, makes it counter-clockwise,
 * clips it into triangles and merges those back across shared diagonals. The steps of Splitter
 * depend on their order: setScale() comes first, since both tolerances start at zero, and
 * clipEars() needs a cleaned, counter-clockwise outline because it takes a positive cross product
 * as a convex corner. Triangles and pieces are indices into pts_, so the points must stay put once
 * clipping has begun.
 */
#include "platform/physics/ConvexPieces.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numeric>
#include <utility>

namespace pb {

namespace {

// Doubles throughout: authored outlines can have long thin notches.
struct P {
    double x, y;
};

// Twice the signed area of o, a, b, positive for a left turn: (0,0), (1,0), (0,1) gives 1.
double cross(P o, P a, P b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }
double dist2(P a, P b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y); }

class Splitter {
public:
    explicit Splitter(std::vector<P> pts) : pts_(std::move(pts)) {}

    // Scale-relative tolerances, so that an outline in canvas units and one in world units
    // are treated alike.
    void setScale(double extent) {
        // eps_ is held against cross products and eps2_ against squared distances, which both grow
        // with the square of the size. An extent of 100 gives 1e-6 and 1e-10, so points up to 1e-5
        // apart count as one.
        eps_ = 1e-10 * extent * extent;
        eps2_ = 1e-14 * extent * extent;
    }

    // Each point is compared with the last one kept; the end is then trimmed against the start,
    // for outlines that repeat their first point to close.
    void dropDuplicates() {
        std::vector<P> out;
        for (P p : pts_)
            if (out.empty() || dist2(out.back(), p) > eps2_) out.push_back(p);
        while (out.size() > 1 && dist2(out.front(), out.back()) <= eps2_) out.pop_back();
        pts_ = std::move(out);
    }

    // Straight-through corners and zero-width spikes add nothing but trouble for the ears.
    void dropCollinear() {
        // Removing a corner changes the angles at its neighbours, so passes repeat until one
        // removes nothing. Taking the tip off a spike leaves two equal points, whose cross product
        // is zero, so one of them goes as well.
        for (bool again = true; again && pts_.size() >= 3;) {
            again = false;
            for (size_t i = 0; i < pts_.size() && pts_.size() >= 3;) {
                const size_t n = pts_.size();
                if (std::abs(cross(pts_[(i + n - 1) % n], pts_[i], pts_[(i + 1) % n])) <= eps_) {
                    pts_.erase(pts_.begin() + static_cast<std::ptrdiff_t>(i));
                    again = true;
                } else {
                    ++i;
                }
            }
        }
    }

    size_t size() const { return pts_.size(); }

    // Shoelace sum: positive for counter-clockwise, negative for clockwise.
    double signedArea() const {
        double a = 0;
        for (size_t i = 0, n = pts_.size(); i < n; ++i) {
            const P p = pts_[i], q = pts_[(i + 1) % n];
            a += p.x * q.y - q.x * p.y;
        }
        return a * 0.5;
    }
    void reverse() { std::reverse(pts_.begin(), pts_.end()); }

    bool crossesItself() const {
        const size_t n = pts_.size();
        for (size_t i = 0; i < n; ++i)
            for (size_t j = i + 2; j < n; ++j) {
                if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
                const P a = pts_[i], b = pts_[(i + 1) % n], c = pts_[j], d = pts_[(j + 1) % n];
                const double o1 = cross(a, b, c), o2 = cross(a, b, d);
                const double o3 = cross(c, d, a), o4 = cross(c, d, b);
                // The ends of each edge must lie clearly on opposite sides of the other, so an
                // outline that merely touches itself is not reported.
                if (((o1 > eps_ && o2 < -eps_) || (o1 < -eps_ && o2 > eps_)) &&
                    ((o3 > eps_ && o4 < -eps_) || (o3 < -eps_ && o4 > eps_)))
                    return true;
            }
        return false;
    }

    // Counter-clockwise outline to triangles (indices into the outline).
    void clipEars() {
        // The corners not yet clipped, in outline order. A square 0, 1, 2, 3 loses corner 0 first,
        // giving triangle 3, 0, 1, and the remaining ring gives 1, 2, 3.
        std::vector<int> ring(pts_.size());
        std::iota(ring.begin(), ring.end(), 0);
        while (ring.size() > 3) {
            const size_t m = ring.size();
            auto corner = [&](size_t k) { return cornerCross(ring, k); };
            size_t pick = m;
            for (size_t k = 0; k < m && pick == m; ++k)
                if (isEar(ring, k)) pick = k;
            // With no ear left, a flat corner is taken out; it covers no area and so adds no
            // triangle.
            for (size_t k = 0; k < m && pick == m; ++k)
                if (std::abs(corner(k)) <= eps_) pick = k;
            if (pick == m) {
                // Only a crossing outline gets here: clip its most convex corner and go on.
                pick = 0;
                for (size_t k = 1; k < m; ++k)
                    if (corner(k) > corner(pick)) pick = k;
            }
            if (corner(pick) > eps_) tris_.push_back({ring[(pick + m - 1) % m], ring[pick], ring[(pick + 1) % m]});
            // One corner goes on every turn, whichever way it was picked, so the loop ends.
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(pick));
        }
        if (ring.size() == 3 && cornerCross(ring, 1) > eps_) tris_.push_back({ring[0], ring[1], ring[2]});
    }

    // Removes diagonals between triangles while the merged piece stays convex and small:
    // one pass is enough, since a merge never makes another diagonal removable.
    std::vector<std::vector<Vec2>> mergePieces() const {
        std::vector<std::vector<int>> pieces;
        for (const auto& t : tris_) pieces.push_back({t[0], t[1], t[2]});
        // Union-find over pieces: find() follows a triangle to the piece that has absorbed it.
        std::vector<size_t> owner(pieces.size());
        std::iota(owner.begin(), owner.end(), size_t{0});
        auto find = [&](size_t i) {
            while (owner[i] != i) i = owner[i] = owner[owner[i]];
            return i;
        };

        struct Diagonal {
            size_t first, second;
            int a, b;
        };
        std::map<std::pair<int, int>, size_t> seen;
        std::vector<Diagonal> diagonals;
        for (size_t t = 0; t < tris_.size(); ++t)
            for (int e = 0; e < 3; ++e) {
                const int a = tris_[t][e], b = tris_[t][(e + 1) % 3];
                // Neighbouring triangles run along their shared edge in opposite directions;
                // ordering the two indices gives both the same key. The second sighting makes it a
                // diagonal, while outline edges are seen once.
                const auto key = std::minmax(a, b);
                auto [it, fresh] = seen.emplace(key, t);
                if (!fresh) diagonals.push_back({it->second, t, a, b});
            }

        for (const Diagonal& d : diagonals) {
            const size_t a = find(d.first), b = find(d.second);
            // Both sides may already be in one piece through other merges.
            if (a == b) continue;
            std::vector<int> merged = joinAt(pieces[a], pieces[b], d.a, d.b);
            if (merged.empty() || !convex(merged) || corners(merged) > kMaxPieceCorners) continue;
            pieces[a] = std::move(merged);
            // The emptied slot stays, so that the indices in owner and diagonals remain valid.
            pieces[b].clear();
            owner[b] = a;
        }

        std::vector<std::vector<Vec2>> out;
        for (const auto& piece : pieces) {
            if (piece.empty()) continue;
            std::vector<Vec2> poly;
            const size_t n = piece.size();
            for (size_t i = 0; i < n; ++i) {
                const P p = pts_[piece[i]];
                // Corners that became straight through merging are left out, and only here do
                // coordinates drop to float.
                if (cross(pts_[piece[(i + n - 1) % n]], p, pts_[piece[(i + 1) % n]]) > eps_)
                    poly.push_back({static_cast<float>(p.x), static_cast<float>(p.y)});
            }
            if (poly.size() >= 3) out.push_back(std::move(poly));
        }
        return out;
    }

private:
    double cornerCross(const std::vector<int>& ring, size_t k) const {
        const size_t m = ring.size();
        return cross(pts_[ring[(k + m - 1) % m]], pts_[ring[k]], pts_[ring[(k + 1) % m]]);
    }

    // An ear is a convex corner whose triangle holds no other remaining corner; one lying on its
    // border counts as inside.
    bool isEar(const std::vector<int>& ring, size_t k) const {
        const size_t m = ring.size();
        const size_t ia = (k + m - 1) % m, ic = (k + 1) % m;
        const P a = pts_[ring[ia]], b = pts_[ring[k]], c = pts_[ring[ic]];
        if (cross(a, b, c) <= eps_) return false;
        for (size_t j = 0; j < m; ++j) {
            if (j == ia || j == k || j == ic) continue;
            const P q = pts_[ring[j]];
            // A vertex where the outline touches itself is a corner of the ear, not inside it.
            if (dist2(q, a) <= eps2_ || dist2(q, b) <= eps2_ || dist2(q, c) <= eps2_) continue;
            if (cross(a, b, q) >= -eps_ && cross(b, c, q) >= -eps_ && cross(c, a, q) >= -eps_) return false;
        }
        return true;
    }

    // The outline of two pieces glued along their shared edge a-b, or nothing if they do not
    // share it.
    static std::vector<int> joinAt(const std::vector<int>& p, const std::vector<int>& q, int a, int b) {
        // Joining 3, 0, 1 and 1, 2, 3 at edge 1-3 gives 3, 0, 1, 2: all of p starting after the
        // shared edge, then the corners of q that are not on it.
        const size_t np = p.size(), nq = q.size();
        for (size_t i = 0; i < np; ++i) {
            const int x = p[i], y = p[(i + 1) % np];
            if (!((x == a && y == b) || (x == b && y == a))) continue;
            for (size_t j = 0; j < nq; ++j) {
                if (q[j] != y || q[(j + 1) % nq] != x) continue;
                std::vector<int> out;
                for (size_t k = 1; k <= np; ++k) out.push_back(p[(i + k) % np]);      // y .. x
                for (size_t k = 2; k < nq; ++k) out.push_back(q[(j + k) % nq]);       // past x, before y
                return out;
            }
        }
        return {};
    }

    // Flat corners pass, since merging may leave some on a straight side.
    bool convex(const std::vector<int>& poly) const {
        const size_t n = poly.size();
        for (size_t i = 0; i < n; ++i)
            if (cross(pts_[poly[(i + n - 1) % n]], pts_[poly[i]], pts_[poly[(i + 1) % n]]) < -eps_) return false;
        return true;
    }

    // Counts real bends only, because mergePieces() leaves the flat corners out of its result.
    size_t corners(const std::vector<int>& poly) const {
        const size_t n = poly.size();
        size_t count = 0;
        for (size_t i = 0; i < n; ++i)
            if (cross(pts_[poly[(i + n - 1) % n]], pts_[poly[i]], pts_[poly[(i + 1) % n]]) > eps_) ++count;
        return count;
    }

    std::vector<P> pts_;
    std::vector<std::array<int, 3>> tris_;
    double eps_ = 0, eps2_ = 0;
};

}  // namespace

OutlineSplit splitOutline(const std::vector<Vec2>& outline) {
    OutlineSplit result;
    std::vector<P> pts;
    for (Vec2 v : outline) {
        // Checked before anything else, as comparisons with NaN are false and would slip through
        // the tolerance tests.
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) {
            result.problem = "one of its points is not a finite number";
            return result;
        }
        pts.push_back({v.x, v.y});
    }
    // The largest distance from the first point along either axis. It is taken before the points
    // are moved into the Splitter; an empty outline leaves it at 0 and is refused below for having
    // too few corners.
    double extent = 0;
    for (P a : pts)
        extent = std::max({extent, std::abs(a.x - pts[0].x), std::abs(a.y - pts[0].y)});
    Splitter s(std::move(pts));
    s.setScale(extent);
    s.dropDuplicates();
    s.dropCollinear();
    if (s.size() < 3) {
        result.problem = "it needs at least 3 corners that are not all in a line";
        return result;
    }
    if (s.signedArea() < 0) s.reverse();
    // Only a note here: the pieces are still made, so a caller can get both a problem and a shape.
    if (s.crossesItself()) result.problem = "its outline crosses itself (used as well as it goes)";
    s.clipEars();
    result.pieces = s.mergePieces();
    return result;
}

}  // namespace pb
