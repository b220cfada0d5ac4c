// Scene sources with repeated parts, expanded into plain scene files (tools/scenegen).
//
// A source is a scene file (comments allowed) with these additions. A top-level "tables" key
// holds named lists of rows, each row a table of texts, numbers or flags. Inside any array, an
// element {"forEach": "stories", "do": X} stands for one copy of X per row of the table (X may
// be an array, whose elements are spliced in). In each copy "${key}" in keys and texts is
// replaced by the row's value; a text that is exactly "${key}" takes the value's own kind (a
// number stays a number). Outer rows are applied first, so a nested forEach may name its table
// through a placeholder ("forEach": "${ages}") and use the outer row's values; a row may also
// carry its own rows as an array (a page's "layers": [{"pic": ...}, ...] with
// "forEach": "${layers}"). A placeholder that no row fills is an error, as are duplicate keys
// and unknown tables.
//
// Story texts. A value {"storyTexts": "lm_eng", "entries": "pages"} is replaced by the texts of
// content/_texts/lm_eng.txt (see tools/storytext/StoryText.h), as an array of texts:
//   "pages"   the page texts, element k - 1 for page k, as written;
//   "quests"  the quest instructions, element q for quest q, ready to follow the child's name:
//             the story controller writes the name, then "," for quests 1 to 12 (nothing for
//             quest 0), then the instruction with nothing in between, so quest 0 gets ", " in
//             front and the others " ". Both read "Anna, put the pieces ...".
// The story name may hold only a-z, 0-9 and "_" (it never reaches outside the texts folder); an
// unknown story, another kind of entries, another key in that table or a text file that does
// not parse is an error.
//
// Several files from one source. A source whose top level holds
//   {"files": {"forEach": "pages", "name": "${file}", "do": FILE}, "tables": {...}}
// gives one file per row of the table: FILE with the row filled in (and its own forEach and
// story texts expanded), named by "name" (a file name without ".json", of a-z, A-Z, 0-9, "_",
// "-" and "."; not starting with a dot; each name once).
//
// Every output starts with a line naming the source, then the source's leading comment lines.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pb::scenegen {

struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Options {
    // The folder of the story texts; without one, a story-texts value is an error.
    std::filesystem::path texts;
    // When given, every text file read is added here (the build's dependencies).
    std::vector<std::filesystem::path>* read = nullptr;
};

// The scene file for a source text; `name` is used in messages and in the first line.
std::string expand(std::string_view source, const std::string& name, const Options& options = {});

struct File {
    std::string name;  // without ".json"
    std::string text;
};

// The files of a source with a top-level "files".
std::vector<File> expandFiles(std::string_view source, const std::string& name, const Options& options = {});

}  // namespace pb::scenegen
