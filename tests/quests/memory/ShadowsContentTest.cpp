// The shipped shadow quests can be won: in every quest set, each shadow matching quest needs no
// more placements than it has shadows counting into it whose figure can be dragged, and lists
// its seven examples; each line-connecting quest has its three lines, figures and shadows.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/support/ShippedContent.h"
#include "tests/support/TemplateJson.h"

namespace pb::test {
namespace {

using Json = nlohmann::json;

// Gives the id inside a field of the form {"ref": "id"}. A field that is absent, null or of
// another shape gives "", so callers can look the result up without checking first.
std::string refOf(const Json& fields, const char* key) {
    const Json r = fields.value(key, Json());
    return r.is_object() ? r.value("ref", "") : "";
}

// Every object of the file by id, and every (object, component) pair.
struct Index {
    // Both containers hold pointers into the parsed file, so the Json must outlive the index and
    // stay unchanged while it is in use.
    std::map<std::string, const Json*> byId;
    std::vector<std::pair<const Json*, const Json*>> components;
};

// Depth first, a parent before its children. An object without an id still has its components
// listed; it just cannot be found by reference. If two objects share an id, the one visited later
// replaces the earlier.
void walk(const Json& o, Index& index) {
    if (o.contains("id")) index.byId[o.value("id", "")] = &o;
    for (const Json& c : listOf(o, "components")) index.components.emplace_back(&o, &c);
    for (const Json& c : listOf(o, "children")) walk(c, index);
}

// A null object counts as carrying nothing, so the result of a failed lookup can be passed
// straight in. The type name has to match exactly.
bool carries(const Json* o, const std::string& type) {
    if (!o) return false;
    for (const Json& c : listOf(*o, "components"))
        if (c.value("type", "") == type) return true;
    return false;
}

// What makes the shadow quests of a file unwinnable, one line each; `quests` counts them.
std::vector<std::string> unreachable(const Json& file, int& quests) {
    // The whole file is indexed before anything is judged, because a shadow, its figure and the
    // quest they count into may sit under different roots and in any order.
    Index index;
    for (const Json& root : listOf(file, "objects")) walk(root, index);
    // Null for an id that no object has, which makes a dangling reference look the same as a
    // missing one to the checks below.
    const auto object = [&](const std::string& id) -> const Json* {
        const auto it = index.byId.find(id);
        return it == index.byId.end() ? nullptr : it->second;
    };
    std::vector<std::string> out;
    for (const auto& [o, c] : index.components) {
        const std::string type = c->value("type", "");
        const Json fields = c->value("fields", Json::object());
        const std::string name = o->value("name", "?");
        if (type == "WinningConditionShadowPrime") {
            ++quests;
            const std::string id = o->value("id", "");
            int shadows = 0;
            // Every component of the file is searched again for each quest, and the winningCarrier
            // reference decides which quest a shadow belongs to, not its place in the tree.
            for (const auto& [so, sc] : index.components) {
                const std::string st = sc->value("type", "");
                if (!st.starts_with("DropLock") || !st.ends_with("CombineShadow")) continue;
                const Json sf = sc->value("fields", Json::object());
                const Json* figure = object(refOf(sf, "DropCursor"));
                // The number is what remains between "DropLock" (8 letters) and "CombineShadow"
                // (13). "DropLock2CombineShadow" has 22 letters, so one is left, "2", and the
                // figure must be tagged "ShadowREF2".
                const std::string tag = "ShadowREF" + st.substr(8, st.size() - 8 - 13);
                // The call to carries has to come before the tag is read: it is false for a null
                // figure, and that keeps the next condition from dereferencing it.
                if (refOf(sf, "winningCarrier") == id && carries(figure, "DragNDropForConnectShadows") &&
                    figure->value("tag", "") == tag)
                    ++shadows;
            }
            // Needing exactly as many as there are shadows is accepted. A quest without
            // requiredAnswers counts as needing 0 and passes this check.
            const int need = fields.value("requiredAnswers", 0);
            if (need > shadows) out.push_back(fmt::format("{}: {} needed of {} shadows", name, need, shadows));
            // Only the number of entries is looked at; whether each one refers to an existing
            // object is not.
            if (listOf(fields, "Examples").size() < 7) out.push_back(fmt::format("{}: fewer than 7 examples", name));
        }
        if (type == "WinningConditionShadows") {
            ++quests;
            // Nine references are looked up, lineRend1 to endPoint3, and each one that leads to no
            // object gets a line of its own.
            for (int k = 1; k <= 3; ++k)
                for (const std::string key : {"lineRend", "beginPoint", "endPoint"})
                    if (!object(refOf(fields, (key + std::to_string(k)).c_str())))
                        out.push_back(fmt::format("{}: no {}{}", name, key, k));
        }
    }
    return out;
}

// Problems are added as non-fatal failures, so one run lists those of all files, while a file that
// cannot be read ends the test at once.
TEST(ShadowsContent, EveryShippedShadowQuestCanBeWon) {
    const auto files = shippedQuestFiles(2);
    ASSERT_FALSE(files.empty());
    int quests = 0;
    for (const std::filesystem::path& file : files) {
        SCOPED_TRACE(file.string());
        const Json quest = readJson(file);
        ASSERT_FALSE(quest.is_discarded()) << "no quest 2";
        for (const std::string& why : unreachable(quest, quests)) ADD_FAILURE() << why;
    }
    // Without this the test would also pass if no file held a shadow quest, for instance after a
    // component was renamed.
    EXPECT_GT(quests, 0);
}

// Figure f3 is tagged ShadowREF1 but belongs to DropLock3, and the fourth shadow names carrier
// "x", so two shadows count: needing 2 passes, needing 3 or 7 is refused. All seven examples point
// at the quest itself, since only their number matters here.
TEST(ShadowsContent, MoreRequiredThanShadowsIsRefused) {
    // Two shadows counting into the quest, one counting elsewhere, one whose figure has the wrong tag.
    const char* quest = R"({"objects": [{"id": "q", "name": "Q", "components": [{"type": "WinningConditionShadowPrime",
        "fields": {"requiredAnswers": %d, "Examples": [{"ref": "q"}, {"ref": "q"}, {"ref": "q"}, {"ref": "q"},
                                                      {"ref": "q"}, {"ref": "q"}, {"ref": "q"}]}}],
      "children": [
        {"id": "f1", "tag": "ShadowREF1", "components": [{"type": "DragNDropForConnectShadows"}]},
        {"id": "f2", "tag": "ShadowREF2", "components": [{"type": "DragNDropForConnectShadows"}]},
        {"id": "f3", "tag": "ShadowREF1", "components": [{"type": "DragNDropForConnectShadows"}]},
        {"components": [{"type": "DropLock1CombineShadow", "fields": {"winningCarrier": {"ref": "q"}, "DropCursor": {"ref": "f1"}}}]},
        {"components": [{"type": "DropLock2CombineShadow", "fields": {"winningCarrier": {"ref": "q"}, "DropCursor": {"ref": "f2"}}}]},
        {"components": [{"type": "DropLock3CombineShadow", "fields": {"winningCarrier": {"ref": "q"}, "DropCursor": {"ref": "f3"}}}]},
        {"components": [{"type": "DropLock4CombineShadow", "fields": {"winningCarrier": {"ref": "x"}, "DropCursor": {"ref": "f1"}}}]}]}]})";
    for (const auto& [required, refused] : {std::pair{2, false}, std::pair{3, true}, std::pair{7, true}}) {
        SCOPED_TRACE(fmt::format("needing {}", required));
        char text[4096];
        // The required number replaces the %d in the text. The result has to fit the buffer, as
        // snprintf cuts off what does not and the rest would no longer parse.
        std::snprintf(text, sizeof text, quest, required);
        int quests = 0;
        EXPECT_EQ(!unreachable(parseJson(text), quests).empty(), refused);
        EXPECT_EQ(quests, 1);
    }
}

}  // namespace
}  // namespace pb::test
