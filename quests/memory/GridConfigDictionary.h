// Config and GridConfigDictionary: the layout a memory grid of one size takes (cell size and
// spacing), and the author's list of them by grid size. Keys are (rows, columns), whole numbers
// kept as reals and compared exactly. In content the dictionary is a list of entries:
//
//   "m_GridLayoutOverridesDictionary": [{"grid": [2, 3], "GridCellSize": [280, 280], "Spacing": [24, 24]}]
//
// where a missing GridCellSize or Spacing keeps the Config default.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/core/FieldTraits.h"
#include "platform/core/Math.h"

struct Config {
    pb::Vec2 GridCellSize{200, 200};
    pb::Vec2 Spacing{10, 10};
};

class GridConfigDictionary {
public:
    // Adds or replaces the entry of a grid size.
    void set(pb::Vec2 gridSize, Config config);
    // The entry of a grid size, or null when there is none.
    const Config* find(pb::Vec2 gridSize) const;
    bool contains(pb::Vec2 gridSize) const { return find(gridSize) != nullptr; }
    const std::vector<std::pair<pb::Vec2, Config>>& entries() const { return entries_; }

private:
    std::vector<std::pair<pb::Vec2, Config>> entries_;
};

template <>
struct pb::FieldTraits<GridConfigDictionary> {
    static constexpr bool hasRefs = false;
    static const char* kind() { return "list of grid layouts [{grid, GridCellSize, Spacing}]"; }
    static void read(GridConfigDictionary& v, FieldInput& in);
    static std::string show(const GridConfigDictionary& v);
};
