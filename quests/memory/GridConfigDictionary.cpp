/*
 * Keeps grid layouts in a list searched by size, and reads and prints that list for content.
 * Reading goes through the same contains and set that code uses, but treats a repeated size as an
 * error.
 */
#include "quests/memory/GridConfigDictionary.h"

#include <fmt/format.h>

void GridConfigDictionary::set(pb::Vec2 gridSize, Config config) {
    for (auto& [key, value] : entries_)
        if (key == gridSize) {
            // Replacing keeps the entry's place, so entries() stays in the order in which sizes
            // were first added.
            value = config;
            return;
        }
    entries_.emplace_back(gridSize, config);
}

// The pointer leads into the vector, so it must not be kept across a later set, which may move the
// entries.
const Config* GridConfigDictionary::find(pb::Vec2 gridSize) const {
    for (const auto& [key, value] : entries_)
        if (key == gridSize) return &value;
    return nullptr;
}

void pb::FieldTraits<GridConfigDictionary>::read(GridConfigDictionary& v, FieldInput& in) {
    // Filled apart from v and moved in at the end, so a FieldError on the way leaves v as it was.
    GridConfigDictionary out;
    in.readArray([&](FieldInput& entry) {
        bool hasGrid = false;
        Vec2 grid;
        Config config;
        entry.readMembers([&](const std::string& key, FieldInput& e) {
            if (key == "grid") {
                FieldTraits<Vec2>::read(grid, e);
                hasGrid = true;
            } else if (key == "GridCellSize") {
                FieldTraits<Vec2>::read(config.GridCellSize, e);
            } else if (key == "Spacing") {
                FieldTraits<Vec2>::read(config.Spacing, e);
            } else {
                throw FieldError(fmt::format("unknown key \"{}\" in a grid layout (use grid, GridCellSize, Spacing)", key));
            }
        });
        if (!hasGrid) throw FieldError("a grid layout needs its \"grid\": [rows, columns]");
        // Checked before set, which would silently replace the first entry. [2, 3] and [3, 2] are
        // different grids.
        if (out.contains(grid)) throw FieldError(fmt::format("the grid {} is listed twice", showNumbers({grid.x, grid.y})));
        out.set(grid, config);
    });
    v = std::move(out);
}

std::string pb::FieldTraits<GridConfigDictionary>::show(const GridConfigDictionary& v) {
    std::string s = "[";
    // s holds just "[" at the first entry, so the comma starts with the second.
    for (const auto& [grid, c] : v.entries())
        s += fmt::format("{}{}: {} {}", s.size() > 1 ? ", " : "", showNumbers({grid.x, grid.y}),
                         showNumbers({c.GridCellSize.x, c.GridCellSize.y}), showNumbers({c.Spacing.x, c.Spacing.y}));
    return s + "]";
}
