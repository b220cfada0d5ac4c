/*
 * Builds quest template files and a table of who plays which quest, from a composition document
 * and a folder of quest sources. The Composer's constructor reads the slots and sets and lists the
 * sources. compose() then turns the sources into variants for each language of words, makes the
 * slot templates of each distinct folder once, and adds a play for each language and age group of
 * a set. Broken input throws an Error before any result is returned, and the results are paths
 * with their text, which the caller receives instead of files on disk.
 */
#include "tools/scenegen/QuestSets.h"

#include "tools/scenegen/JsonLayout.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace pb::scenegen {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Age groups count from 1 while the field names are indexed from 0: group 3 is "fiveSeven". The
// number and the list must change together.
constexpr int kAgeGroups = 4;
constexpr std::array<const char*, kAgeGroups> kAgeFields = {"threeFour", "fourFive", "fiveSeven", "sevenPlus"};

std::string readText(const fs::path& file, const Options& options) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A file that did not open has left `in` failed. An empty file passes, since the insertion of
    // nothing marks `text` as failed and not `in`.
    if (!in) throw Error("cannot read " + file.string());
    // Only files that were read successfully are recorded, and only when the caller supplied a
    // list.
    if (options.read) options.read->push_back(file);
    return text.str();
}

Json parse(const std::string& text, const std::string& name) {
    try {
        // The last two arguments make bad input throw and let the JSON contain comments.
        return Json::parse(text, nullptr, true, true);
    } catch (const Json::exception& e) {
        throw Error(name + ": bad JSON: " + e.what());
    }
}

std::string replaceAll(std::string s, const std::string& from, const std::string& to) {
    // The search goes on behind the inserted text, so a replacement that contains `from` is not
    // replaced again. `from` must not be empty.
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
    return s;
}

// One output folder and whom it serves. An entry of the composition becomes one Set per language
// when its folder contains "${lang}", otherwise a single Set with all its languages.
struct Set {
    std::string story;
    std::string folder;  // "${lang}" filled
    std::string words;
    std::vector<std::string> languages;
    std::vector<int> ages;
};

// One quest file expanded from a source. `root` keeps the ids as written in the source;
// slotTemplate() prefixes them in its own copy.
struct Variant {
    std::string family;  // the source's name
    std::string name;    // the file's name
    std::string story;
    int slot = 0;
    std::vector<int> ages;
    Json root;
};

// Callers pass null for a missing key, which is not an array, so a missing list is refused like
// one of the wrong type. An empty list is accepted.
std::vector<int> intList(const Json& v, const std::string& where) {
    std::vector<int> out;
    if (!v.is_array()) throw Error(where + ": expected a list of numbers");
    for (const auto& e : v) {
        if (!e.is_number_integer()) throw Error(where + ": expected a list of numbers");
        out.push_back(e.get<int>());
    }
    return out;
}

std::vector<std::string> textList(const Json& v, const std::string& where) {
    std::vector<std::string> out;
    if (!v.is_array()) throw Error(where + ": expected a list of texts");
    for (const auto& e : v) {
        if (!e.is_string()) throw Error(where + ": expected a list of texts");
        out.push_back(e.get<std::string>());
    }
    return out;
}

std::string text(const Json& table, const char* key, const std::string& where) {
    // contains() is false for anything but a table, so a value of another type gets this message
    // as well instead of a library exception.
    if (!table.contains(key) || !table[key].is_string()) throw Error(where + ": \"" + key + "\" must be a text");
    return table[key].get<std::string>();
}

// Every id inside a variant gets its prefix, and so does every reference to one, so that two
// variants in one template never share an id.
void prefixIds(Json& v, const std::string& prefix) {
    if (v.is_array()) {
        for (auto& e : v) prefixIds(e, prefix);
    } else if (v.is_object()) {
        // A table holding nothing but "ref" is a reference: with the prefix "a.", {"ref": "door"}
        // becomes {"ref": "a.door"}. With any other member beside it, "ref" is left as it is.
        if (v.size() == 1 && v.contains("ref") && v["ref"].is_string()) {
            v["ref"] = prefix + v["ref"].get<std::string>();
            return;
        }
        // The loop below meets this id again, but as a bare string, which the recursion leaves
        // alone, so the prefix is added once.
        if (v.contains("id") && v["id"].is_string()) v["id"] = prefix + v["id"].get<std::string>();
        for (auto it = v.begin(); it != v.end(); ++it) prefixIds(it.value(), prefix);
    }
}

class Composer {
public:
    Composer(const fs::path& composition, const fs::path& sourcesDir, const Options& options)
        : sourcesDir_(sourcesDir), options_(options) {
        const std::string name = "content/" + composition.filename().string();
        const Json doc = parse(readText(composition, options), name);
        pages_ = intList(doc.value("slots", Json()), name + ": /slots");
        if (!doc.contains("sets") || !doc["sets"].is_array()) throw Error(name + ": /sets must be a list");
        for (size_t i = 0; i < doc["sets"].size(); ++i) readSet(doc["sets"][i], name + ": /sets/" + std::to_string(i));
        for (const auto& entry : fs::directory_iterator(sourcesDir))
            if (entry.path().extension() == ".json") sources_.push_back(entry.path());
        // Directory order is unspecified. Sorting fixes the order of the variants, and with it the
        // order of the children in the generated templates.
        std::sort(sources_.begin(), sources_.end());
    }

    std::vector<OutFile> compose() {
        std::vector<OutFile> out;
        std::map<std::string, std::vector<Variant>> byWords;  // the variants, read once per language of words
        Json plays = Json::array();
        std::set<std::string> folders;
        for (const Set& set : sets_) {
            auto& variants = byWords[set.words];
            // An empty list means this language of words has not been read yet; later sets with
            // the same words share the result.
            if (variants.empty()) variants = readVariants(set.words);
            if (folders.insert(set.folder).second) writeSet(set, variants, out);
            for (const auto& language : set.languages)
                for (int age : set.ages) plays.push_back(play(set, language, age, variants));
        }
        out.push_back({"quest-plays.json", written(Json{{"plays", plays}})});
        return out;
    }

private:
    // With languages eng and ger, the folder "tale_${lang}" gives two Sets, tale_eng and tale_ger,
    // while the folder "tale" gives one Set for both and must name its words.
    void readSet(const Json& s, const std::string& where) {
        if (!s.is_object()) throw Error(where + ": a set is a table");
        const std::string story = text(s, "story", where), folder = text(s, "folder", where);
        const auto languages = textList(s.value("languages", Json()), where + "/languages");
        const auto ages = intList(s.value("ages", Json()), where + "/ages");
        for (int a : ages)
            if (a < 1 || a > kAgeGroups) throw Error(where + "/ages: age groups are 1 to 4");
        const bool perLanguage = folder.find("${lang}") != std::string::npos;
        if (!perLanguage && !s.contains("words"))
            throw Error(where + ": a folder for several languages names the language of its words (\"words\")");
        for (const auto& language : languages) {
            // served_ outlives this call, so a clash is found between two sets of the composition
            // as well as within one.
            for (int age : ages)
                if (!served_.insert(story + "/" + language + "/" + std::to_string(age)).second)
                    throw Error(where + ": " + story + " in " + language + " for age group " + std::to_string(age) +
                                " is served by two sets");
            // A shared folder's Set is added at the first language and carries the whole list; the
            // later languages only needed the check above.
            if (!perLanguage && language != languages.front()) continue;
            // An explicit "words" wins even for a folder per language; without it the words are in
            // the folder's own language.
            Set set{story, replaceAll(folder, "${lang}", language),
                    s.contains("words") ? text(s, "words", where) : language, perLanguage ? std::vector{language} : languages,
                    ages};
            sets_.push_back(std::move(set));
        }
    }

    std::vector<Variant> readVariants(const std::string& words) {
        std::vector<Variant> out;
        for (const fs::path& source : sources_) {
            const std::string family = source.stem().string();
            const std::string name = "content/" + source.parent_path().filename().string() + "/" +
                                     source.filename().string();
            // The words language is filled in before the expansion, so expandFiles() already sees
            // the final text.
            const std::string text = replaceAll(readText(source, options_), "${words}", words);
            for (const File& f : expandFiles(text, name, options_)) {
                const std::string where = name + ": file " + f.name;
                Json doc = parse(f.text, where);
                // The size test refuses any member besides these two.
                if (!doc.is_object() || !doc.contains("variant") || !doc.contains("objects") || doc.size() != 2)
                    throw Error(where + ": a quest file is {\"variant\": {...}, \"objects\": [ONE ROOT]}");
                const Json& v = doc["variant"];
                // Braces evaluate from left to right, so text() has already refused a "variant"
                // that is not a table when v.value() runs. The qualified name is needed because
                // the local `text` hides the function.
                Variant variant{family, f.name, scenegen::text(v, "story", where + ": /variant"), 0,
                                intList(v.value("ages", Json()), where + ": /variant/ages"), Json()};
                // The sign is tested before the number is read as size_t, where the comparison
                // with the slot count needs it non-negative. With three slots, 0 to 2 pass.
                if (!v.contains("slot") || !v["slot"].is_number_integer() || v["slot"].get<int>() < 0 ||
                    v["slot"].get<size_t>() >= pages_.size())
                    throw Error(where + ": /variant/slot: a slot is 0 to " + std::to_string(pages_.size() - 1));
                variant.slot = v["slot"].get<int>();
                if (!doc["objects"].is_array() || doc["objects"].size() != 1)
                    throw Error(where + ": /objects: a variant has one root object");
                variant.root = doc["objects"][0];
                if (variant.root.value("tag", "") == "GameSceneCanvas")
                    throw Error(where + ": /objects/0: the template's root carries the quest tag, not a variant");
                out.push_back(std::move(variant));
            }
        }
        // An age group of a story's slot has one variant.
        std::set<std::string> taken;
        for (const Variant& v : out)
            for (int age : v.ages) {
                // slotTemplate() indexes kAgeFields with age - 1 and relies on this range.
                if (age < 1 || age > kAgeGroups) throw Error("quest " + v.family + "/" + v.name + ": age groups are 1 to 4");
                const std::string key = v.story + " slot " + std::to_string(v.slot) + " age " + std::to_string(age);
                // The check runs over the variants of all sources together, so two families cannot
                // claim the same place either. A place nobody claims is allowed.
                if (!taken.insert(key).second) throw Error("two quest variants fill " + key + " (one is " + v.name + ")");
            }
        return out;
    }

    // The variant of a story's slot for an age group, or null.
    static const Variant* variantFor(const std::vector<Variant>& variants, const std::string& story, int slot, int age) {
        // The first match is the only one, since readVariants() refuses a second variant for the
        // same story, slot and age group.
        for (const Variant& v : variants)
            if (v.story == story && v.slot == slot && std::count(v.ages.begin(), v.ages.end(), age)) return &v;
        return nullptr;
    }

    // Puts the slot's variants under one quest root, whose AgeVariants fields refer to a variant's
    // root for each age group. A variant "a" for ages 1 and 2 with the root id "box" becomes
    // "a.box", and both threeFour and fourFive refer to it. A slot without variants gives a quest
    // with no children.
    Json slotTemplate(const std::string& story, int slot, const std::vector<Variant>& variants) const {
        Json chooser = Json::object(), children = Json::array();
        for (const Variant& v : variants) {
            if (v.story != story || v.slot != slot) continue;
            // A copy, because other sets with the same words use the same variants and would
            // otherwise prefix the ids again.
            Json root = v.root;
            const std::string prefix = v.name + ".";
            prefixIds(root, prefix);
            // This follows prefixIds(), which would turn the name into "a.a", and precedes the
            // chooser, which needs an id to refer to.
            if (!root.contains("id")) root["id"] = v.name;
            root["active"] = false;
            for (int age : v.ages) chooser[kAgeFields[size_t(age - 1)]] = {{"ref", root["id"]}};
            children.push_back(std::move(root));
        }
        Json quest = {{"name", "Quest"},
                      {"tag", "GameSceneCanvas"},
                      {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}},
                      {"components",
                       {{{"type", "WidgetGroup"}, {"fields", {{"alpha", 0}}}},
                        {{"type", "AgeVariants"}, {"fields", chooser}}}},
                      {"children", children}};
        return Json{{"objects", {quest}}};
    }

    void writeSet(const Set& set, const std::vector<Variant>& variants, std::vector<OutFile>& out) const {
        const fs::path folder = fs::path("_quest_game_scenes") / set.folder;
        // A folder of empty quests would open a blank quest on every quest page, with nothing said.
        const bool any = std::any_of(variants.begin(), variants.end(), [&](const Variant& v) { return v.story == set.story; });
        // Only a folder without a single variant for its story is refused; individual slots may
        // stay empty.
        if (pages_.empty() || !any)
            throw Error("content/_quest_sets.json: the quest folder " + folder.generic_string() + " would be empty: " +
                        (pages_.empty() ? std::string("/slots lists no slot")
                                        : "no quest of content/_quest_src serves the story \"" + set.story + "\""));
        std::string list;
        for (size_t slot = 0; slot < pages_.size(); ++slot) {
            // Slot 7 gives "07.json" and slot 12 gives "12.json", so up to 100 slots the names
            // sort in slot order.
            const std::string file = (slot < 10 ? "0" : "") + std::to_string(slot) + ".json";
            // The file opens with a // line, so whatever parses it has to accept comments, as
            // parse() above does.
            const std::string head = "// Built by tools/scenegen from content/_quest_sets.json and content/_quest_src: "
                                     "quest " + std::to_string(slot) + " of " + set.folder + ".\n";
            out.push_back({folder / file, head + written(slotTemplate(set.story, int(slot), variants))});
            list += file + "\n";
        }
        // The names of the folder's templates, one per line in slot order.
        out.push_back({folder / ".files", list});
    }

    // One row of the plays table: for each slot, its page and the variant this age group gets.
    // Family and variant are null where no variant fills the slot, so the list always has an entry
    // for each slot.
    Json play(const Set& set, const std::string& language, int age, const std::vector<Variant>& variants) const {
        Json quests = Json::array();
        for (size_t slot = 0; slot < pages_.size(); ++slot) {
            const Variant* v = variantFor(variants, set.story, int(slot), age);
            quests.push_back({{"slot", slot},
                              {"page", pages_[slot]},
                              {"family", v ? Json(v->family) : Json()},
                              {"variant", v ? Json(v->name) : Json()}});
        }
        return {{"story", set.story}, {"language", language}, {"age", age}, {"set", set.folder}, {"quests", quests}};
    }

    fs::path sourcesDir_;
    // Held by reference, so the options must outlive the Composer; composeQuestSets() uses it up
    // within one expression.
    const Options& options_;
    // The page of each slot, by slot number: with "slots" [4, 9], slot 1 is on page 9. Its length
    // is the number of slots.
    std::vector<int> pages_;
    std::vector<Set> sets_;
    // Keys of the form story/language/age that a set has already claimed.
    std::set<std::string> served_;
    std::vector<fs::path> sources_;
};

}  // namespace

std::vector<OutFile> composeQuestSets(const fs::path& composition, const fs::path& sourcesDir, const Options& options) {
    return Composer(composition, sourcesDir, options).compose();
}

}  // namespace pb::scenegen
