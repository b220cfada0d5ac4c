#include "platform/core/Registry.h"

namespace pb {

const FieldInfo* ClassInfo::field(std::string_view n) const {
    for (const auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const Handler* ClassInfo::handler(std::string_view n) const {
    auto it = handlers.find(n);
    return it == handlers.end() ? nullptr : &it->second;
}

const Handler* ClassInfo::sequence(std::string_view n) const {
    auto it = sequences.find(n);
    return it == sequences.end() ? nullptr : &it->second;
}

bool ClassInfo::isA(const ClassInfo& other) const {
    if (this == &other) return true;
    for (const ClassInfo* b : bases)
        if (b->isA(other)) return true;
    return false;
}

Registry& Registry::instance() {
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
    // Registering a type again under a new name keeps the first info (and its fields).
    if (auto it = byType_.find(type); it != byType_.end()) return *it->second;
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
