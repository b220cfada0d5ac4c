/*
 * Registers a collider with the world's Physics2D while it is enabled, and counts changes of its
 * shape.
 */
#include "platform/physics/Collider2D.h"

#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/physics/Physics2D.h"

namespace pb {

const std::vector<ConvexPiece>& Collider2D::pieces() {
    // The revision moves only on a real change; ColliderBody::sync() compares it to decide whether
    // to rebuild.
    if (rebuild(pieces_)) ++revision_;
    return pieces_;
}

void Collider2D::onEnabled() {
    if (auto* physics = world().service<Physics2D>()) physics->add(*this);
}

void Collider2D::onDisabled() {
    if (auto* physics = world().service<Physics2D>()) physics->remove(*this);
}

namespace {
const auto reg = registerComponent<Collider2D>("Collider2D")
                     .field("isTrigger", &Collider2D::isTrigger)
                     .field("offset", &Collider2D::offset);
}  // namespace

}  // namespace pb
