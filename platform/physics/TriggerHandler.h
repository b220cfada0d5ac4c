// Trigger notifications: a component that implements this beside Component hears when
// another object's collider starts or stops overlapping a trigger collider of its object
// (or when its own collider overlaps someone's trigger). Physics2D delivers them.
#pragma once

namespace pb {

class Collider2D;

class TriggerHandler {
public:
    virtual ~TriggerHandler() = default;
    // `other` is the collider of the other object; its tag is other.object().tag().
    virtual void onTriggerEnter(Collider2D& /*other*/) {}
    virtual void onTriggerExit(Collider2D& /*other*/) {}
};

}  // namespace pb
