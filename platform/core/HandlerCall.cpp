/*
 * Resolves a call wired by names into a component and its registered handler, and runs it. Loading
 * checks the whole chain once and reports what is wrong; invoke resolves it again on each call,
 * because the object may have gone since, and answers false instead of throwing.
 */
#include "platform/core/HandlerCall.h"

#include <fmt/format.h>

#include "platform/core/Object.h"

namespace pb {

namespace {
Component* findReceiver(Object& o, const ClassInfo& info) {
    // When several components match, the first in the object's order gets the call.
    for (auto& c : o.components())
        if (c->classInfo().isA(info)) return c.get();
    return nullptr;
}
}  // namespace

Component* HandlerCall::receiver() const {
    Object* o = target.get();
    const ClassInfo* info = Registry::instance().find(component);
    return o && info ? findReceiver(*o, *info) : nullptr;
}

bool HandlerCall::invoke() const {
    Component* c = receiver();
    if (!c) return false;
    // The handler is looked up in the receiver's own class, which may differ from the class named
    // in content as long as isA accepts it.
    const Handler* h = c->classInfo().handler(handler);
    if (!h) return false;
    (*h)(*c);
    return true;
}

void FieldTraits<HandlerCall>::read(HandlerCall& v, FieldInput& in) {
    // Filled apart from v, so a throw part way leaves the old call untouched.
    HandlerCall out;
    in.readMembers([&](const std::string& key, FieldInput& e) {
        if (key == "object")
            out.target = e.readObject();
        else if (key == "component")
            out.component = e.readString();
        else if (key == "handler")
            out.handler = e.readString();
        else
            throw FieldError(fmt::format("unknown key \"{}\" in a handler call (use object, component, handler)", key));
    });
    // The checks wait until all members are read, because the keys may come in any order.
    const ClassInfo* info = Registry::instance().find(out.component);
    if (!info) throw FieldError(fmt::format("unknown component \"{}\" in a handler call", out.component));
    if (!info->handler(out.handler))
        throw FieldError(fmt::format("component \"{}\" has no handler \"{}\"", out.component, out.handler));
    Object* o = out.target.get();
    if (!o) throw FieldError("a handler call needs an object");
    if (!findReceiver(*o, *info))
        throw FieldError(fmt::format("object \"{}\" has no component \"{}\"", o->name(), out.component));
    v = std::move(out);
}

std::string FieldTraits<HandlerCall>::show(const HandlerCall& v) {
    Object* o = v.target.owner();
    return fmt::format("{}.{}.{}", o ? o->name() : "null", v.component, v.handler);
}

}  // namespace pb
