// How the content tools write JSON: a value that fits on its line stays on it, larger tables and
// arrays get a line per member, so generated files stay short and readable in a review.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace pb::scenegen {

std::string written(const nlohmann::ordered_json& v);

}  // namespace pb::scenegen
