// Readable C++ type names for log lines ("pb::Template" rather than a mangled symbol).
#pragma once

#include <string>
#include <typeindex>

namespace pb {

std::string typeName(std::type_index type);

}  // namespace pb
