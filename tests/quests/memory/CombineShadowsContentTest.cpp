// The shipped combine-shadow quests can be won: each win test of ages 3-4 (4 slots) and 4-5 (5)
// reads, for every slot k it needs, a slot of member k, and the quest holds a draggable figure
// with that slot's tag. A template needing more than it has is refused.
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

// Reads quest files as plain JSON, without running them, and reports what would keep a
// combine-shadow quest from being won. The tree is walked for win components; at each one the
// objects from there down are indexed by id and by figure tag, and every needed slot is looked up
// in both tables. Each failed lookup becomes one line, so an empty list means winnable. The count
// of win components found travels alongside by reference, which lets the tests tell a clean result
// from a search that found nothing.
bool carries(const Json& o, const std::string& type) {
    for (const Json& c : listOf(o, "components"))
        if (c.value("type", "") == type) return true;
    return false;
}

// The id table holds pointers into the JSON, so the document must outlive it; on a repeated id the
// later object wins. Figures without a tag are counted under the empty string.
void index(const Json& o, std::map<std::string, const Json*>& ids, std::map<std::string, int>& figures) {
    if (o.contains("id")) ids[o["id"].get<std::string>()] = &o;
    if (carries(o, "CombineShadowFigure")) ++figures[o.value("tag", "")];
    for (const Json& c : listOf(o, "children")) index(c, ids, figures);
}

// What makes the quests under `root` unwinnable, one line each; `quests` counts them.
void check(const Json& root, std::vector<std::string>& out, int& quests) {
    for (const Json& c : listOf(root, "components")) {
        const std::string type = c.value("type", "");
        const std::string prefix = "WinningConditionCombineShadowNew";
        if (!type.starts_with(prefix)) continue;
        const std::string age = type.substr(prefix.size());
        // What follows the prefix is the age group; win components of other ages are neither
        // checked nor counted.
        if (age != "ThreeFour" && age != "FourFive") continue;
        ++quests;
        std::map<std::string, const Json*> ids;
        std::map<std::string, int> figures;
        // Indexing starts at the object that carries the win component, so a slot or figure
        // outside that subtree counts as absent.
        index(root, ids, figures);
        const Json fields = c.value("fields", Json::object());
        const int needed = age == "ThreeFour" ? 4 : 5;
        for (int k = 1; k <= needed; ++k) {
            // An absent field comes back as null, which is no object, so it ends as a failed
            // lookup and not as an exception.
            const Json ref = fields.value(fmt::format("DropLock{}Bool", k), Json());
            const auto it = ref.is_object() && ref.contains("ref") ? ids.find(ref["ref"].get<std::string>())
                                                                   : ids.end();
            if (it == ids.end() || !carries(*it->second, fmt::format("DropLock{}CombineShadow{}", k, age)))
                out.push_back(fmt::format("{}: slot {} of {} is not a slot of member {}", age, k, needed, k));
            // A tag that was never seen is inserted here with 0, so a missing figure and a zero
            // count are the same case.
            if (figures[fmt::format("ShadowREF{}", k)] == 0)
                out.push_back(fmt::format("{}: no figure tagged ShadowREF{} for slot {} of {}", age, k, k, needed));
        }
    }
    for (const Json& child : listOf(root, "children")) check(child, out, quests);
}

// Adds to the count and does not reset it, so one variable can total several files.
std::vector<std::string> unreachable(const Json& file, int& quests) {
    std::vector<std::string> out;
    for (const Json& root : listOf(file, "objects")) check(root, out, quests);
    return out;
}

TEST(CombineShadowsContent, EveryShippedCombineShadowQuestCanBeWon) {
    const auto files = shippedQuestFiles(2);
    ASSERT_FALSE(files.empty());
    int quests = 0;
    for (const std::filesystem::path& file : files) {
        SCOPED_TRACE(file.string());
        const Json quest = readJson(file);
        ASSERT_FALSE(quest.is_discarded()) << "no quest 2";
        for (const std::string& why : unreachable(quest, quests)) ADD_FAILURE() << why;
    }
    // Without this the test would pass on files that hold no win component of these ages.
    EXPECT_GT(quests, 0);
}

TEST(CombineShadowsContent, ATemplateNeedingMoreSlotsOrFiguresThanItHasIsRefused) {
    // A 3-4 quest of `slots` slots and figures 1 to `figures`, its win reading slots 1 to 4.
    auto quest = [](int slots, int figures) {
        Json win = {{"type", "WinningConditionCombineShadowNewThreeFour"}, {"fields", Json::object()}};
        Json children = Json::array();
        for (int k = 1; k <= 4; ++k) win["fields"][fmt::format("DropLock{}Bool", k)] = {{"ref", fmt::format("s{}", k)}};
        for (int k = 1; k <= slots; ++k)
            children.push_back({{"id", fmt::format("s{}", k)},
                                {"components", {{{"type", fmt::format("DropLock{}CombineShadowThreeFour", k)}}}}});
        for (int k = 1; k <= figures; ++k)
            children.push_back(
                {{"tag", fmt::format("ShadowREF{}", k)}, {"components", {{{"type", "CombineShadowFigure"}}}}});
        return Json{{"objects", {{{"components", {win}}, {"children", children}}}}};
    };
    struct Case {
        int slots, figures;
        bool refused;
    };
    // With 3 slots the reference to s4 finds no object; with 3 figures ShadowREF4 counts 0. Either
    // fault alone must be enough to refuse.
    for (const Case& c : {Case{4, 4, false}, Case{3, 4, true}, Case{4, 3, true}, Case{2, 2, true}}) {
        SCOPED_TRACE(fmt::format("{} slots, {} figures", c.slots, c.figures));
        int quests = 0;
        EXPECT_EQ(!unreachable(quest(c.slots, c.figures), quests).empty(), c.refused);
        EXPECT_EQ(quests, 1);
    }
}

}  // namespace
}  // namespace pb::test
