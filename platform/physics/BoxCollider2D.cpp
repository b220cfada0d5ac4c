/*
 * Gives the box as one counter-clockwise rectangle, or no piece when a side is not positive.
 * Collider2D::pieces() calls rebuild() every time, so builtFor_ spares the work while the box is
 * unchanged.
 */
#include "platform/physics/BoxCollider2D.h"

#include <cmath>

#include "platform/core/Object.h"
#include "platform/core/Registry.h"

namespace pb {

bool BoxCollider2D::rebuild(std::vector<ConvexPiece>& out) {
    Rect box;
    if (size == Vec2{}) {
        if (object().isWidget()) box = object().localRect();
        box.min += offset;
    } else {
        const Vec2 extent{std::abs(size.x), std::abs(size.y)};
        // Size (4, 2) at offset (1, 0) gives min (-1, -1).
        box = {offset - extent * 0.5f, extent};
    }
    if (builtFor_ && builtFor_->min == box.min && builtFor_->size == box.size) return false;
    builtFor_ = box;
    out.clear();
    if (box.size.x > 0 && box.size.y > 0) {
        const Vec2 hi = box.max();
        out.push_back({box.min, {hi.x, box.min.y}, hi, {box.min.x, hi.y}});
    }
    return true;
}

namespace {
const auto reg = registerComponent<BoxCollider2D>("BoxCollider2D").base<Collider2D>().field("size", &BoxCollider2D::size);
}  // namespace

}  // namespace pb
