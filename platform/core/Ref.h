// Handles to objects and components that know when their object died.
//
// Everything held across frames (fields set by the scene author, sequences, tweens, events)
// holds a Ref. A destroyed object counts as absent at once: the Ref reads as empty, so a
// handler checks it once instead of crashing on a dangling pointer.
#pragma once

#include <memory>
#include <type_traits>

#include "platform/core/Assert.h"

namespace pb {

class Object;
class Component;

// Shared by an object and every handle to it; emptied when the object is destroyed.
struct ObjectLife {
    Object* object = nullptr;
};

// The life of an object, or of the object a component belongs to (defined in Object.cpp, so
// that handles need no more than this header).
std::shared_ptr<ObjectLife> lifeOf(const Object* o);
std::shared_ptr<ObjectLife> lifeOf(const Component* c);

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target) {
        if (!target) return;
        if constexpr (std::is_base_of_v<Object, T> || std::is_same_v<Object, T>)
            life_ = lifeOf(static_cast<const Object*>(target));
        else
            life_ = lifeOf(static_cast<const Component*>(target));
    }

    T* get() const { return life_ && life_->object ? target_ : nullptr; }
    T* operator->() const { return &**this; }
    T& operator*() const {
        T* t = get();
        PB_ASSERT(t,
                  "empty Ref dereferenced (never set, or its object was destroyed): check it with `if (ref)` or "
                  "use get(), which gives nullptr; a destroyed object counts as absent");
        return *t;
    }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }

    // The object the target belongs to, or nullptr when it is gone.
    Object* owner() const { return life_ ? life_->object : nullptr; }
    // True when the handle was set to something that has since been destroyed.
    bool expired() const { return life_ && !life_->object; }

private:
    std::shared_ptr<ObjectLife> life_;
    T* target_ = nullptr;
};

}  // namespace pb

