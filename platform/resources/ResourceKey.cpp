/*
 * Checks a key part by part while building its relative path and its text joined by backslashes.
 */
#include "platform/resources/ResourceKey.h"

#include "platform/log/Log.h"

#include <fmt/format.h>

namespace pb {

ResourceKey parseResourceKey(std::string_view key) {
    ResourceKey out;
    // Drops the parts gathered so far, so a refused key carries nothing but its error.
    auto refuse = [&](std::string why) {
        out.error = std::move(why);
        out.relative.clear();
        out.text.clear();
        return out;
    };
    if (key.empty()) return refuse("the key is empty");
    if (key.find('\0') != std::string_view::npos) return refuse("the key contains a NUL character");
    if (key.front() == '\\' || key.front() == '/') return refuse("an absolute path is not a key");
    size_t start = 0;
    // The equal case matters: for "a/" the second round starts at 2, the key's size, and finds an
    // empty part, so a trailing separator is refused.
    while (start <= key.size()) {
        size_t end = key.find_first_of("\\/", start);
        if (end == std::string_view::npos) end = key.size();
        const std::string_view part = key.substr(start, end - start);
        if (part.empty()) return refuse("the key has an empty part");
        if (part == "." || part == "..") return refuse(fmt::format("the part \"{}\" is not allowed in a key", part));
        // A colon starts a drive letter (or an alternate stream) where content is authored.
        if (part.find(':') != std::string_view::npos) return refuse("a drive letter or colon is not allowed in a key");
        out.relative /= std::string(part);
        if (!out.text.empty()) out.text += '\\';
        out.text += part;
        // After the last part this is one past the size, which ends the loop.
        start = end + 1;
    }
    return out;
}

std::string printableKey(std::string_view key) { return log::printable(key); }

}  // namespace pb
