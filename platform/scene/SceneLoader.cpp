/*
 * Turns scene and template JSON into trees of objects. A build parses a file, follows its base
 * first, creates the file's objects and components, then applies its overrides; field values are
 * only queued on the way and are read in a second pass, when each object that a reference can name
 * exists. The parsed documents stay in place for the whole build, because queued fields, ids and
 * error places point into them. Faults travel as exceptions inside a build and become the error
 * text of its result at the edge. Template references start a nested build through the store.
 */
#include "platform/scene/SceneLoader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <deque>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <thread>
#include <unordered_map>

#include "platform/core/Registry.h"
#include "platform/log/Log.h"
#include "platform/resources/ResourceKey.h"
#include "platform/resources/TypeName.h"
#include "platform/scene/JsonPrefetch.h"

namespace fs = std::filesystem;

namespace pb {

namespace {

// Ordered, so that fields, overrides and errors follow the order of the file.
using Json = nlohmann::ordered_json;

// Deepest level an object may have, with roots at 0: depth 128 is built, 129 is refused. It bounds
// the recursion between object and children.
constexpr int maxNesting = 128;
constexpr size_t maxBases = 16;

// JSON Pointer (RFC 6901) of a member or an element below `base`.
std::string member(const std::string& base, std::string_view key) {
    std::string out;
    out.reserve(base.size() + key.size() + 1);
    out += base;
    out += '/';
    // JSON Pointer reserves '~' and '/', so they are written "~0" and "~1": base "/overrides" and
    // key "/Root/Child" give "/overrides/~1Root~1Child". A key without them is appended whole.
    if (key.find_first_of("~/") == std::string_view::npos) return out += key;
    for (const char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

std::string element(const std::string& base, size_t i) { return base + "/" + std::to_string(i); }

// A place in a file, written out as a JSON Pointer only when a message needs it: nearly every
// value is read without one. A place names its parent, which must outlive it; its keys point
// into the file's parsed document or are literals.
class Place {
public:
    Place(std::string_view pointer) : root_(pointer) {}
    Place(const std::string& pointer) : root_(pointer) {}
    Place(const char* pointer) : root_(pointer) {}
    // A root worked out only when a message needs it.
    explicit Place(const std::function<std::string()>& pointer) : lazyRoot_(&pointer) {}
    Place(const Place& parent, std::string_view key) : parent_(&parent), key_(key) {}
    Place(const Place& parent, size_t index) : parent_(&parent), index_(index), isIndex_(true) {}

    // Walks the parents up to the root, then builds the pointer downwards: root "/objects", index
    // 0 and key "name" give "/objects/0/name". A lazy root is called here, which may search a
    // whole document.
    std::string str() const {
        std::vector<const Place*> chain;
        for (const Place* p = this; p; p = p->parent_) chain.push_back(p);
        std::string out = chain.back()->lazyRoot_ ? (*chain.back()->lazyRoot_)() : std::string(chain.back()->root_);
        for (auto it = chain.rbegin() + 1; it != chain.rend(); ++it)
            out = (*it)->isIndex_ ? element(out, (*it)->index_) : member(out, (*it)->key_);
        return out;
    }

private:
    std::string_view root_;
    const std::function<std::string()>* lazyRoot_ = nullptr;
    const Place* parent_ = nullptr;
    std::string_view key_;
    size_t index_ = 0;
    // Tells an index from a key, since index 0 and an empty key are both valid.
    bool isIndex_ = false;
};

// A refused file: thrown inside one build, returned as Loaded::error at the top.
struct Refusal {
    std::string message;
};

// Ends the build at the first fault: the exception unwinds to build(), which returns the message
// as the error. An empty pointer, the whole document, is shown as "/".
[[noreturn]] void refuse(const std::string& file, const Place& place, const std::string& what) {
    const std::string path = place.str();
    throw Refusal{fmt::format("{}: {}: {}", file, path.empty() ? "/" : path, what)};
}

// A fault inside a field value, with the place in the file where it was found.
struct ValueError : FieldError {
    ValueError(std::string where, const std::string& what) : FieldError(what), path(std::move(where)) {}
    std::string path;
};

std::string describe(const Json& v) {
    switch (v.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return v.get<bool>() ? "true" : "false";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float: return "the number " + v.dump();
        case Json::value_t::string: {
            std::string s = v.get<std::string>();
            if (s.size() > 40) {
                // The cut steps back over UTF-8 continuation bytes (10xxxxxx) so that no character
                // is split: if a two-byte character fills bytes 39 and 40, byte 40 is a
                // continuation, the cut goes to 39 and the character is dropped whole.
                size_t cut = 40;
                while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
                s = s.substr(0, cut) + "...";
            }
            return "the text \"" + s + "\"";
        }
        case Json::value_t::array: return "an array";
        case Json::value_t::object: return "a table";
        default: return "a value";
    }
}

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

// Levenshtein distance without regard to letter case, kept in one row: before step i, row[j] is
// the distance from the first i - 1 characters of a to the first j of b. "postion" to "position"
// gives 1.
size_t editDistance(std::string_view a, std::string_view b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        // Keeps the previous row's value at j - 1, which the loop has already overwritten when it
        // needs it.
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                              std::tolower(static_cast<unsigned char>(b[j - 1]));
            const size_t next = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = row[j];
            row[j] = next;
        }
    }
    return row[b.size()];
}

// " (did you mean "X"?)" for a near miss among the known names.
std::string nearMiss(std::string_view name, const std::vector<std::string>& known) {
    const std::string* best = nullptr;
    // A suggestion needs fewer than 3 edits and fewer than the name has characters; otherwise a
    // one-letter name would match any other one-letter name. On a tie the first known name stays,
    // as only a smaller distance replaces it.
    size_t bestDistance = std::min<size_t>(3, name.size());
    for (const auto& k : known) {
        const size_t d = editDistance(name, k);
        if (d < bestDistance) {
            best = &k;
            bestDistance = d;
        }
    }
    return best ? fmt::format(" (did you mean \"{}\"?)", *best) : "";
}

std::vector<std::string> fieldNames(const ClassInfo& info) {
    std::vector<std::string> out;
    for (const auto& f : info.fields) out.push_back(f.name);
    return out;
}

// A file's bytes; nothing when it cannot be read.
std::optional<std::string> readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    if (in) content << in.rdbuf();
    // An empty file gives an empty text rather than nothing: inserting no characters sets the fail
    // bit of `content`, not of `in`.
    if (!in || in.bad()) return std::nullopt;
    return std::move(content).str();
}

// Whether `target` is `node` or below it; `at` is then its JSON Pointer.
bool findValue(const Json& node, const Json* target, std::string& at) {
    // Values are compared by address, as two places may hold equal content. Each step down extends
    // `at` and each failed branch cuts it back to its length on entry, so after a search without a
    // result `at` is what it was.
    if (&node == target) return true;
    const size_t keep = at.size();
    if (node.is_object()) {
        for (auto it = node.begin(); it != node.end(); ++it) {
            at = member(at, it.key());
            if (findValue(it.value(), target, at)) return true;
            at.resize(keep);
        }
    } else if (node.is_array()) {
        for (size_t i = 0; i < node.size(); ++i) {
            at = element(at, i);
            if (findValue(node[i], target, at)) return true;
            at.resize(keep);
        }
    }
    return false;
}

// Builds the document as the parser reads it, like the library's own builder, and notes the
// first key that appears twice in one table, which the library would merge silently (an
// override written twice loses the first). Parse errors are thrown as the library's.
class DocumentBuilder {
public:
    using string_t = Json::string_t;

    explicit DocumentBuilder(Json& root) : root_(root) {}

    bool null() { return value(nullptr); }
    bool boolean(bool v) { return value(v); }
    bool number_integer(Json::number_integer_t v) { return value(v); }
    bool number_unsigned(Json::number_unsigned_t v) { return value(v); }
    bool number_float(Json::number_float_t v, const string_t&) { return value(v); }
    bool string(string_t& v) { return value(std::move(v)); }
    bool binary(Json::binary_t& v) { return value(std::move(v)); }
    bool start_object(std::size_t) {
        // The pointer pushed here stays good while the container is open: its parent gets no
        // further element until it is closed, so the parent's storage does not move.
        open_.push_back(place(Json::value_t::object));
        return true;
    }
    bool key(string_t& k) {
        auto& table = open_.back()->get_ref<Json::object_t&>();
        // emplace leaves an existing member alone and reports it. Only the first repeat is noted,
        // and its path is worked out at once, while open_ still leads to the table. The member's
        // old value is then replaced by the one that follows.
        const auto [at, added] = table.emplace(std::move(k), nullptr);
        if (!added && !duplicate_) duplicate_ = Duplicate{pathOfOpenTable(), at->first};
        element_ = &at->second;
        return true;
    }
    bool end_object() { return close(); }
    bool start_array(std::size_t) {
        open_.push_back(place(Json::value_t::array));
        return true;
    }
    bool end_array() { return close(); }
    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& e) {
        throw e;
    }

    struct Duplicate {
        std::string table;  // JSON Pointer of the table
        std::string key;
    };
    const std::optional<Duplicate>& duplicate() const { return duplicate_; }

private:
    template <class V>
    bool value(V&& v) {
        place(std::forward<V>(v));
        return true;
    }
    // Puts the value where the parser is: the root, the next element of an array, or the
    // member whose key came last.
    template <class V>
    Json* place(V&& v) {
        if (open_.empty()) {
            root_ = Json(std::forward<V>(v));
            return &root_;
        }
        if (Json& in = *open_.back(); in.is_array()) {
            auto& list = in.get_ref<Json::array_t&>();
            list.emplace_back(std::forward<V>(v));
            return &list.back();
        }
        *element_ = Json(std::forward<V>(v));
        return element_;
    }
    bool close() {
        open_.pop_back();
        return true;
    }
    std::string pathOfOpenTable() const {
        std::string path;
        findValue(root_, open_.back(), path);
        return path;
    }

    Json& root_;
    std::vector<Json*> open_;  // the tables and arrays being read, outermost first
    // The slot of the key read last, filled by the value right after it. The next key may move the
    // table's members, and sets the slot anew.
    Json* element_ = nullptr;
    std::optional<Duplicate> duplicate_;
};

// Parses JSON (comments allowed) and refuses keys that appear twice in one table.
Json parseJson(std::string_view text, const std::string& file) {
    Json doc;
    DocumentBuilder builder(doc);
    try {
        Json::sax_parse(text.begin(), text.end(), &builder, nlohmann::detail::input_format_t::json, true, true);
    } catch (const Json::exception& e) {
        // Syntax errors, and numbers beyond the range of a double.
        std::string what = e.what();
        if (auto close = what.find("] "); what.rfind("[json.exception", 0) == 0 && close != std::string::npos)
            what = what.substr(close + 2);
        throw Refusal{fmt::format("{}: bad JSON: {}; fix the syntax there", file, what)};
    }
    // Looked at only after the whole text has parsed, so a syntax error is reported first, even if
    // it comes later in the file.
    if (const auto& d = builder.duplicate())
        throw Refusal{fmt::format("{}: {}: the key \"{}\" appears twice in this table; keep one", file,
                                  d->table.empty() ? "/" : d->table, d->key)};
    return doc;
}

class Build;

// FieldInput over one JSON value, for the registry's field readers.
class JsonInput final : public FieldInput {
public:
    // The value is held by reference and the place by copy, but the copy still names its parent by
    // address: both the value and the parent place must outlive the input.
    JsonInput(Build& build, const Json& value, const Place& place) : build_(build), value_(value), place_(place) {}

    bool isNull() override { return value_.is_null(); }
    bool isString() override { return value_.is_string(); }
    bool readBool() override {
        expect(value_.is_boolean(), "true or false");
        return value_.get<bool>();
    }
    double readNumber() override {
        expect(value_.is_number(), "a number");
        const double d = value_.get<double>();
        if (!std::isfinite(d)) fail("the number is too large");
        return d;
    }
    std::string readString() override {
        expect(value_.is_string(), "a text in quotes");
        return value_.get<std::string>();
    }
    void readArray(const std::function<void(FieldInput&)>& each) override {
        expect(value_.is_array(), "an array [...]");
        for (size_t i = 0; i < value_.size(); ++i) {
            const Place at(place_, i);
            JsonInput e(build_, value_[i], at);
            within(e, [&] { each(e); });
        }
    }
    void readMembers(const std::function<void(const std::string&, FieldInput&)>& each) override {
        expect(value_.is_object(), "a table {...}");
        for (auto it = value_.begin(); it != value_.end(); ++it) {
            const Place at(place_, it.key());
            JsonInput e(build_, it.value(), at);
            within(e, [&] { each(it.key(), e); });
        }
    }
    Object* readObject() override;
    std::shared_ptr<Asset> readAsset(std::type_index type) override;

private:
    // A fault that the field's reader finds while it looks at an element belongs to that element.
    template <class F>
    static void within(const JsonInput& e, F&& f) {
        // The innermost element turns a plain FieldError into a ValueError with its place; the
        // outer levels pass that on unchanged, so the message points at the deepest value.
        // ValueError derives from FieldError and therefore has to be caught first.
        try {
            f();
        } catch (const ValueError&) {
            throw;
        } catch (const FieldError& err) {
            throw ValueError(e.place_.str(), err.what());
        }
    }
    void expect(bool ok, std::string_view what) const {
        if (!ok) fail(fmt::format("expected {}, found {}", what, describe(value_)));
    }
    [[noreturn]] void fail(const std::string& what) const { throw ValueError(place_.str(), what); }

    Build& build_;
    const Json& value_;
    Place place_;
};

// One load: a file, its bases, and the objects built from them.
class Build {
public:
    // `ahead` may have parsed files already.
    Build(ResourceStore& store, JsonPrefetch* ahead) : store_(store), ahead_(ahead) {}
    ~Build() {
        // Freeing the documents of a large file takes a millisecond or more.
        if (!ahead_) return;
        std::vector<Json> docs;
        for (auto& d : docs_) docs.push_back(std::move(d.second));
        ahead_->discard(std::move(docs));
    }

    // Builds a file (after its base, if it names one). `from` and `fromPath` say who asked.
    void file(const fs::path& path, const std::string* from = nullptr, const std::string& fromPath = {});
    void text(std::string_view text, std::string name);
    void parsed(Json doc, std::string name);
    // Sets every field given in the files, once every object exists.
    void readFields();

    Object* findId(const std::string& id) const {
        auto it = ids_.find(id);
        return it == ids_.end() ? nullptr : it->second.object;
    }
    ResourceStore& store() { return store_; }
    void referenced(std::string name) { lastReference_ = std::move(name); }

    // Holds the finished root objects, a base's before those of the file that names it. ids_ and
    // pending_ point into these trees without owning anything.
    SceneRoots roots;

private:
    // Where a value was found is looked up only for a message that comes later.
    struct Pending {
        // Pointers into the object tree and into docs_, which both stay put until the build ends.
        // `file` is the name string inside docs_; pointerOf finds the document by its address.
        Component* component;
        const Json* fields;
        const std::string* file;
    };
    struct IdEntry {
        Object* object;
        const Json* id;
        const std::string* file;
    };
    // The JSON Pointer of a value in one of the files built.
    std::string pointerOf(const Json* value, const std::string& file) const;

    void document(const Json& doc, const std::string& file);
    std::unique_ptr<Object> object(const Json& j, const std::string& file, const Place& path, int depth);
    void placement(Object& o, const Json& j, const std::string& file, const Place& path);
    void transform(Object& o, const Json& j, const std::string& file, const Place& path);
    void rect(Object& o, const Json& j, const std::string& file, const Place& path);
    void component(Object& o, const Json& j, const std::string& file, const Place& path);
    void overrides(const Json& j, const std::string& file, const Place& path);
    void components(Object& o, const Json& j, const std::string& file, const Place& path);
    void children(Object& o, const Json& j, const std::string& file, const Place& path, int depth);
    Component& componentOf(Object& o, const std::string& type, const std::string& file, const Place& path);
    const ClassInfo& classNamed(const std::string& type, const std::string& file, const Place& path);
    Object* byPath(std::string_view path) const;

    template <class F>
    auto read(const Json& j, const std::string& file, const Place& path, std::string_view what, F&& reader) {
        // A plain FieldError is reported at the whole value, a ValueError at the nested place it
        // carries; either ends the build.
        JsonInput in(*this, j, path);
        try {
            return reader(in);
        } catch (const ValueError& e) {
            refuse(file, e.path, fmt::format("{}: {}", what, e.what()));
        } catch (const FieldError& e) {
            refuse(file, path, fmt::format("{}: {}", what, e.what()));
        }
    }
    std::string textOf(const Json& j, const std::string& file, const Place& path, std::string_view what) {
        return read(j, file, path, what, [](JsonInput& in) { return in.readString(); });
    }
    bool flagOf(const Json& j, const std::string& file, const Place& path, std::string_view what) {
        return read(j, file, path, what, [](JsonInput& in) { return in.readBool(); });
    }
    Vec2 vec2Of(const Json& j, const std::string& file, const Place& path, std::string_view what) {
        return read(j, file, path, what, [](JsonInput& in) {
            Vec2 v;
            FieldTraits<Vec2>::read(v, in);
            return v;
        });
    }
    Numbers numbersOf(const Json& j, const std::string& file, const Place& path, std::string_view what, size_t least,
                      size_t most) {
        // A number on its own is accepted in place of an array and gives a size of 1, whatever
        // `least` says; each caller decides what one number means, or refuses it.
        if (j.is_number()) return {{read(j, file, path, what, [](JsonInput& in) { return in.readNumber(); })}, 1};
        return read(j, file, path, what, [&](JsonInput& in) { return readNumbers(in, least, most); });
    }

    ResourceStore& store_;
    std::deque<std::pair<std::string, Json>> docs_;  // file name and contents; a deque keeps them in place
    JsonPrefetch* ahead_;
    struct Link {
        fs::path path;
        std::optional<fs::path> real;  // made when a base is followed
    };
    std::vector<Link> chain_;  // files being built, to find cycles of bases
    std::unordered_map<std::string, IdEntry> ids_;
    std::vector<Pending> pending_;
    std::string lastReference_;  // id or template key last read by the field being read
};

void expectTable(const Json& j, const std::string& file, const Place& path, std::string_view what) {
    if (!j.is_object()) refuse(file, path, fmt::format("expected {} as a table {{...}}, found {}", what, describe(j)));
}

void expectArray(const Json& j, const std::string& file, const Place& path, std::string_view what) {
    if (!j.is_array()) refuse(file, path, fmt::format("expected {} as an array [...], found {}", what, describe(j)));
}

void checkKeys(const Json& j, const std::string& file, const Place& path,
               std::initializer_list<std::string_view> known, std::string_view what) {
    // Call expectTable first, as an array's iterator has no key and throws. An unknown key is
    // refused because its value would otherwise be lost in silence: "postion" ends the build with
    // a hint at "position".
    for (auto it = j.begin(); it != j.end(); ++it)
        if (std::find(known.begin(), known.end(), it.key()) == known.end()) {
            const std::vector<std::string> names(known.begin(), known.end());
            refuse(file, Place(path, it.key()),
                   fmt::format("unknown key \"{}\" in {}{}; the keys are: {}", it.key(), what,
                               nearMiss(it.key(), names), joined(names)));
        }
}

Object* JsonInput::readObject() {
    // Null means no object. A reference is a table with one single member, so {"ref": "a", "x": 1}
    // is refused instead of half read.
    if (value_.is_null()) return nullptr;
    const bool isRef = value_.is_object() && value_.size() == 1 && value_.contains("ref");
    const bool isTemplate = value_.is_object() && value_.size() == 1 && value_.contains("template");
    if (!isRef && !isTemplate)
        fail(fmt::format("expected {{\"ref\": id}} or {{\"template\": key}}, found {}", describe(value_)));
    const Json& name = isRef ? value_["ref"] : value_["template"];
    const Place at(place_, isRef ? "ref" : "template");
    const auto where = [&] { return at.str(); };
    if (!name.is_string()) throw ValueError(where(), fmt::format("expected a text in quotes, found {}", describe(name)));
    const std::string key = name.get<std::string>();
    if (isRef) {
        // The ids are complete here, because fields are read after the trees are built; a
        // reference may therefore name an object further down in the file.
        Object* o = build_.findId(key);
        if (!o)
            throw ValueError(where(), fmt::format("no object has the id \"{}\"; give the object \"id\": \"{}\" or fix "
                                                "the reference", key, key));
        build_.referenced(key);
        return o;
    }
    // The result is the root of the shared cached template, not a copy. The plain pointer stays
    // good after `t` is gone because the store keeps the asset for the whole run.
    auto t = build_.store().load<Template>(key);
    if (!t || !t->root)
        throw ValueError(where(), fmt::format("the template \"{}\" could not be loaded (the log says why); fix the key "
                                            "or the template", printableKey(key)));
    build_.referenced(key);
    return t->root.get();
}

std::shared_ptr<Asset> JsonInput::readAsset(std::type_index type) {
    if (value_.is_null()) return nullptr;
    // The key comes as a text or inside a table with the single member "asset" or "template";
    // `inner` remembers which, so that an error points at the text and not at the table around it.
    const Json* key = &value_;
    const char* inner = nullptr;
    if (value_.is_object() && value_.size() == 1 && (value_.contains("asset") || value_.contains("template"))) {
        inner = value_.contains("asset") ? "asset" : "template";
        key = &value_[inner];
    } else if (!value_.is_string()) {
        fail(fmt::format("expected an asset key \"folder\\\\file\" or {{\"asset\": key}}, found {}", describe(value_)));
    }
    const auto where = [&] { return inner ? Place(place_, inner).str() : place_.str(); };
    if (!key->is_string()) throw ValueError(where(), fmt::format("expected a text in quotes, found {}", describe(*key)));
    const std::string k = key->get<std::string>();
    if (!build_.store().hasLoader(type))
        throw ValueError(where(), fmt::format("no loader is registered for {}; the program registers one before it "
                                            "loads content", typeName(type)));
    auto asset = build_.store().loadAny(type, k);
    if (!asset)
        throw ValueError(where(), fmt::format("the {} \"{}\" could not be loaded (the log says why); fix the key or add "
                                            "the file", typeName(type), printableKey(k)));
    return asset;
}

void Build::file(const fs::path& path, const std::string* from, const std::string& fromPath) {
    // Only a base can close a cycle, and a real path costs a system call for each folder in
    // it: files are compared by their real paths only once a base is followed.
    const auto real = [](const fs::path& p) {
        // When the real path cannot be worked out, the path as given is compared instead.
        std::error_code ec;
        fs::path r = fs::weakly_canonical(p, ec);
        return ec ? p : r;
    };
    std::optional<fs::path> id;
    if (from) {
        id = real(path);
        bool cycle = false;
        // The loop goes through the whole chain even after a match, since the message below reads
        // the real path of each link. With a.json based on b.json and b.json on a.json, the chain
        // is a, b and the new id is a: "a.json -> b.json -> a.json".
        for (Link& c : chain_) {
            if (!c.real) c.real = real(c.path);
            cycle = cycle || *c.real == *id;
        }
        if (cycle) {
            std::string names;
            for (const Link& c : chain_) names += c.real->filename().string() + " -> ";
            refuse(*from, fromPath, fmt::format("the bases form a cycle ({}{}); remove one of the \"base\" keys", names,
                                                id->filename().string()));
        }
    }
    if (from && chain_.size() >= maxBases)
        refuse(*from, fromPath, fmt::format("more than {} bases in a chain; start from a nearer base", maxBases));
    // A document parsed ahead is looked up by the path as given, not by the real path. When there
    // is none, or its parse failed, the file is read and parsed below, and a fault is reported
    // from there.
    if (std::optional<Json> doc = ahead_ ? ahead_->take(path) : std::nullopt) {
        // The link is on the chain while the file's own base is followed, which happens inside
        // parsed(). A refusal skips the pop, but then the whole build is dropped.
        chain_.push_back({path, id});
        parsed(std::move(*doc), path.string());
        chain_.pop_back();
        return;
    }
    const std::optional<std::string> content = readText(path);
    if (!content) {
        if (from) refuse(*from, fromPath, fmt::format("cannot read the base file \"{}\"", path.string()));
        throw Refusal{fmt::format("{}: cannot read the file", path.string())};
    }
    chain_.push_back({path, id});
    text(*content, path.string());
    chain_.pop_back();
}

void Build::text(std::string_view text, std::string name) {
    Json doc = parseJson(text, name);
    parsed(std::move(doc), std::move(name));
}

void Build::parsed(Json doc, std::string name) {
    // The document is moved into docs_ before anything reads it, and name and contents are passed
    // on by reference from there: ids_ and pending_ keep their addresses, and a later emplace_back
    // for another file leaves the deque's elements where they are.
    docs_.emplace_back(std::move(name), std::move(doc));
    document(docs_.back().second, docs_.back().first);
}

void Build::document(const Json& doc, const std::string& file) {
    expectTable(doc, file, "", "the file's content");
    checkKeys(doc, file, "", {"base", "objects", "overrides"}, "the file");
    // The base is built in full, its own overrides included, before this file's objects. Its roots
    // and queued fields therefore come first, and this file's overrides can address its objects.
    if (auto b = doc.find("base"); b != doc.end()) {
        const std::string key = textOf(*b, file, "/base", "the base");
        auto path = store_.resolve(key, {".json"});
        if (!path)
            refuse(file, "/base", fmt::format("the base \"{}\" is not in the content roots; fix the key",
                                              printableKey(key)));
        this->file(*path, &file, "/base");
    }
    if (auto objs = doc.find("objects"); objs != doc.end()) {
        expectArray(*objs, file, "/objects", "the objects");
        const Place objects("/objects");
        for (size_t i = 0; i < objs->size(); ++i) roots.push_back(object((*objs)[i], file, Place(objects, i), 0));
    }
    if (auto o = doc.find("overrides"); o != doc.end()) overrides(*o, file, "/overrides");
}

std::unique_ptr<Object> Build::object(const Json& j, const std::string& file, const Place& path, int depth) {
    if (depth > maxNesting)
        refuse(file, path, fmt::format("objects are nested more than {} deep; flatten the tree", maxNesting));
    expectTable(j, file, path, "an object");
    checkKeys(j, file, path, {"id", "name", "tag", "active", "transform", "rect", "components", "children"},
              "an object");
    std::string id;
    if (auto it = j.find("id"); it != j.end()) {
        const Place where(path, "id");
        id = textOf(*it, file, where, "the id");
        // A leading '/' is kept for paths of names: overrides() decides by it whether a key is a
        // path or an id.
        if (id.empty() || id.front() == '/')
            refuse(file, where, fmt::format("the id \"{}\" cannot be used: an id is not empty and does not start "
                                            "with '/'", id));
        // ids_ is shared by the file and its bases, so an id has to be unique across the chain;
        // the message gives the place of the first use.
        if (auto seen = ids_.find(id); seen != ids_.end())
            refuse(file, where, fmt::format("the id \"{}\" is used twice (also at {}); give each object its own id",
                                            id, *seen->second.file + " " + pointerOf(seen->second.id, *seen->second.file)));
    }
    std::string name = id.empty() ? "Object" : id;
    if (auto it = j.find("name"); it != j.end()) name = textOf(*it, file, Place(path, "name"), "the name");
    auto o = std::make_unique<Object>(std::move(name));
    // Registered before the children are built, so a child that repeats its parent's id is
    // refused. The entry points at the id in the document, from which pointerOf can work out the
    // place.
    if (!id.empty()) ids_[id] = {o.get(), &*j.find("id"), &file};
    placement(*o, j, file, path);
    if (auto it = j.find("components"); it != j.end()) components(*o, *it, file, Place(path, "components"));
    if (auto it = j.find("children"); it != j.end()) children(*o, *it, file, Place(path, "children"), depth);
    return o;
}

void Build::components(Object& o, const Json& j, const std::string& file, const Place& path) {
    expectArray(j, file, path, "the components");
    for (size_t i = 0; i < j.size(); ++i) component(o, j[i], file, Place(path, i));
}

void Build::children(Object& o, const Json& j, const std::string& file, const Place& path, int depth) {
    expectArray(j, file, path, "the children");
    for (size_t i = 0; i < j.size(); ++i) o.addChild(object(j[i], file, Place(path, i), depth + 1));
}

void Build::placement(Object& o, const Json& j, const std::string& file, const Place& path) {
    if (auto it = j.find("tag"); it != j.end()) o.setTag(textOf(*it, file, Place(path, "tag"), "the tag"));
    if (auto it = j.find("active"); it != j.end()) o.setActive(flagOf(*it, file, Place(path, "active"), "active"));
    // The rect first: it decides whether the position may carry x and y.
    if (auto it = j.find("rect"); it != j.end()) rect(o, *it, file, Place(path, "rect"));
    if (auto it = j.find("transform"); it != j.end()) transform(o, *it, file, Place(path, "transform"));
}

void Build::transform(Object& o, const Json& j, const std::string& file, const Place& path) {
    expectTable(j, file, path, "the transform");
    checkKeys(j, file, path, {"position", "rotation", "scale"}, "the transform");
    if (auto it = j.find("position"); it != j.end()) {
        const Place where(path, "position");
        const auto n = numbersOf(*it, file, where, "the position", 2, 3);
        // numbersOf lets a lone number through, which says nothing of y, so it is refused here.
        // With [x, y] z becomes 0, also in an override of an object that had another z.
        if (n.size() < 2) refuse(file, where, "expected the position as [x, y] or [x, y, z]");
        const Vec3 p{float(n[0]), float(n[1]), n.size() > 2 ? float(n[2]) : 0.0f};
        if (WidgetRect* r = o.widget()) {
            if (p.x != 0 || p.y != 0)
                refuse(file, where, "a widget is placed by rect.anchoredPosition; give the position as [0, 0, z] or "
                                    "leave it out");
            // The call is given 0 for x and y; saving the anchored position and writing it back
            // makes sure that the rect's values stand and only z is taken from the transform.
            const Vec2 keep = r->anchoredPosition;
            o.setLocalPosition(p);
            r->anchoredPosition = keep;
        } else {
            o.setLocalPosition(p);
        }
    }
    if (auto it = j.find("rotation"); it != j.end()) {
        const auto n = numbersOf(*it, file, Place(path, "rotation"), "the rotation (Euler degrees)", 3, 3);
        // A single number turns the object about z alone: 90 is the same as [0, 0, 90].
        o.setLocalEuler(n.size() == 1 ? Vec3{0, 0, float(n[0])} : Vec3{float(n[0]), float(n[1]), float(n[2])});
    }
    if (auto it = j.find("scale"); it != j.end()) {
        const auto n = numbersOf(*it, file, Place(path, "scale"), "the scale", 2, 3);
        // One number scales all three axes: 2 gives (2, 2, 2). Two numbers leave z at 1: [2, 3]
        // gives (2, 3, 1).
        if (n.size() == 1)
            o.setLocalScale({float(n[0]), float(n[0]), float(n[0])});
        else
            o.setLocalScale({float(n[0]), float(n[1]), n.size() > 2 ? float(n[2]) : 1.0f});
    }
}

void Build::rect(Object& o, const Json& j, const std::string& file, const Place& path) {
    expectTable(j, file, path, "the rect");
    checkKeys(j, file, path, {"anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta"}, "the rect");
    // Any rect makes the object a widget, even an empty table. Below, only the keys that are given
    // are written.
    WidgetRect& r = o.makeWidget();
    const std::pair<const char*, Vec2*> parts[] = {{"anchorMin", &r.anchorMin},
                                                   {"anchorMax", &r.anchorMax},
                                                   {"pivot", &r.pivot},
                                                   {"anchoredPosition", &r.anchoredPosition},
                                                   {"sizeDelta", &r.sizeDelta}};
    for (const auto& [key, target] : parts)
        if (auto it = j.find(key); it != j.end()) *target = vec2Of(*it, file, Place(path, key), key);
}

const ClassInfo& Build::classNamed(const std::string& type, const std::string& file, const Place& path) {
    const ClassInfo* info = Registry::instance().find(type);
    if (!info)
        refuse(file, path, fmt::format("unknown component \"{}\"{}; fix the name or register the class with "
                                       "pb::registerComponent", type, nearMiss(type, Registry::instance().names())));
    return *info;
}

void Build::component(Object& o, const Json& j, const std::string& file, const Place& path) {
    expectTable(j, file, path, "a component");
    checkKeys(j, file, path, {"type", "enabled", "fields"}, "a component");
    auto t = j.find("type");
    if (t == j.end()) refuse(file, path, "a component needs \"type\": the name of its registered class");
    const Place where(path, "type");
    const ClassInfo& info = classNamed(textOf(*t, file, where, "the type"), file, where);
    // A class can be registered without a create function; its name still works in overrides,
    // where componentOf also matches derived classes.
    if (!info.create)
        refuse(file, where, fmt::format("component \"{}\" cannot be placed (it is abstract); use a class derived "
                                        "from it", info.name));
    // The component is created and enabled or disabled now, but its fields wait in pending_, since
    // they may refer to objects that are not built yet.
    Component* c = o.add(info.create(), info);
    if (auto e = j.find("enabled"); e != j.end()) c->setEnabled(flagOf(*e, file, Place(path, "enabled"), "enabled"));
    if (auto f = j.find("fields"); f != j.end()) {
        expectTable(*f, file, Place(path, "fields"), "the fields");
        pending_.push_back({c, &*f, &file});
    }
}

Component& Build::componentOf(Object& o, const std::string& type, const std::string& file, const Place& path) {
    const ClassInfo& info = classNamed(type, file, path);
    // Takes the first component that is of the class or derived from it. With two such components
    // on an object, the second cannot be addressed by this name.
    for (const auto& c : o.components())
        if (c->classInfo().isA(info)) return *c;
    refuse(file, path, fmt::format("object \"{}\" has no component \"{}\"; add it with \"addComponents\" or fix the "
                                   "name", o.name(), type));
}

Object* Build::byPath(std::string_view path) const {
    std::vector<std::string_view> names;
    // start skips the leading '/'. The loop runs while start <= size, so a trailing '/' yields an
    // empty last name, which is refused like the one in "/Root//Child"; "/Root/Child" gives Root
    // and Child.
    for (size_t start = 1; start <= path.size();) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (end == start) return nullptr;
        names.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    if (names.empty()) return nullptr;
    Object* at = nullptr;
    // Among roots or children of the same name the first wins, and the search does not go back to
    // try the next: if only the second "Menu" has the wanted child, the path finds nothing.
    for (const auto& r : roots)
        if (r->name() == names[0]) {
            at = r.get();
            break;
        }
    for (size_t i = 1; at && i < names.size(); ++i) {
        Object* next = nullptr;
        for (const auto& ch : at->children())
            if (ch->name() == names[i]) {
                next = ch.get();
                break;
            }
        at = next;
    }
    return at;
}

void Build::overrides(const Json& j, const std::string& file, const Place& path) {
    expectTable(j, file, path, "the overrides (keyed by id or by /path/of/names)");
    // Overrides apply in the order of the file, at once except for fields. A path is matched
    // against the names as they are by then: after an override has renamed Root to Main, later
    // ones have to write "/Main".
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const Place at(path, key);
        const bool byNames = !key.empty() && key.front() == '/';
        Object* target = byNames ? byPath(key) : findId(key);
        if (!target)
            refuse(file, at, byNames ? fmt::format("no object at the path \"{}\"; give the names from a root down, "
                                                   "separated by '/'", key)
                                     : fmt::format("no object has the id \"{}\"; fix the id or address the object by "
                                                   "its path (\"/Root/Child\")", key));
        const Json& change = it.value();
        expectTable(change, file, at, "an override");
        checkKeys(change, file, at,
                  {"name", "tag", "active", "transform", "rect", "fields", "enabled", "addComponents", "addChildren"},
                  "an override");
        if (auto n = change.find("name"); n != change.end())
            target->setName(textOf(*n, file, Place(at, "name"), "the name"));
        placement(*target, change, file, at);
        // Additions come before "enabled" and "fields", so one override can add a component and
        // set it up by name.
        if (auto c = change.find("addComponents"); c != change.end())
            components(*target, *c, file, Place(at, "addComponents"));
        if (auto c = change.find("addChildren"); c != change.end()) {
            // Counts the target's parents, so that added children keep to the same nesting limit
            // as the rest of the tree: a root has 0, and its children are built at 1.
            int depth = 0;
            for (Object* p = target; p->parent(); p = p->parent()) ++depth;
            children(*target, *c, file, Place(at, "addChildren"), depth);
        }
        if (auto e = change.find("enabled"); e != change.end()) {
            const Place where(at, "enabled");
            expectTable(*e, file, where, "the enabled flags (keyed by component)");
            for (auto c = e->begin(); c != e->end(); ++c) {
                const Place w(where, c.key());
                componentOf(*target, c.key(), file, w).setEnabled(flagOf(c.value(), file, w, "enabled"));
            }
        }
        if (auto f = change.find("fields"); f != change.end()) {
            const Place where(at, "fields");
            expectTable(*f, file, where, "the fields (keyed by component)");
            for (auto c = f->begin(); c != f->end(); ++c) {
                const Place w(where, c.key());
                Component& comp = componentOf(*target, c.key(), file, w);
                expectTable(c.value(), file, w, "the fields");
                // Queued behind the fields found so far, so these values are read after those the
                // object was built with.
                pending_.push_back({&comp, &c.value(), &file});
            }
        }
    }
}

std::string Build::pointerOf(const Json* value, const std::string& file) const {
    // The document is found by the address of its name and not by the text, so `file` has to be
    // the very string stored in docs_. The value is then searched for through the whole document,
    // a cost paid only for a message.
    std::string at;
    for (const auto& [name, doc] : docs_)
        if (&name == &file && findValue(doc, value, at)) return at;
    return at;
}

void Build::readFields() {
    // The queue is in build order: a base's fields, its overrides, this file's fields, its
    // overrides. Where a base gives a field 2 and an override gives it 3, both are read and 3
    // comes last. A template loaded for a field has a Build of its own, so this queue does not
    // grow during the loop.
    for (const Pending& p : pending_) {
        // Wrapped in a function so that the search runs only if a message asks for the place.
        // Place keeps the address of the std::function, so it has to be a named variable that
        // outlives `fields`.
        const std::function<std::string()> fieldsAt = [&] { return pointerOf(p.fields, *p.file); };
        const Place fields(fieldsAt);
        Component& c = *p.component;
        const ClassInfo& info = c.classInfo();
        for (auto it = p.fields->begin(); it != p.fields->end(); ++it) {
            const std::string& name = it.key();
            const Place where(fields, name);
            const FieldInfo* f = info.field(name);
            if (!f) {
                const auto names = fieldNames(info);
                refuse(*p.file, where, fmt::format("component \"{}\" has no field \"{}\"{}; {}", info.name, name,
                                                   nearMiss(name, names),
                                                   names.empty() ? "it has no fields"
                                                                 : "its fields are: " + joined(names)));
            }
            auto fault = [&](const Place& at, const std::string& what) {
                refuse(*p.file, at, fmt::format("field \"{}\" of \"{}\" ({}): {}", name, info.name, f->kind, what));
            };
            JsonInput in(*this, it.value(), where);
            // Cleared for each field, or a message could name a reference that an earlier field
            // read.
            lastReference_.clear();
            try {
                f->read(c, in);
            } catch (const ValueError& e) {
                fault(e.path, e.what());
            } catch (const std::exception& e) {
                // The field's reader may refuse what a reference led to, after the reference was read.
                std::string what = e.what();
                // The id or template key is added in quotes, unless the reader's own message
                // already has it.
                const std::string quoted = "\"" + lastReference_ + "\"";
                if (!lastReference_.empty() && what.find(quoted) == std::string::npos)
                    what += fmt::format(" (the reference is to {})", quoted);
                fault(where, what);
            }
        }
    }
}

// Runs one whole load and lets no Refusal or std::exception out. `start` builds the trees,
// readFields follows once they are complete, and the roots are moved out last; on a failure the
// half-built trees are freed with the Build. A Refusal already names its file, so its message is
// used as it is, while another exception gets `name` put before it.
template <class F>
Loaded<SceneRoots> build(ResourceStore& store, const std::string& name, F&& start, JsonPrefetch* ahead = nullptr) {
    try {
        Build b(store, ahead);
        start(b);
        b.readFields();
        return Loaded<SceneRoots>::success(std::move(b.roots));
    } catch (const Refusal& r) {
        return Loaded<SceneRoots>::failure(r.message);
    } catch (const std::exception& e) {
        return Loaded<SceneRoots>::failure(fmt::format("{}: {}", name, e.what()));
    }
}

Loaded<std::shared_ptr<Template>> oneRoot(Loaded<SceneRoots> built, const std::string& name) {
    using Result = Loaded<std::shared_ptr<Template>>;
    if (!built) return Result::failure(std::move(built.error));
    // No root at all is refused like two or more, so a template returned here has exactly one,
    // moved out of the list.
    if (built.value.size() != 1)
        return Result::failure(fmt::format("{}: /objects: a template has exactly one root object, found {}; put the "
                                           "objects under one root", name, built.value.size()));
    auto t = std::make_shared<Template>();
    t->root = std::move(built.value.front());
    t->path = name;
    return Result::success(std::move(t));
}

Loaded<std::shared_ptr<Template>> templateFile(ResourceStore& store, const fs::path& file,
                                               JsonPrefetch* ahead = nullptr) {
    return oneRoot(build(store, file.string(), [&](Build& b) { b.file(file); }, ahead), file.string());
}

// What the prefetching thread does with a file: what Build::file does, without the bases.
JsonPrefetch::Json readJson(const fs::path& file) {
    // Faults are thrown, not reported: JsonPrefetch turns whatever is thrown into an empty result,
    // and Build::file then reads the file again and words the error.
    const std::optional<std::string> content = readText(file);
    if (!content) throw std::runtime_error("cannot read the file");
    return parseJson(*content, file.string());
}

template <class T>
Loaded<T> logged(Loaded<T> result) {
    if (!result) log::error(result.error);
    return result;
}

}  // namespace

SceneLoader::SceneLoader(ResourceStore& store) : store_(store) {
    // A template loader registered earlier is kept, so a second SceneLoader on the same store does
    // not start another prefetcher.
    if (!store.hasLoader(typeid(Template))) registerTemplateLoader(store);
}

// One core is left for the caller, and the number of threads is held between 1 and 3: 8 cores give
// 3, 2 give 1, and 0, which means the count is unknown, also gives 1.
void SceneLoader::registerTemplateLoader(ResourceStore& store) {
    // Shared by the store's two functions, and freed with the store.
    // Parsing is most of a template's load; a story's start parses about 80 of them.
    const int threads = std::clamp(int(std::thread::hardware_concurrency()) - 1, 1, 3);
    auto ahead = std::make_shared<JsonPrefetch>(&readJson, threads);
    // The store is captured by reference because it owns this function and so outlives it; bases
    // and the assets named in fields are looked up in it.
    store.registerLoader<Template>({".json"}, [&store, ahead](const fs::path& file) {
        auto t = templateFile(store, file, ahead.get());
        // The store logs the message with the file it was loading.
        if (!t) throw std::runtime_error(t.error);
        return std::move(t.value);
    });
    store.registerPrefetcher(typeid(Template), [ahead](const fs::path& file) { ahead->request(file); });
}

Loaded<SceneRoots> SceneLoader::loadScene(std::string_view key) {
    // A key that leads nowhere is logged here; faults further on are logged by loadSceneFile, so
    // neither is logged twice.
    auto file = store_.resolve(key, {".json"});
    if (!file)
        return logged(Loaded<SceneRoots>::failure(
            fmt::format("scene: no scene file \"{}\" in the content roots; fix the key", printableKey(key))));
    return loadSceneFile(*file);
}

Loaded<SceneRoots> SceneLoader::loadSceneFile(const fs::path& file) {
    // No prefetcher is passed: a scene file is parsed and freed on the calling thread. Templates
    // it names still go through the store, and so can have been parsed ahead.
    return logged(build(store_, file.string(), [&](Build& b) { b.file(file); }));
}

Loaded<SceneRoots> SceneLoader::parseScene(std::string_view text, std::string_view fileName) {
    const std::string name(fileName);
    // The name stands for a file only in messages. The text itself comes from the caller, but its
    // base and the assets it names are still looked up in the store.
    return logged(build(store_, name, [&](Build& b) { b.text(text, name); }));
}

Loaded<std::shared_ptr<Template>> SceneLoader::loadTemplateFile(const fs::path& file) {
    // Goes past the store's cache: each call builds a new template.
    return logged(templateFile(store_, file));
}

Loaded<std::shared_ptr<Template>> SceneLoader::parseTemplate(std::string_view text, std::string_view fileName) {
    const std::string name(fileName);
    return logged(oneRoot(build(store_, name, [&](Build& b) { b.text(text, name); }), name));
}

}  // namespace pb
