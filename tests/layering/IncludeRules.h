// IncludeRules: the layering of the source tree, read from its #include lines. Each rule names
// what a folder may not include:
//
//   platform/            nothing of ours outside platform/ (the engine knows no game)
//   quests/<family>/     no other family (quests/common is shared by all)
//   quests/              nothing of story/ but story/QuestSeam.h
//   everywhere           no SDL header outside platform/sdl and its tests in tests/platform/sdl
//   shell/               nothing of localisation/ (localisation builds on shell)
//
// Only lines that start with #include count; includes of ours are quoted and written from the
// root of the tree.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace pb::layering {

struct Violation {
    std::string file;  // from the root, with forward slashes
    int line = 0;
    std::string rule;      // which rule, in words
    std::string included;  // what the line includes
};

// Every violation in the C++ files under `root`, by file and line. Build folders, .git and
// tests/data (fixtures, this checker's own included) are not read.
std::vector<Violation> check(const std::filesystem::path& root);

// "file:line: rule (includes X)".
std::string describe(const Violation& v);

}  // namespace pb::layering
