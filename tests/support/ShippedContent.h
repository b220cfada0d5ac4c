// Helpers for tests that read the shipped content: a harness over both content roots (the
// authored folder and the build's generated one; the including test program defines PB_CONTENT
// and PB_GENERATED_CONTENT), and every component of a type in a tree, as content checks walk it.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "tests/support/Harness.h"

namespace pb::test {

inline HarnessOptions contentOptions() {
    HarnessOptions o;
    o.contentRoots = {PB_CONTENT, PB_GENERATED_CONTENT};
    return o;
}

// Quest `slot` of every shipped quest set, as its composed template file, in folder order.
inline std::vector<std::filesystem::path> shippedQuestFiles(int slot) {
    const std::string name = (slot < 10 ? "0" : "") + std::to_string(slot) + ".json";
    std::vector<std::filesystem::path> out;
    std::error_code ec;
    for (const auto& set : std::filesystem::directory_iterator(
             std::filesystem::path(PB_GENERATED_CONTENT) / "_quest_game_scenes", ec))
        if (set.is_directory()) out.push_back(set.path() / name);
    std::sort(out.begin(), out.end());
    return out;
}

// Every T on `o` and below it, in tree order, active or not.
template <class T>
std::vector<T*> allBelow(const Object& o) {
    std::vector<T*> out = o.getAll<T>();
    for (const auto& c : o.children()) {
        auto more = allBelow<T>(*c);
        out.insert(out.end(), more.begin(), more.end());
    }
    return out;
}

}  // namespace pb::test
