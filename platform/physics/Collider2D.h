// 2D colliders: shapes in an object's local space that follow its world matrix (position,
// rotation, scale; widgets through their canvas). Trigger colliders report what enters and
// leaves them to the components of both objects (TriggerHandler); any collider can be found
// under a point and pressed (ColliderPointerHandler). The world's Physics2D does the work; a
// collider in a world without one takes part in nothing. Switch a collider off with
// setEnabled(false): that ends its contacts.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace pb {


// A convex outline of at most 8 corners, in the object's local units.
using ConvexPiece = std::vector<Vec2>;

class Collider2D : public Component {
public:
    bool isTrigger = false;
    Vec2 offset;  // moves the shape, in local units

    // The shape as convex pieces, brought up to date with the fields first.
    const std::vector<ConvexPiece>& pieces();
    // Changes whenever pieces() changes.
    uint32_t shapeRevision() const { return revision_; }

    void onEnabled() final;
    void onDisabled() final;

protected:
    // Rebuilds `out` if the fields that make the shape changed since the last call; true when
    // it did.
    virtual bool rebuild(std::vector<ConvexPiece>& out) = 0;

private:
    std::vector<ConvexPiece> pieces_;
    uint32_t revision_ = 0;
};

}  // namespace pb
