/*
 * Keeps one description per component class and finds it by name or by type. byName_ owns the
 * infos and byType_ points into them, so an info has to stay at its address once added.
 * Registration goes through add, which returns the info for the builder to fill; member lookups
 * then search a class first and its bases after, in the order they were listed, and give nullptr
 * when nothing matches.
 */
#include "platform/core/Registry.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/core/Assert.h"

namespace pb {

const FieldInfo* ClassInfo::field(std::string_view n) const {
    for (const auto& f : fields)
        if (f.name == n) return &f;
    for (const ClassInfo* b : bases)
        if (const FieldInfo* f = b->field(n)) return f;
    return nullptr;
}

const Handler* ClassInfo::handler(std::string_view n) const {
    if (auto it = handlers.find(n); it != handlers.end()) return &it->second;
    for (const ClassInfo* b : bases)
        if (const Handler* h = b->handler(n)) return h;
    return nullptr;
}

const Handler* ClassInfo::sequence(std::string_view n) const {
    if (auto it = sequences.find(n); it != sequences.end()) return &it->second;
    for (const ClassInfo* b : bases)
        if (const Handler* h = b->sequence(n)) return h;
    return nullptr;
}

const std::vector<const FieldInfo*>& ClassInfo::allFields() const {
    // Built on first use, after every static registration has run.
    if (allFieldsReady_) return allFields_;
    // A base field is skipped when this class redefines it or an earlier base already supplied the
    // name. With bases {x, y} and {y, z} and own fields {x, w}, the list is the first base's y,
    // then z, x, w.
    for (const ClassInfo* b : bases)
        for (const FieldInfo* f : b->allFields())
            if (std::none_of(fields.begin(), fields.end(), [&](const FieldInfo& own) { return own.name == f->name; }) &&
                std::none_of(allFields_.begin(), allFields_.end(), [&](const FieldInfo* have) { return have->name == f->name; }))
                allFields_.push_back(f);
    for (const auto& f : fields) allFields_.push_back(&f);
    // From here on the list is fixed and points into the fields vectors, so fields have to be
    // registered before the first call: later ones would be absent, and growing a vector could
    // leave these pointers dangling.
    allFieldsReady_ = true;
    return allFields_;
}

bool ClassInfo::isA(const ClassInfo& other) const {
    if (this == &other) return true;
    for (const ClassInfo* b : bases)
        if (b->isA(other)) return true;
    return false;
}

Registry& Registry::instance() {
    // Built on the first call, so static registrations in different source files can use it in
    // whatever order they run.
    static Registry r;
    return r;
}

const ClassInfo* Registry::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const ClassInfo* Registry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

ClassInfo& Registry::add(std::string name, std::type_index type) {
    // A type first registered by use (as a base, say) takes its proper name now; registering
    // a type twice otherwise keeps the first info.
    const auto taken = byName_.find(name);
    PB_ASSERT(taken == byName_.end() || taken->second->type == type,
              fmt::format("two component classes registered under the name \"{}\": give each "
                          "registerComponent<T>() a name of its own",
                          name));
    // Past the asserts (a release build), the first holder of a name keeps it.
    auto refuse = [&]() -> ClassInfo& {
        // The caller still needs a live info to fill, so it gets one that neither map knows.
        refused_.push_back(std::make_unique<ClassInfo>());
        refused_.back()->name = name;
        refused_.back()->type = type;
        return *refused_.back();
    };
    if (taken != byName_.end() && taken->second->type != type) return refuse();
    if (auto it = byType_.find(type); it != byType_.end()) {
        ClassInfo* info = it->second;
        PB_ASSERT(info->autoNamed || info->name == name,
                  fmt::format("component class \"{}\" registered again as \"{}\": register each class once, "
                              "in its own source file, under one name",
                              info->name, name));
        if (!info->autoNamed && info->name != name) return refuse();
        if (info->autoNamed && info->name != name) {
            // Moving the map node changes the key without moving the ClassInfo, so pointers held
            // in byType_ and in other classes' bases stay valid. The extraction has to come first,
            // while info->name still holds the old key.
            auto node = byName_.extract(info->name);
            node.key() = name;
            info->name = name;
            info->autoNamed = false;
            byName_.insert(std::move(node));
        }
        return *info;
    }
    auto info = std::make_unique<ClassInfo>();
    info->name = name;
    info->type = type;
    ClassInfo* raw = info.get();
    byName_[std::move(name)] = std::move(info);
    byType_[type] = raw;
    return *raw;
}

std::vector<std::string> Registry::names() const {
    std::vector<std::string> out;
    for (const auto& [n, _] : byName_) out.push_back(n);
    return out;
}

}  // namespace pb
