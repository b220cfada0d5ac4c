// The shipped find-items quests can be won: in every quest set, each thing the win condition
// needs (itemsToFind) is a thing a child can find, an object with an outline and mechanics that
// count into that win condition and run its check there.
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

// Gives the first component of that type, or null when the object has none.
const Json* component(const Json& o, const std::string& type) {
    for (const Json& c : listOf(o, "components"))
        if (c.value("type", "") == type) return &c;
    return nullptr;
}

// A field that is absent, null or not an object gives an empty string, so a thing with an unset
// reference does not match its quest's id.
std::string refOf(const Json& fields, const char* key) {
    const Json r = fields.value(key, Json());
    return r.is_object() ? r.value("ref", "") : "";
}

// Walks the whole tree. An object without an id is left out but its children are still visited,
// and a repeated id keeps the last object seen. The map points into the JSON, which must outlive
// it.
void index(const Json& o, std::map<std::string, const Json*>& byId) {
    if (o.contains("id")) byId[o["id"].get<std::string>()] = &o;
    for (const Json& c : listOf(o, "children")) index(c, byId);
}

// Why the find-items quests of a file cannot be won, one line each; `quests` counts them.
std::vector<std::string> unreachable(const Json& file, int& quests) {
    std::map<std::string, const Json*> byId;
    // All roots are indexed before any quest is judged, so a reference may point to an object in
    // another root or further down the file.
    for (const Json& root : listOf(file, "objects")) index(root, byId);
    std::vector<std::string> out;
    for (const auto& [id, o] : byId) {
        const Json* win = component(*o, "WinningConditionFindItems");
        if (!win) continue;
        ++quests;
        // Kept as a named copy because `needed` is used as a reference to the list inside it.
        const Json winFields = win->value("fields", Json::object());
        const Json& needed = listOf(winFields, "itemsToFind");
        int findable = 0;
        for (const Json& ref : needed) {
            const auto it = byId.find(ref.is_object() ? ref.value("ref", "") : "");
            // A reference to no object, or to one without an outline, is skipped here but still
            // counts in needed.size(), which is what makes the quest fail below.
            if (it == byId.end() || !component(*it->second, "PolygonCollider2D")) continue;
            const Json* mechanics = component(*it->second, "FindItemsMechanics");
            const Json fields = mechanics ? mechanics->value("fields", Json::object()) : Json::object();
            // Adds 1 only when both references name this very quest; a thing that counts here but
            // runs its check elsewhere adds 0.
            findable += refOf(fields, "itemCounter") == id && refOf(fields, "WinningCarrier") == id;
        }
        // With `a` and `b` needed and only `a` findable, 1 < 2 gives "Q: 2 needed of 1 things to
        // find". An empty list is refused too, since 0 < 0 alone would let it through.
        if (findable < int(needed.size()) || needed.empty())
            out.push_back(
                fmt::format("{}: {} needed of {} things to find", o->value("name", "?"), needed.size(), findable));
    }
    return out;
}

TEST(FindItemsContent, EveryShippedFindItemsQuestCanBeWon) {
    const auto files = shippedQuestFiles(10);
    ASSERT_FALSE(files.empty());
    int quests = 0;
    for (const std::filesystem::path& file : files) {
        SCOPED_TRACE(file.string());
        const Json quest = readJson(file);
        ASSERT_FALSE(quest.is_discarded()) << "no quest 10";
        for (const std::string& why : unreachable(quest, quests)) ADD_FAILURE() << why;
    }
    // Without this the test would pass on files that hold no find-items quest at all.
    EXPECT_GT(quests, 0);
}

TEST(FindItemsContent, MoreNeededThanThingsToFindIsRefused) {
    // Three things needed; `a` is findable, `b` counts elsewhere, `c` has no outline.
    const char* quest = R"({"objects": [{"id": "q", "name": "Q", "components": [{"type": "WinningConditionFindItems",
        "fields": {"itemsToFind": [%s]}}], "children": [
        {"id": "a", "components": [{"type": "PolygonCollider2D"}, {"type": "FindItemsMechanics",
            "fields": {"itemCounter": {"ref": "q"}, "WinningCarrier": {"ref": "q"}}}]},
        {"id": "b", "components": [{"type": "PolygonCollider2D"}, {"type": "FindItemsMechanics",
            "fields": {"itemCounter": {"ref": "other"}, "WinningCarrier": {"ref": "q"}}}]},
        {"id": "c", "components": [{"type": "FindItemsMechanics",
            "fields": {"itemCounter": {"ref": "q"}, "WinningCarrier": {"ref": "q"}}}]}]}]})";
    struct Case {
        const char* items;
        bool refused;
    };
    // In order: 1 of 1 findable, 1 of 2, 0 of 1, 1 of 2 because no object has the id `x`, and a
    // list with nothing in it.
    for (const Case& c : {Case{R"({"ref": "a"})", false}, Case{R"({"ref": "a"}, {"ref": "b"})", true},
                          Case{R"({"ref": "c"})", true}, Case{R"({"ref": "a"}, {"ref": "x"})", true}, Case{"", true}}) {
        SCOPED_TRACE(c.items);
        char text[2048];
        // The JSON is itself the format string, so its one %s must stay the only percent sign.
        // Text beyond the buffer would be cut off and no longer parse.
        std::snprintf(text, sizeof text, quest, c.items);
        int quests = 0;
        EXPECT_EQ(!unreachable(parseJson(text), quests).empty(), c.refused);
        // A refused quest is counted as well, so the refusals come from its items and not from a
        // quest that went unnoticed.
        EXPECT_EQ(quests, 1);
    }
}

}  // namespace
}  // namespace pb::test
