// StringHash: hashing for tables keyed by std::string that are looked up with a string_view
// (or a literal) without making a string: use with std::equal_to<>.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

namespace pb {

struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

}  // namespace pb
