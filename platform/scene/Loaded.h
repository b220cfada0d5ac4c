// The result of loading content: the value, or a message that names the file, the place in it
// and what to change. Loaders never throw at their callers.
#pragma once

#include <string>
#include <utility>

namespace pb {

template <class T>
struct Loaded {
    T value{};
    std::string error;  // empty on success

    bool ok() const { return error.empty(); }
    explicit operator bool() const { return ok(); }

    static Loaded success(T v) { return Loaded{std::move(v), {}}; }
    static Loaded failure(std::string message) { return Loaded{T{}, std::move(message)}; }
};

}  // namespace pb
