/*
 * Edits a polyline's point list and converts single points to world space. `points` is the only
 * state, so the setters and code that writes the list directly all act on the same data.
 */
#include "platform/ui/LineWidget.h"

#include "platform/core/Object.h"
#include "platform/log/Log.h"

namespace pb {

namespace {
const auto reg = registerComponent<LineWidget>("LineWidget")
                     .field("points", &LineWidget::points)
                     .field("width", &LineWidget::width)
                     .field("color", &LineWidget::color);
}  // namespace

void LineWidget::setPoint(int i, Vec2 p) {
    if (i < 0) {
        log::error("line {}: point index {} is negative", object().name(), i);
        return;
    }
    // With 2 points, setPoint(4, p) makes the size 5 and puts p at 2, 3 and 4.
    if (static_cast<size_t>(i) >= points.size()) points.resize(static_cast<size_t>(i) + 1, p);
    points[static_cast<size_t>(i)] = p;
}

void LineWidget::setPointCount(int n) {
    // New points repeat the last one, so a longer line has no stray segment to the origin.
    const Vec2 fill = points.empty() ? Vec2{} : points.back();
    points.resize(static_cast<size_t>(n > 0 ? n : 0), fill);
}

Vec3 LineWidget::worldPoint(int i) const {
    if (i < 0 || i >= pointCount()) return {};
    const Vec3 local{points[static_cast<size_t>(i)], 0};
    // The object's own transform plays no part; without a parent the points already are world
    // coordinates.
    const Object* parent = object().parent();
    return parent ? parent->worldMatrix().point(local) : local;
}

}  // namespace pb
