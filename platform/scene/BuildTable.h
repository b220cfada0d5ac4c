// The build table: which scene file each build index and each scene name stands for. Read from
// content/build.json:
//
//   {"scenes": [
//     {"index": 0, "name": "Menu", "file": "_scene_files\\menu"},
//     {"index": 1, "name": "LittleMermaidEng", "file": "_scene_files\\lm_eng"},
//     {"name": "ColoringGame", "file": "_scene_files\\coloring"}
//   ]}
//
// An entry has a file key and an index, a name or both; indices and names are unique. Indices
// may have gaps.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Loaded.h"

namespace pb {

struct SceneEntry {
    int index = -1;    // -1: loaded by name only
    std::string name;  // may be empty: loaded by index only
    std::string file;  // scene file key

    // The name if it has one, else the file's name without folders and extension.
    std::string displayName() const;
};

class BuildTable {
public:
    static Loaded<BuildTable> fromFile(const std::filesystem::path& file);
    static Loaded<BuildTable> parse(std::string_view text, std::string_view fileName);

    const SceneEntry* byIndex(int index) const;
    const SceneEntry* byName(std::string_view name) const;
    const std::vector<SceneEntry>& entries() const { return entries_; }

private:
    std::vector<SceneEntry> entries_;
};

}  // namespace pb
