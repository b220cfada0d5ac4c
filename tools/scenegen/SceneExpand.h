// Scene sources with repeated parts, expanded into plain scene files (tools/scenegen).
//
// A source is a scene file (comments allowed) with two additions. A top-level "tables" key
// holds named lists of rows, each row a table of texts, numbers or flags. Inside any array, an
// element {"forEach": "stories", "do": X} stands for one copy of X per row of the table (X may
// be an array, whose elements are spliced in). In each copy "${key}" in keys and texts is
// replaced by the row's value; a text that is exactly "${key}" takes the value's own kind (a
// number stays a number). Outer rows are applied first, so a nested forEach may name its table
// through a placeholder ("forEach": "${ages}") and use the outer row's values. A placeholder
// that no row fills is an error, as are duplicate keys and unknown tables.
//
// The output starts with a line naming the source, then the source's leading comment lines.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace pb::scenegen {

struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The scene file for a source text; `name` is used in messages and in the first line.
std::string expand(std::string_view source, const std::string& name);

}  // namespace pb::scenegen
