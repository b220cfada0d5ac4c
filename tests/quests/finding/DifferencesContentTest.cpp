// The shipped differences can be won: in every quest set, each find-the-differences quest
// needs no more finds than it has differences counting into it (mechanics of its own suffix
// whose itemCounter is its object).
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/ShippedContent.h"
#include "tests/support/TemplateJson.h"

namespace pb::test {
namespace {

const std::string kWin = "WinningConditionFindDiff";
const std::string kSpot = "FindDiffMechanics";

// The finds each variant needs; the general one reads its own.
int needed(const std::string& suffix, const Json& fields) {
    static const std::map<std::string, int> fixed = {{"ThreeFour", 3}, {"FourFive", 6}, {"SevenPlus", 10}};
    const auto it = fixed.find(suffix);
    return it != fixed.end() ? it->second : fields.value("requiredDiff", 0);
}

// Differences under `o` counting into the object `id` with the mechanics of `suffix`.
int differences(const Json& o, const std::string& id, const std::string& suffix) {
    int n = 0;
    for (const Json& c : listOf(o, "components")) {
        if (c.value("type", "") != kSpot + suffix) continue;
        const Json counter = c.value("fields", Json::object()).value("itemCounter", Json());
        if (counter.is_object() && counter.value("ref", "") == id) ++n;
    }
    for (const Json& c : listOf(o, "children")) n += differences(c, id, suffix);
    return n;
}

// What makes the difference quests of a file unwinnable, one line each; `quests` counts them.
std::vector<std::string> unreachable(const Json& file, int& quests) {
    std::vector<std::string> out;
    forEachComponent(file, [&](const Json& o, const Json& c) {
        const std::string type = c.value("type", "");
        if (!type.starts_with(kWin)) return;
        ++quests;
        const std::string suffix = type.substr(kWin.size());
        const int need = needed(suffix, c.value("fields", Json::object()));
        const int have = differences(o, o.value("id", ""), suffix);
        if (need > have) out.push_back(fmt::format("{}: {} needed of {} differences", o.value("name", "?"), need, have));
    });
    return out;
}

TEST(DifferencesContent, EveryShippedDifferencesQuestCanBeWon) {
    const auto files = shippedQuestFiles(3);
    ASSERT_FALSE(files.empty());
    int quests = 0;
    for (const std::filesystem::path& file : files) {
        SCOPED_TRACE(file.string());
        const Json quest = readJson(file);
        ASSERT_FALSE(quest.is_discarded()) << "no quest 3";
        for (const std::string& why : unreachable(quest, quests)) ADD_FAILURE() << why;
    }
    EXPECT_GT(quests, 0);
}

TEST(DifferencesContent, MoreNeededThanDifferencesIsRefused) {
    // Two differences of the general kind, one of another kind, one counting elsewhere.
    const char* quest = R"({"objects": [{"id": "q", "name": "Q", "components": [{"type": "WinningConditionFindDiff%s",
        "fields": {"requiredDiff": %d}}], "children": [
        {"components": [{"type": "FindDiffMechanics%s", "fields": {"itemCounter": {"ref": "q"}}}]},
        {"components": [{"type": "FindDiffMechanics%s", "fields": {"itemCounter": {"ref": "q"}}}]},
        {"components": [{"type": "FindDiffMechanicsSevenPlus", "fields": {"itemCounter": {"ref": "q"}}}]},
        {"components": [{"type": "FindDiffMechanics%s", "fields": {"itemCounter": {"ref": "other"}}}]}]}]})";
    struct Case {
        const char* suffix;
        int required;
        bool refused;
    };
    for (const Case& c : {Case{"", 2, false}, Case{"", 3, true}, Case{"ThreeFour", 0, true}, Case{"", 0, false}}) {
        SCOPED_TRACE(fmt::format("'{}' needing {}", c.suffix, c.required));
        char text[2048];
        std::snprintf(text, sizeof text, quest, c.suffix, c.required, c.suffix, c.suffix, c.suffix);
        int quests = 0;
        EXPECT_EQ(!unreachable(parseJson(text), quests).empty(), c.refused);
        EXPECT_EQ(quests, 1);
    }
}

}  // namespace
}  // namespace pb::test
