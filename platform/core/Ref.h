// Handles to objects and components that know when their object died.
//
// Everything held across frames (fields set by the scene author, sequences, tweens, events)
// holds a Ref. A destroyed object counts as absent at once: the Ref reads as empty, so a
// handler checks it once instead of crashing on a dangling pointer.
#pragma once

#include <memory>

namespace pb {

class Object;

// Shared by an object and every handle to it; emptied when the object is destroyed.
struct ObjectLife {
    Object* object = nullptr;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target);  // defined in Object.h, which knows where a target's life is

    T* get() const { return life_ && life_->object ? target_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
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
