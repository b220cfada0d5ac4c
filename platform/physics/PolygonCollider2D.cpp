/*
 * Splits the outline into convex pieces and shifts them by the offset, again only when either has
 * changed.
 */
#include "platform/physics/PolygonCollider2D.h"

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/log/Log.h"
#include "platform/physics/ConvexPieces.h"

namespace pb {

bool PolygonCollider2D::rebuild(std::vector<ConvexPiece>& out) {
    // `built_` lets the first call through even when nothing differs from the defaults.
    if (built_ && points == builtPoints_ && offset == builtOffset_) return false;
    built_ = true;
    // Remembered before splitting, so a bad outline is logged once per change.
    builtPoints_ = points;
    builtOffset_ = offset;

    OutlineSplit split = splitOutline(points);
    if (!split.problem.empty())
        log::error("PolygonCollider2D on '{}': {}; give it at least 3 points that go once round the outline",
                   object().name(), split.problem);
    for (auto& piece : split.pieces)
        for (Vec2& p : piece) p += offset;
    out = std::move(split.pieces);
    return true;
}

namespace {
const auto reg =
    registerComponent<PolygonCollider2D>("PolygonCollider2D").base<Collider2D>().field("points", &PolygonCollider2D::points);
}  // namespace

}  // namespace pb
