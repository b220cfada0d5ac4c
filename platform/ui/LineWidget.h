// LineWidget: a polyline through points given in the local space of its object's parent
// (the space its siblings' local positions are in), `width` of those units thick.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace pb {

class LineWidget : public Component {
public:
    std::vector<Vec2> points;
    float width = 8;
    Color color;

    int pointCount() const { return static_cast<int>(points.size()); }
    // Sets point i; a list too short grows up to it, the new points all at p.
    void setPoint(int i, Vec2 p);
    void setPointCount(int n);
    // Point i in world space, for drawing.
    Vec3 worldPoint(int i) const;
};

}  // namespace pb
