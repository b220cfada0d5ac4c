// Helpers for content checks that read a template file as JSON (before any loader sees it):
// a list member in place, every component of every object with the object that carries it,
// and a file read and parsed (comments allowed, as the content files have them).
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace pb::test {

using Json = nlohmann::json;

// A list member of an object, in place (value() would copy it); empty when missing.
inline const Json& listOf(const Json& o, const char* key) {
    static const Json none = Json::array();
    const auto it = o.find(key);
    return it != o.end() && it->is_array() ? *it : none;
}

// Calls fn(object, component) for every component of every object of a template file.
template <class Fn>
void forEachComponent(const Json& file, Fn&& fn) {
    std::vector<const Json*> todo;
    for (const Json& root : listOf(file, "objects")) todo.push_back(&root);
    while (!todo.empty()) {
        const Json& o = *todo.back();
        todo.pop_back();
        for (const Json& c : listOf(o, "children")) todo.push_back(&c);
        for (const Json& c : listOf(o, "components")) fn(o, c);
    }
}

inline Json parseJson(const std::string& text) { return Json::parse(text, nullptr, false, true); }

// The parsed file; a discarded value when it cannot be read or parsed.
inline Json readJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) return Json(Json::value_t::discarded);
    return parseJson(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
}

}  // namespace pb::test
