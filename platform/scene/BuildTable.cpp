/*
 * Reads the build table from JSON and answers which scene entry belongs to an index or a name.
 * fromFile reads the bytes and hands them to parse, which checks the entries in turn and stops at
 * the first fault; the fault is logged and returned with the file and the place in it. The two
 * lookups are linear scans, and parse uses the same ones to refuse duplicates while it fills the
 * table.
 */
#include "platform/scene/BuildTable.h"

#include <fmt/format.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/log/Log.h"

namespace pb {

std::string SceneEntry::displayName() const {
    if (!name.empty()) return name;
    // Without a separator find_last_of gives npos, and npos + 1 wraps to 0, so the whole key is
    // kept. Only a ".json" at the very end is cut: "lm_eng.json" gives "lm_eng", "a.json.bak"
    // stays as it is.
    std::string stem = file.substr(file.find_last_of("\\/") + 1);
    if (auto dot = stem.rfind(".json"); dot != std::string::npos && dot + 5 == stem.size()) stem.resize(dot);
    return stem;
}

const SceneEntry* BuildTable::byIndex(int index) const {
    // Entries without an index hold -1; the first test keeps a search for -1 from finding them.
    for (const auto& e : entries_)
        if (e.index >= 0 && e.index == index) return &e;
    return nullptr;
}

const SceneEntry* BuildTable::byName(std::string_view name) const {
    // An empty name means the entry is loaded by index only, so a search for "" finds nothing.
    for (const auto& e : entries_)
        if (!e.name.empty() && e.name == name) return &e;
    return nullptr;
}

Loaded<BuildTable> BuildTable::fromFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        auto failed = Loaded<BuildTable>::failure(fmt::format("{}: cannot read the build table", file.string()));
        log::error(failed.error);
        return failed;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), file.string());
}

Loaded<BuildTable> BuildTable::parse(std::string_view text, std::string_view fileName) {
    using Json = nlohmann::ordered_json;
    const std::string file(fileName);
    auto fail = [&](const std::string& path, const std::string& what) {
        auto failed = Loaded<BuildTable>::failure(fmt::format("{}: {}: {}", file, path, what));
        log::error(failed.error);
        return failed;
    };
    Json doc;
    try {
        // The last two arguments make the parser throw on bad syntax and skip comments.
        doc = Json::parse(text.begin(), text.end(), nullptr, true, true);
    } catch (const Json::exception& e) {
        return fail("/", fmt::format("bad JSON ({}); fix the syntax there", e.what()));
    }
    if (!doc.is_object() || !doc.contains("scenes") || doc.size() != 1 || !doc["scenes"].is_array())
        return fail("/", "expected {\"scenes\": [ ... ]}");
    BuildTable table;
    const Json& scenes = doc["scenes"];
    for (size_t i = 0; i < scenes.size(); ++i) {
        const std::string at = fmt::format("/scenes/{}", i);
        const Json& s = scenes[i];
        if (!s.is_object()) return fail(at, "expected {\"index\": n, \"name\": text, \"file\": key}");
        SceneEntry e;
        for (auto it = s.begin(); it != s.end(); ++it) {
            const std::string where = at + "/" + it.key();
            const Json& v = it.value();
            if (it.key() == "index") {
                // The type is tested before get, and the range before the cast to int: 2.5, -1 and
                // 1000001 are all refused.
                if (!v.is_number_integer() || v.get<int64_t>() < 0 || v.get<int64_t>() > 1000000)
                    return fail(where, "expected a build index: a whole number from 0");
                e.index = static_cast<int>(v.get<int64_t>());
            } else if (it.key() == "name" || it.key() == "file") {
                if (!v.is_string() || v.get<std::string>().empty())
                    return fail(where, fmt::format("expected the {} as a text that is not empty", it.key()));
                (it.key() == "name" ? e.name : e.file) = v.get<std::string>();
            } else {
                return fail(where, fmt::format("unknown key \"{}\"; the keys are: index, name, file", it.key()));
            }
        }
        if (e.file.empty()) return fail(at, "an entry needs \"file\": the key of its scene file");
        if (e.index < 0 && e.name.empty()) return fail(at, "an entry needs an \"index\", a \"name\" or both");
        // The entry is looked up before it is added, so it cannot match itself.
        if (e.index >= 0 && table.byIndex(e.index))
            return fail(at + "/index", fmt::format("build index {} is given twice; give each scene its own", e.index));
        if (!e.name.empty() && table.byName(e.name))
            return fail(at + "/name", fmt::format("the scene name \"{}\" is given twice; give each scene its own",
                                                  e.name));
        table.entries_.push_back(std::move(e));
    }
    return Loaded<BuildTable>::success(std::move(table));
}

}  // namespace pb
