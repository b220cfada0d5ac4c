#include "platform/physics/ColliderBody.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Object.h"
#include "platform/physics/Collider2D.h"

namespace pb {

namespace {

constexpr float kScale = kBox2DUnitsPerWorldUnit;
// Box2D welds corners closer than half a linear slop; ours are welded before it sees them.
constexpr double kWeld = b2_linearSlop;
constexpr double kMinArea = 1e-3;

// Box2D asserts on degenerate polygons, so it only gets clean convex hulls.
bool makeShape(const std::vector<b2Vec2>& in, b2PolygonShape& out) {
    std::vector<b2Vec2> pts;
    for (const b2Vec2& p : in) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
        const bool near = std::any_of(pts.begin(), pts.end(), [&](const b2Vec2& q) {
            const double dx = p.x - q.x, dy = p.y - q.y;
            return dx * dx + dy * dy < kWeld * kWeld;
        });
        if (!near) pts.push_back(p);
    }
    if (pts.size() < 3 || pts.size() > b2_maxPolygonVertices) return false;

    // Monotone chain, dropping collinear corners.
    std::sort(pts.begin(), pts.end(), [](const b2Vec2& a, const b2Vec2& b) {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    });
    auto turn = [](const b2Vec2& o, const b2Vec2& a, const b2Vec2& b) {
        return (double(a.x) - o.x) * (double(b.y) - o.y) - (double(a.y) - o.y) * (double(b.x) - o.x);
    };
    std::vector<b2Vec2> hull(2 * pts.size());
    size_t k = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && turn(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    for (size_t i = pts.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && turn(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    hull.resize(k - 1);
    if (hull.size() < 3) return false;
    double area = 0;
    for (size_t i = 0; i < hull.size(); ++i) area += turn(hull[0], hull[i], hull[(i + 1) % hull.size()]);
    if (area * 0.5 < kMinArea) return false;

    out.Set(hull.data(), static_cast<int32>(hull.size()));
    // No skin: overlaps and point tests are exact.
    out.m_radius = 0;
    return true;
}

// Whether two convex polygons overlap (touching counts), by separating axes: exact for every
// placement. Box2D's b2TestOverlap runs GJK, which gives up on symmetric placements (a box
// centred on another) and then reports no overlap, so a piece let go right on its slot would
// leave it.
bool convexOverlap(const b2PolygonShape& a, const b2Transform& xfA, const b2PolygonShape& b, const b2Transform& xfB) {
    auto separated = [](const b2PolygonShape& p, const b2Transform& xfP, const b2PolygonShape& q,
                        const b2Transform& xfQ) {
        for (int i = 0; i < p.m_count; ++i) {
            const b2Vec2 n = b2Mul(xfP.q, p.m_normals[i]);
            const float edge = b2Dot(n, b2Mul(xfP, p.m_vertices[i]));
            float nearest = b2_maxFloat;
            for (int j = 0; j < q.m_count; ++j) nearest = std::min(nearest, b2Dot(n, b2Mul(xfQ, q.m_vertices[j])));
            if (nearest > edge) return true;
        }
        return false;
    };
    return !separated(a, xfA, b, xfB) && !separated(b, xfB, a, xfA);
}

}  // namespace

Object& ColliderBody::object() const { return collider_->object(); }

bool ColliderBody::sync() {
    const std::vector<ConvexPiece>& pieces = collider_->pieces();
    const Mat4 m = collider_->object().worldMatrix();
    const std::array<float, 4> linear{m.m[0], m.m[1], m.m[4], m.m[5]};
    const Vec2 translation{m.m[12], m.m[13]};

    bool changed = false;
    if (!built_ || revision_ != collider_->shapeRevision() || linear != linear_) {
        revision_ = collider_->shapeRevision();
        linear_ = linear;
        rebuild(pieces, linear);
        changed = true;
    }
    if (changed || translation != translation_) {
        translation_ = translation;
        xf_.Set(b2Vec2(translation.x * kScale, translation.y * kScale), 0.0f);
        bounds_.lowerBound = pieceBounds_.lowerBound + xf_.p;
        bounds_.upperBound = pieceBounds_.upperBound + xf_.p;
        changed = true;
    }
    if (!built_ || trigger_ != collider_->isTrigger) {
        trigger_ = collider_->isTrigger;
        changed = true;
    }
    built_ = true;
    // A placement that is not a number (a broken tween, say) takes the collider out until
    // it is sane again.
    if (!std::isfinite(xf_.p.x) || !std::isfinite(xf_.p.y)) {
        shapes_.clear();
        built_ = false;
    }
    return changed;
}

void ColliderBody::rebuild(const std::vector<ConvexPiece>& pieces, const std::array<float, 4>& linear) {
    shapes_.clear();
    std::vector<b2Vec2> corners;
    for (const ConvexPiece& piece : pieces) {
        corners.clear();
        for (Vec2 p : piece)
            corners.emplace_back((linear[0] * p.x + linear[2] * p.y) * kScale,
                                 (linear[1] * p.x + linear[3] * p.y) * kScale);
        b2PolygonShape shape;
        if (makeShape(corners, shape)) shapes_.push_back(shape);
    }
    pieceBounds_ = {};
    for (size_t i = 0; i < shapes_.size(); ++i) {
        b2AABB box;
        shapes_[i].ComputeAABB(&box, b2Transform(b2Vec2_zero, b2Rot(0)), 0);
        if (i == 0)
            pieceBounds_ = box;
        else
            pieceBounds_.Combine(box);
    }
}

bool ColliderBody::overlaps(const ColliderBody& other) const {
    if (!b2TestOverlap(bounds_, other.bounds_)) return false;
    for (const auto& a : shapes_)
        for (const auto& b : other.shapes_)
            if (convexOverlap(a, xf_, b, other.xf_)) return true;
    return false;
}

bool ColliderBody::contains(Vec2 worldPoint) const {
    const b2Vec2 p(worldPoint.x * kScale, worldPoint.y * kScale);
    if (p.x < bounds_.lowerBound.x || p.y < bounds_.lowerBound.y || p.x > bounds_.upperBound.x ||
        p.y > bounds_.upperBound.y)
        return false;
    for (const auto& s : shapes_)
        if (s.TestPoint(xf_, p)) return true;
    return false;
}

}  // namespace pb
