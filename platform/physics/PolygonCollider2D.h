// PolygonCollider2D: any simple outline in the object's local space (moved by `offset`).
// Concave outlines are split into convex pieces; an outline that is too small or crosses
// itself is reported in the log when it is first used.
#pragma once

#include "platform/physics/Collider2D.h"

namespace pb {

class PolygonCollider2D : public Collider2D {
public:
    std::vector<Vec2> points;

protected:
    bool rebuild(std::vector<ConvexPiece>& out) override;

private:
    bool built_ = false;
    std::vector<Vec2> builtPoints_;
    Vec2 builtOffset_;
};

}  // namespace pb
