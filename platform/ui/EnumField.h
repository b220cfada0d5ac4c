// Enum fields in content are written by name ("Center", "FixedColumnCount"). An enum opts in
// with a table of names in EnumNames<E> (canonical name first for each value, aliases after)
// and FieldTraits<E> derived from EnumFieldTraits<E>.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/FieldTraits.h"

namespace pb {

template <class E>
struct EnumName {
    std::string_view name;
    E value;
};

// Provides: static const char* kind(); static std::span<const EnumName<E>> list();
template <class E>
struct EnumNames;

template <class E>
std::optional<E> enumFromName(std::string_view name) {
    for (const auto& n : EnumNames<E>::list())
        if (n.name == name) return n.value;
    return std::nullopt;
}

template <class E>
std::string_view enumToName(E value) {
    for (const auto& n : EnumNames<E>::list())
        if (n.value == value) return n.name;
    return "?";
}

template <class E>
struct EnumFieldTraits {
    static constexpr bool hasRefs = false;
    static const char* kind() { return EnumNames<E>::kind(); }
    static void read(E& v, FieldInput& in) {
        const std::string name = in.readString();
        if (auto e = enumFromName<E>(name)) {
            v = *e;
            return;
        }
        std::string known;
        for (const auto& n : EnumNames<E>::list()) known += (known.empty() ? "" : ", ") + std::string(n.name);
        throw FieldError("unknown " + std::string(kind()) + " \"" + name + "\" (use one of: " + known + ")");
    }
    static std::string show(E v) { return std::string(enumToName(v)); }
};

}  // namespace pb
