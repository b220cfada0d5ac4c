// BoxCollider2D: an axis-aligned box in the object's local space, centred on `offset`.
// A size of (0, 0) on a widget means the widget's rect (moved by `offset`), so a box put on a
// widget covers it without further setup.
#pragma once

#include <optional>

#include "platform/physics/Collider2D.h"

namespace pb {

class BoxCollider2D : public Collider2D {
public:
    Vec2 size;

protected:
    bool rebuild(std::vector<ConvexPiece>& out) override;

private:
    std::optional<Rect> builtFor_;
};

}  // namespace pb
