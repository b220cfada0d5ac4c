/*
 * Turns a source text into finished scene text in three stages: parse it into ordered JSON, expand
 * it, and lay it out again under a header. The named tables are taken out of the document first,
 * and an Expander built on them walks what is left. For each row it first substitutes the row's
 * values into a copy and then expands that copy, so inner loops see outer values and a placeholder
 * still standing at expansion is an error. Problems found in the source are thrown as Error with
 * the source's name in front. Nothing is written to disk here; callers get strings back.
 */
#include "tools/scenegen/SceneExpand.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/scenegen/JsonLayout.h"
#include "tools/storytext/StoryText.h"

namespace pb::scenegen {

namespace {

using Json = nlohmann::ordered_json;

// Parses with comments and refuses a key written twice in one table (the parser would keep
// the last one silently).
Json parse(const std::string& text, const std::string& name) {
    // One set of keys per table still open, innermost last. Two sibling tables may both hold "id",
    // because the first one's set is popped before the second one's is pushed.
    std::vector<std::set<std::string>> keys;
    std::string duplicate;
    Json::parser_callback_t watch = [&](int, Json::parse_event_t event, Json& parsed) {
        if (event == Json::parse_event_t::object_start) keys.emplace_back();
        if (event == Json::parse_event_t::object_end && !keys.empty()) keys.pop_back();
        if (event == Json::parse_event_t::key && !keys.back().insert(parsed.get<std::string>()).second &&
            duplicate.empty())
            duplicate = parsed.get<std::string>();
        // Returning false would make the parser drop the value.
        return true;
    };
    Json doc;
    try {
        // The two flags are "throw on bad input" and "skip comments".
        doc = Json::parse(text, watch, true, true);
    } catch (const Json::exception& e) {
        throw Error(name + ": bad JSON: " + e.what());
    }
    // Checked after the parse, so a syntax error is reported ahead of a duplicate; of several
    // duplicates the first is named.
    if (!duplicate.empty()) throw Error(name + ": the key \"" + duplicate + "\" appears twice in one table");
    return doc;
}

// A value as it reads inside a longer text: a string without its quotes, anything else as JSON, so
// 3 gives "3" and true gives "true".
std::string scalarText(const Json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); }

// Holds the tables and options by reference, so both must outlive it. It is used through const
// methods; the one thing that changes is the cache of story texts.
class Expander {
public:
    Expander(const Json& tables, std::string file, const Options& options)
        : tables_(tables), file_(std::move(file)), options_(options) {}

    // Fills the placeholders of one row throughout a value.
    Json substitute(const Json& v, const Json& row) const {
        if (v.is_string()) {
            const std::string s = v.get<std::string>();
            // A text that is one placeholder takes the value as it is.
            if (s.size() > 3 && s.rfind("${", 0) == 0 && s.back() == '}' && s.find("${", 2) == std::string::npos) {
                // For "${ages}" (7 characters) this is substr(2, 4), "ages". "${a}-${b}" never
                // gets here because of its second "${", and "${a}}" looks up "a}" and, if the row
                // has no such key, falls through to fill().
                const std::string key = s.substr(2, s.size() - 3);
                if (row.contains(key)) return row[key];
            }
            return fill(s, row);
        }
        if (v.is_array()) {
            Json out = Json::array();
            for (const auto& e : v) out.push_back(substitute(e, row));
            return out;
        }
        // Tables that hold a nested forEach are filled as well, its table name and its "do"
        // included, which is how outer values reach inner loops.
        if (v.is_object()) {
            Json out = Json::object();
            for (auto it = v.begin(); it != v.end(); ++it) {
                const std::string key = fill(it.key(), row);
                // The parser's duplicate check cannot see this case: "${a}" and "${b}" differ in
                // the source but collide once both rows' values are the same, and the assignment
                // below would overwrite the first.
                if (out.contains(key)) throw Error(file_ + ": two keys become \"" + key + "\"");
                out[key] = substitute(it.value(), row);
            }
            return out;
        }
        return v;
    }

    // Expands every forEach below a value.
    Json expand(const Json& v, const std::string& at) const {
        if (v.is_array()) {
            Json out = Json::array();
            for (size_t i = 0; i < v.size(); ++i) {
                const Json& e = v[i];
                // Paths in messages count positions in the array being expanded, not in the longer
                // output array.
                const std::string here = at + "/" + std::to_string(i);
                if (!isForEach(e)) {
                    out.push_back(expand(e, here));
                    continue;
                }
                // A table without rows adds nothing, so the element simply disappears.
                for (const Json& row : rows(e, here)) {
                    Json copy = expand(substitute(e["do"], row), here + "/do");
                    // The test looks at "do" as written, not at the copy. With 3 rows, "do": [A,
                    // B] adds 6 elements, while "do": "${list}" or a story-texts value that turns
                    // into an array is added as one nested array per row.
                    if (e["do"].is_array())
                        for (auto& c : copy) out.push_back(std::move(c));
                    else
                        out.push_back(std::move(copy));
                }
            }
            return out;
        }
        if (v.is_object()) {
            // Array elements with a forEach are handled above and never recurse to here. What does
            // arrive is one used as a plain member, or directly as another's "do"; the latter has
            // to be wrapped in an array.
            if (v.contains("forEach")) throw Error(file_ + ": " + at + ": forEach works inside an array only");
            if (v.contains("storyTexts")) return storyTexts(v, at);
            Json out = Json::object();
            for (auto it = v.begin(); it != v.end(); ++it) {
                // Called for its exception alone; the result is dropped.
                expand(Json(it.key()), at);  // a key is checked like a text
                out[it.key()] = expand(it.value(), at + "/" + it.key());
            }
            return out;
        }
        if (v.is_string()) {
            const auto s = v.get<std::string>();
            // Every enclosing row has been applied by now, so nobody is left to fill a "${". Story
            // texts are inserted without passing through here, so their wording is not checked.
            if (auto p = s.find("${"); p != std::string::npos) {
                const size_t close = s.find('}', p);
                if (close == std::string::npos) throw Error(file_ + ": " + at + ": unclosed placeholder in \"" + s + "\"");
                throw Error(file_ + ": " + at + ": no row fills \"" + s.substr(p, close - p + 1) + "\"");
            }
        }
        return v;
    }

    // The rows of the table that a "files" source names.
    const Json& fileRows(const Json& files) const {
        // Wraps the table name in a throwaway forEach to reuse the checks of rows(). "forEach"
        // must be a text, which expandFiles() makes sure of: the reference then points into
        // tables_, whereas for an inline array it would point into the temporary.
        return rows(Json{{"forEach", files["forEach"]}, {"do", nullptr}}, "/files");
    }

private:
    static bool isForEach(const Json& e) { return e.is_object() && e.contains("forEach"); }

    // Returns the rows by reference, either from the element itself or from tables_, so the
    // element must stay alive while they are used. Placeholders of outer rows are already filled,
    // so "${layers}" has become an array or a table name.
    const Json& rows(const Json& e, const std::string& at) const {
        if (e.size() != 2 || !e.contains("do") || !(e["forEach"].is_string() || e["forEach"].is_array()))
            throw Error(file_ + ": " + at + ": write {\"forEach\": \"table\", \"do\": ...}");
        // A row may carry its own small table ("forEach": "${layers}" with an array there).
        if (e["forEach"].is_array()) {
            for (const auto& row : e["forEach"])
                if (!row.is_object()) throw Error(file_ + ": " + at + ": the rows of an inline table must be tables");
            return e["forEach"];
        }
        const std::string name = e["forEach"].get<std::string>();
        if (!tables_.contains(name) || !tables_[name].is_array())
            throw Error(file_ + ": " + at + ": no table \"" + name + "\" under \"tables\"");
        // contains() answers false on anything but a table, so without this check a row such as 5
        // would silently fill nothing.
        for (const auto& row : tables_[name])
            if (!row.is_object()) throw Error(file_ + ": the rows of table \"" + name + "\" must be tables");
        return tables_[name];
    }

    // One pass from left to right: with {"n": 3}, "p${n}_${k}" becomes "p3_${k}". Inserted values
    // are not scanned again in the same pass, so a value cannot trigger further filling from its
    // own row.
    std::string fill(const std::string& s, const Json& row) const {
        std::string out;
        for (size_t i = 0; i < s.size();) {
            const size_t open = s.find("${", i);
            if (open == std::string::npos) {
                out += s.substr(i);
                break;
            }
            const size_t close = s.find('}', open);
            if (close == std::string::npos) throw Error(file_ + ": unclosed placeholder in \"" + s + "\"");
            const std::string key = s.substr(open + 2, close - open - 2);
            out += s.substr(i, open - i);
            // Unknown here: left for an inner row to fill.
            out += row.contains(key) ? scalarText(row[key]) : s.substr(open, close - open + 1);
            i = close + 1;
        }
        return out;
    }

    // {"storyTexts": story, "entries": kind} becomes the story's texts of that kind.
    Json storyTexts(const Json& v, const std::string& at) const {
        const std::string here = file_ + ": " + at + ": ";
        for (auto it = v.begin(); it != v.end(); ++it)
            if (it.key() != "storyTexts" && it.key() != "entries")
                throw Error(here + "a story-texts value has only \"storyTexts\" and \"entries\", not \"" + it.key() +
                            "\"");
        for (const char* key : {"storyTexts", "entries"}) {
            if (!v.contains(key) || !v[key].is_string())
                throw Error(here + "write {\"storyTexts\": \"lm_eng\", \"entries\": \"pages\" or \"quests\"}");
            // Comes before the checks of the story name and kind, which would otherwise call
            // "${story}" a bad name instead of an unfilled placeholder.
            expand(v[key], at + "/" + key);  // an unfilled placeholder is named as such
        }
        const std::string story = v["storyTexts"].get<std::string>(), kind = v["entries"].get<std::string>();
        if (kind != "pages" && kind != "quests")
            throw Error(here + "\"entries\" is \"pages\" or \"quests\", not \"" + kind + "\"");
        const bool plainName = !story.empty() && std::all_of(story.begin(), story.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        });
        if (!plainName) throw Error(here + "the story \"" + story + "\" is not a plain name (a-z, 0-9, _)");
        // Tested only on use, so sources without story texts need no folder.
        if (options_.texts.empty()) throw Error(here + "story texts are used, but no texts folder was given");
        const storytext::StoryText& texts = readStory(story, here);
        Json out = Json::array();
        if (kind == "pages") {
            for (const auto& page : texts.pages) out.push_back(page);
        } else {
            // The controller writes the name and, from quest 1 on, a comma right before these.
            for (size_t q = 0; q < texts.quests.size(); ++q) out.push_back((q == 0 ? ", " : " ") + texts.quests[q]);
        }
        return out;
    }

    // Reads each story once per Expander, which also lists it once among the files read. The
    // returned reference stays valid when more stories are added, since a std::map does not move
    // its elements.
    const storytext::StoryText& readStory(const std::string& story, const std::string& here) const {
        if (auto found = stories_.find(story); found != stories_.end()) return found->second;
        const std::filesystem::path file = options_.texts / (story + ".txt");
        // With an error code a failed lookup counts as "not a file" and ends in the message below,
        // not in a filesystem exception.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec))
            throw Error(here + "no story texts \"" + story + "\" (" + file.string() + " is missing)");
        try {
            // The read runs before the map entry is made, so a file that fails to parse leaves no
            // empty story in the cache.
            auto& texts = stories_[story] = storytext::read(file);
            if (options_.read) options_.read->push_back(file);
            return texts;
        } catch (const storytext::Error& e) {
            throw Error(here + e.what());
        }
    }

    const Json& tables_;
    std::string file_;
    const Options& options_;
    mutable std::map<std::string, storytext::StoryText> stories_;
};

// Takes lines that start with "//" in the first column; a blank or indented line ends the block,
// and later comments are lost with the parse.
std::string leadingComments(const std::string& text) {
    std::istringstream in(text);
    std::string line, out;
    while (std::getline(in, line) && line.rfind("//", 0) == 0) out += line + "\n";
    return out;
}

std::string header(const std::string& name, const std::string& text) {
    return "// Built from " + name + " by tools/scenegen: edit the source, not this file.\n" + leadingComments(text);
}


// Having no slash and no leading dot keeps the name inside the output folder and rules out "." and
// "..".
bool plainFileName(const std::string& s) {
    return !s.empty() && s.front() != '.' && std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
               c == '.';
    });
}

// Both callers look up and erase keys right away, which needs a table.
Json parseSource(const std::string& text, const std::string& name) {
    Json doc = parse(text, name);
    if (!doc.is_object()) throw Error(name + ": expected a table at the top");
    return doc;
}

}  // namespace

std::string expand(std::string_view source, const std::string& name, const Options& options) {
    const std::string text(source);
    Json doc = parseSource(text, name);
    if (doc.contains("files"))
        throw Error(name + ": a source with \"files\" gives several files: expand it with scenegen --files");
    // The tables are copied before they are erased from the document; left in, they would be
    // expanded and written as part of the scene.
    const Json tables = doc.contains("tables") ? doc["tables"] : Json::object();
    doc.erase("tables");
    const Expander x(tables, name, options);
    return header(name, text) + written(x.expand(doc, ""));
}

std::vector<File> expandFiles(std::string_view source, const std::string& name, const Options& options) {
    const std::string text(source);
    Json doc = parseSource(text, name);
    const Json tables = doc.contains("tables") ? doc["tables"] : Json::object();
    doc.erase("tables");
    // The size is taken after "tables" is gone, so exactly "files" must remain and "tables" itself
    // is optional.
    if (!doc.contains("files") || doc.size() != 1)
        throw Error(name + ": write {\"files\": {\"forEach\": \"table\", \"name\": \"${key}\", \"do\": ...}, "
                           "\"tables\": ...} and nothing else at the top");
    const Json& files = doc["files"];
    if (!files.is_object() || files.size() != 3 || !files.contains("forEach") || !files["forEach"].is_string() ||
        !files.contains("name") || !files["name"].is_string() || !files.contains("do"))
        throw Error(name + ": /files: write {\"forEach\": \"table\", \"name\": \"${key}\", \"do\": ...}");
    // One Expander serves all rows, so a story used by several files is read once.
    const Expander x(tables, name, options);
    const std::string head = header(name, text);
    std::vector<File> out;
    std::set<std::string> names;
    for (const Json& row : x.fileRows(files)) {
        // A name that is only a placeholder keeps the value's kind: "${page}" with page 7 gives
        // the number 7 and is refused below, while "p${page}" gives the text "p7" and passes.
        const Json named = x.expand(x.substitute(files["name"], row), "/files/name");
        const std::string fileName = named.is_string() ? named.get<std::string>() : named.dump();
        if (!named.is_string() || !plainFileName(fileName))
            throw Error(name + ": /files/name: \"" + fileName + "\" is not a plain file name (a-z, A-Z, 0-9, _, -, .)");
        if (!names.insert(fileName).second)
            throw Error(name + ": /files/name: two files are named \"" + fileName + "\"");
        // Files are collected, not written, so an error in a later row throws before the caller
        // has any of them.
        out.push_back({fileName, head + written(x.expand(x.substitute(files["do"], row), "/files/do"))});
    }
    return out;
}

namespace {
// Pretty output that stays short: a value that fits on the line is written on it, larger
// tables and arrays get a line per member.
void write(std::string& out, const Json& v, int indent) {
    // Counted in bytes, with the indent but without the key in front or the comma behind. At
    // indent 4 a value of 106 bytes stays on one line and one of 107 is split; a long text or
    // number is written whole regardless.
    constexpr size_t kLine = 110;
    const std::string flat = v.dump();
    if (flat.size() + size_t(indent) <= kLine || !(v.is_object() || v.is_array()) || v.empty()) {
        out += flat;
        return;
    }
    const std::string pad(size_t(indent) + 2, ' ');
    out += v.is_object() ? "{\n" : "[\n";
    bool first = true;
    for (auto it = v.begin(); it != v.end(); ++it) {
        out += (first ? "" : ",\n") + pad;
        first = false;
        // Dumped as JSON so that quotes and backslashes in the key are escaped. Only tables have
        // keys; asking an array's iterator for one throws.
        if (v.is_object()) out += Json(it.key()).dump() + ": ";
        write(out, *it, indent + 2);
    }
    out += "\n" + std::string(size_t(indent), ' ') + (v.is_object() ? "}" : "]");
}

}  // namespace

// Members come out in the order they were inserted, because the JSON type is the ordered one.
std::string written(const nlohmann::ordered_json& v) {
    std::string out;
    write(out, v, 0);
    return out + "\n";
}

}  // namespace pb::scenegen
