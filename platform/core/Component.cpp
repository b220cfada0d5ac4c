/*
 * Answers a component's questions about its state and passes its requests on to the World or to
 * its class's registered starter, once the object link and lifecycle flags allow it.
 */
#include "platform/core/Component.h"

#include "platform/core/World.h"

namespace pb {

World& Component::world() const {
    PB_ASSERT(object_ && object_->world(),
              "Component::world() called on a component that is not attached to an object in a world: call it "
              "from a hook (onCreated and later), not from a constructor; a template's components have no world");
    return *object_->world();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && created_ && object_ && object_->world() && !object_->destroyed() &&
           object_->activeInHierarchy();
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    World* w = object_ ? object_->world() : nullptr;
    // The flag is already stored, so disabling a component on an inactive object changes enabled_
    // alone and the World is not told.
    if (!w || !created_ || object_->destroyed() || !object_->activeInHierarchy()) return;
    if (on)
        w->enableComponent(*this);
    else
        w->disableComponent(*this);
}

bool Component::startSequence(std::string_view name) {
    const Handler* starter = info_ ? info_->sequence(name) : nullptr;
    // Being disabled does not prevent a start; a missing starter or world, or a destroyed object,
    // does.
    if (!starter || !object_ || !object_->world() || object_->destroyed()) return false;
    (*starter)(*this);
    return true;
}

}  // namespace pb
