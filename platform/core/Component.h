// Component: a behaviour attached to an object, created from the registry by class name.
//
// Hooks, in the order the world calls them (see World.h for when):
//   onCreated    once, when the object is instantiated (or first activated, if it starts inactive)
//   onEnabled    each time the component becomes active and enabled
//   onFirstRun   once, at the start of the frame after creation, once active and enabled
//   onFrame      every frame while active and enabled
//   onDisabled   each time it stops being active and enabled
//   onDestroyed  once, when its object is destroyed
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Assert.h"

namespace pb {

class Object;
class World;
struct ClassInfo;
struct ObjectLife;

class Component {
public:
    virtual ~Component() = default;
    Component& operator=(const Component&) = delete;

    // The object this component is attached to; set before any hook runs.
    Object& object() const {
        PB_ASSERT(object_,
                  "Component::object() called on a component that is not attached to an object: call it from a "
                  "hook (onCreated and later), not from a constructor");
        return *object_;
    }
    // The world the object lives in; templates (not in a world) never run hooks.
    World& world() const;
    const ClassInfo& classInfo() const { return *info_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled, created, and the object is active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Starts the sequence registered under this name for the component's class; false when
    // the class has none. (Sequences themselves live in platform/time/Sequence.h.)
    bool startSequence(std::string_view name);

    virtual void onCreated() {}
    virtual void onEnabled() {}
    virtual void onFirstRun() {}
    virtual void onFrame() {}
    virtual void onDisabled() {}
    virtual void onDestroyed() {}

protected:
    Component() = default;
    // A copy (template spawn) keeps the authored state but none of the lifecycle state.
    Component(const Component& o) : enabled_(o.enabled_) {}

private:
    friend class Object;
    friend class World;
    friend std::shared_ptr<ObjectLife> lifeOf(const Component* c);
    Object* object_ = nullptr;
    const ClassInfo* info_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enabledCalled_ = false;  // onEnabled ran without a matching onDisabled
};

}  // namespace pb
