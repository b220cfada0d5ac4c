// The component registry: every component class by name, with its fields, handlers and
// named sequences. The scene loader creates components and sets their fields through it;
// buttons call handlers through it; scenarios read fields through it; template copies
// redirect their internal references through it.
//
// Each component registers itself in its own source file:
//
//   const auto reg = pb::registerComponent<Splash>("Splash")
//                        .field("levelNum", &Splash::levelNum)
//                        .handler("PlayMermaid", &Splash::PlayMermaid)
//                        .sequence("LS", &Splash::LS);
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/FieldTraits.h"

namespace pb {

class Component;
class Object;

struct FieldInfo {
    std::string name;
    std::string kind;  // for messages: "int", "text", "object reference", ...
    std::function<void(Component&, FieldInput&)> read;
    std::function<std::string(const Component&)> show;
    std::function<void(Component&, const RemapTable&)> remap;  // empty for fields without refs
};

using Handler = std::function<void(Component&)>;

struct ClassInfo {
    std::string name;
    std::type_index type = typeid(void);
    bool autoNamed = false;  // registered by first use; a later registration names it
    std::function<std::unique_ptr<Component>()> create;
    std::function<std::unique_ptr<Component>(const Component&)> clone;
    // This class's own members; those of its bases are found through `bases`, so the order in
    // which source files register their classes does not matter.
    std::vector<FieldInfo> fields;
    std::map<std::string, Handler, std::less<>> handlers;
    std::map<std::string, Handler, std::less<>> sequences;
    std::vector<const ClassInfo*> bases;

    // Lookups see own members first, then the bases'.
    const FieldInfo* field(std::string_view n) const;
    const Handler* handler(std::string_view n) const;
    const Handler* sequence(std::string_view n) const;
    // Own and inherited fields, bases first (a redefined field appears once, as redefined).
    const std::vector<const FieldInfo*>& allFields() const;
    bool isA(const ClassInfo& other) const;

private:
    mutable std::vector<const FieldInfo*> allFields_;
    mutable bool allFieldsReady_ = false;
};

class Registry {
public:
    static Registry& instance();
    const ClassInfo* find(std::string_view name) const;
    const ClassInfo* find(std::type_index type) const;
    ClassInfo& add(std::string name, std::type_index type);
    std::vector<std::string> names() const;

private:
    std::map<std::string, std::unique_ptr<ClassInfo>, std::less<>> byName_;
    std::unordered_map<std::type_index, ClassInfo*> byType_;
    // Registrations refused in a release build (a name already taken by another class): their
    // builders fill these, which nothing looks up, so the first class stays as it was.
    std::vector<std::unique_ptr<ClassInfo>> refused_;
};

template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& info) : info_(&info) {}

    template <class C, class F>
    ClassBuilder& field(std::string name, F C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        using Traits = FieldTraits<F>;
        FieldInfo f;
        f.name = std::move(name);
        f.kind = Traits::kind();
        f.read = [member](Component& c, FieldInput& in) { Traits::read(static_cast<T&>(c).*member, in); };
        f.show = [member](const Component& c) { return Traits::show(static_cast<const T&>(c).*member); };
        if constexpr (Traits::hasRefs)
            f.remap = [member](Component& c, const RemapTable& m) { Traits::remap(static_cast<T&>(c).*member, m); };
        replaceField(std::move(f));
        return *this;
    }

    template <class C>
    ClassBuilder& handler(std::string name, void (C::*method)()) {
        static_assert(std::is_base_of_v<C, T>);
        info_->handlers[std::move(name)] = [method](Component& c) { (static_cast<T&>(c).*method)(); };
        return *this;
    }

    // A coroutine method started by name; see platform/time/Sequence.h.
    template <class C, class S>
    ClassBuilder& sequence(std::string name, S (C::*method)()) {
        static_assert(std::is_base_of_v<C, T>);
        info_->sequences[std::move(name)] = [method](Component& c) {
            launchSequence(c, (static_cast<T&>(c).*method)());
        };
        return *this;
    }

    // Inherits the fields, handlers and sequences of a base class (registered before or after).
    template <class B>
    ClassBuilder& base();

    operator const ClassInfo&() const { return *info_; }
    const ClassInfo& info() const { return *info_; }

private:
    void replaceField(FieldInfo f) {
        for (auto& existing : info_->fields)
            if (existing.name == f.name) {
                existing = std::move(f);
                return;
            }
        info_->fields.push_back(std::move(f));
    }
    ClassInfo* info_;
};

template <class T>
ClassBuilder<T> registerComponent(std::string name) {
    ClassInfo& info = Registry::instance().add(std::move(name), typeid(T));
    if constexpr (!std::is_abstract_v<T>) {
        info.create = [] { return std::unique_ptr<Component>(new T()); };
        info.clone = [](const Component& c) { return std::unique_ptr<Component>(new T(static_cast<const T&>(c))); };
    }
    return ClassBuilder<T>(info);
}

// The class info of T, registering T under its type name when nothing registered it.
template <class T>
const ClassInfo& classOf() {
    if (auto* info = Registry::instance().find(typeid(T))) return *info;
    ClassInfo& info = const_cast<ClassInfo&>(registerComponent<T>(typeid(T).name()).info());
    info.autoNamed = true;
    return info;
}

template <class T>
template <class B>
ClassBuilder<T>& ClassBuilder<T>::base() {
    static_assert(std::is_base_of_v<B, T>);
    info_->bases.push_back(&classOf<B>());
    return *this;
}

}  // namespace pb

// A reference field's reader and printer are defined with Object; registering one must see them,
// or a release build leaves them undefined at link time.
#include "platform/core/Object.h"
