// ColliderBody: what Physics2D keeps for one registered collider. Its convex pieces, in Box2D
// form, oriented and scaled as in the world; a translation places them. Dragging an object
// only moves that translation; the pieces are rebuilt when the shape, rotation or scale
// changes. Internal to the physics module (it includes Box2D).
#pragma once

#include <box2d/b2_collision.h>
#include <box2d/b2_math.h>
#include <box2d/b2_polygon_shape.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/Collider2D.h"

namespace pb {

class Object;

// Box2D gets canvas units: its welding and area tolerances are made for shapes about a metre
// wide, and in world units a small widget is far below that.
inline constexpr float kBox2DUnitsPerWorldUnit = 120.0f;

class ColliderBody {
public:
    explicit ColliderBody(Collider2D& collider) : collider_(&collider) {}

    Collider2D& collider() const { return *collider_; }
    Object& object() const;
    bool isTrigger() const { return trigger_; }

    // Brings the pieces up to date with the collider and its world matrix; true when anything
    // that decides overlaps changed (shape, placement, trigger flag).
    bool sync();

    bool empty() const { return shapes_.empty(); }
    const b2AABB& bounds() const { return bounds_; }
    bool overlaps(const ColliderBody& other) const;
    bool contains(Vec2 worldPoint) const;

    int proxy = -1;           // node in the broadphase, -1 while empty
    bool needsPairs = true;   // changed since its contacts were last worked out
    uint32_t pairedStep = 0;  // the step that last worked out its contacts
    std::vector<ColliderBody*> touching;

private:
    void rebuild(const std::vector<ConvexPiece>& pieces, const std::array<float, 4>& linear);

    Collider2D* collider_;
    std::vector<b2PolygonShape> shapes_;
    b2Transform xf_;
    b2AABB pieceBounds_{};  // of the pieces before the translation
    b2AABB bounds_{};
    bool built_ = false;
    uint32_t revision_ = 0;
    std::array<float, 4> linear_{};
    Vec2 translation_;
    bool trigger_ = false;
};

}  // namespace pb
