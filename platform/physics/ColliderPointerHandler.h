// Pointer presses on colliders: a component that implements this beside Component hears
// when the pointer goes down on a collider of its object, and when that press ends
// (wherever the pointer is by then). Physics2D delivers them.
#pragma once

namespace pb {

class ColliderPointerHandler {
public:
    virtual ~ColliderPointerHandler() = default;
    virtual void onColliderPressed() {}
    virtual void onColliderReleased() {}
};

}  // namespace pb
