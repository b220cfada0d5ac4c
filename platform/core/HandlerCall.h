// A handler wired in content: "call handler H of component C on object O". Buttons keep a
// list of these and run them in the wired order.
#pragma once

#include <string>

#include "platform/core/FieldTraits.h"
#include "platform/core/Ref.h"

namespace pb {

class Component;
struct ClassInfo;

struct HandlerCall {
    Ref<Object> target;
    std::string component;
    std::string handler;

    // Runs the handler; false when the object is gone or lacks the component.
    bool invoke() const;
    // The component on the target that the call goes to, if any.
    Component* receiver() const;
};

template <>
struct FieldTraits<HandlerCall> {
    static constexpr bool hasRefs = true;
    static const char* kind() { return "handler call {object, component, handler}"; }
    // Checks at load time that the component class and its handler exist on the target.
    static void read(HandlerCall& v, FieldInput& in);
    static std::string show(const HandlerCall& v);
    static void remap(HandlerCall& v, const RemapTable& m) {
        if (Object* o = v.target.get()) v.target = m.map(o);
    }
};

}  // namespace pb
