// The quest sets: the folders of quest templates that the story controller loads whole, one per
// story and language of words, each holding thirteen templates in slot order (00.json ... 12.json).
//
// Which folder a story, language and age group load is written once, in the composition
// (content/_quest_sets.json):
//
//   {"slots": [6, 13, ...],                       // the page of each slot, slot order
//    "sets": [{"story": "lm", "folder": "lm_q_(3-4)_${lang}", "languages": ["eng", ...],
//              "ages": [1, 2], "words": "eng"}]}  // "words": optional, default the language
//
// A set folder with "${lang}" in its name is one folder per language; without it, one folder for
// all its languages, whose words are "words".
//
// Which slot and age groups a template fills is declared next to it: every file of a quest
// source (content/_quest_src/FAMILY.json, see SceneExpand.h for "files") is one variant,
//
//   {"variant": {"story": "lm", "slot": 0, "ages": [1]}, "objects": [ONE ROOT OBJECT]}
//
// and "${words}" anywhere in the source is the language code of the set's words. The variants of
// one story and slot become one template: a root tagged "GameSceneCanvas" (transparent until the
// story controller fades it in) whose AgeVariants turns on the variant of the child's age group;
// the variants are its children, inactive, ids prefixed with the variant's name. A slot or an age
// group that no variant fills is empty and listed as missing in quest-plays.json, which says for
// every story, language and age group which set it plays and which quest each slot holds.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/scenegen/SceneExpand.h"

namespace pb::scenegen {

struct OutFile {
    std::filesystem::path path;  // relative to the output root
    std::string text;
};

// Everything the quest sets consist of: the set folders' templates and lists, and quest-plays.json.
// `options.read` collects every file read, sources included.
std::vector<OutFile> composeQuestSets(const std::filesystem::path& composition,
                                      const std::filesystem::path& sourcesDir, const Options& options);

}  // namespace pb::scenegen
