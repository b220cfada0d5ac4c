// The quest sets as the build composes them (content/_quest_sets.json and the variants of
// content/_quest_src): every story, language and age group plays one set of thirteen quests in
// slot order, and each quest holds, inactive, the variant of every age group that has one.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "platform/scene/Template.h"
#include "platform/ui/WidgetGroup.h"
#include "quests/common/AgeVariants.h"
#include "story/StoryController.h"
#include "tests/content/ContentFixture.h"
#include "tests/support/Harness.h"
#include "tools/scenegen/QuestSets.h"

namespace pb::test {
namespace {

using Json = nlohmann::json;

Json questPlays() {
    std::ifstream in(std::filesystem::path(PB_GENERATED_CONTENT) / "quest-plays.json");
    return Json::parse(in, nullptr, true, true);
}

TEST_F(ContentTest, EveryStoryLanguageAndAgePlaysThirteenQuestsInSlotOrder) {
    // Copied by value: the parsed document is a temporary that dies at the end of this statement,
    // so a reference into it would dangle.
    const Json plays = questPlays()["plays"];
    std::set<std::string> combinations;
    for (const Json& play : plays) {
        const std::string story = play["story"], language = play["language"], set = play["set"];
        const int age = play["age"];
        SCOPED_TRACE(story + " " + language + " age " + std::to_string(age) + ": " + set);
        // The insert fails when the same story, language and age group was met before. Together
        // with the count after the loop, this proves that each combination is there exactly once.
        EXPECT_TRUE(combinations.insert(story + language + std::to_string(age)).second) << "played twice";

        // The folder is looked at twice: here on disk, for the file names, and below through
        // loadAll, for the templates. The loop then pairs the two by position.
        const auto folder = h.engine().resources().resolve("_quest_game_scenes\\" + set);
        ASSERT_TRUE(folder);
        std::vector<std::string> files;
        for (const auto& e : std::filesystem::directory_iterator(*folder))
            if (e.path().extension() == ".json") files.push_back(e.path().filename().string());
        // A directory iterator promises no order. The names are padded to two digits, so sorting
        // them as text also sorts them by slot: "02.json" comes before "10.json".
        std::sort(files.begin(), files.end());
        const auto quests = h.engine().resources().loadAll<Template>("_quest_game_scenes\\" + set);
        // These two sizes are asserted, not just expected, because the loop below uses one index
        // for the templates, the quest pages and the entries of the play.
        ASSERT_EQ(quests.size(), std::size(StoryController::kQuestPages));
        ASSERT_EQ(play["quests"].size(), quests.size());
        for (size_t q = 0; q < quests.size(); ++q) {
            SCOPED_TRACE("quest " + std::to_string(q));
            // Slot 7 must be "07.json" and slot 12 "12.json"; a gap in the numbering shows up as a
            // mismatch from that slot on.
            EXPECT_EQ(files[q], (q < 10 ? "0" : "") + std::to_string(q) + ".json");
            EXPECT_EQ(play["quests"][q]["page"], StoryController::kQuestPages[q]);
            ASSERT_TRUE(quests[q] && quests[q]->root);
            const Object& root = *quests[q]->root;
            EXPECT_EQ(root.tag(), "GameSceneCanvas");
            ASSERT_TRUE(root.get<WidgetGroup>());
            // The quest canvas is stored fully transparent.
            EXPECT_EQ(root.get<WidgetGroup>()->alpha, 0);
            auto* chooser = root.get<AgeVariants>();
            ASSERT_TRUE(chooser);
            // Null when the slot has no variant for this age group. That is allowed, but only
            // where the play's "family" is null too, which the next check compares in both
            // directions.
            const Object* variant = chooser->variantFor(age);
            // A placed quest has its variant for this age group; an empty slot has none yet.
            EXPECT_EQ(variant != nullptr, !play["quests"][q]["family"].is_null());
            if (variant) {
                // The variant has to be a direct child of the quest's root, not nested deeper.
                EXPECT_EQ(variant->parent(), &root);
                EXPECT_FALSE(variant->activeSelf()) << "variants are turned on by the chooser only";
            }
        }
    }
    // Two stories, five languages and four age groups make 40 distinct keys. A missing combination
    // lowers the count even when every listed play is correct.
    EXPECT_EQ(combinations.size(), 2u * 5 * 4);
    expectNoErrors();
}

// What the composer refuses, with the file at fault named.
TEST(QuestSetsComposer, RefusesVariantsThatCollideOrBreakTheirSlot) {
    // "source" is the JSON array of rows put into the variant source below, and "message" is a
    // part of the error text that must appear, not the whole of it.
    struct Case {
        const char* why;
        const char* source;
        const char* message;
    };
    // ROWS stands outside quotes because it is replaced by a JSON array before the file is
    // written. "${slot}" and "${ages}" are whole placeholders, so the number and the array from a
    // row keep their kinds instead of turning into text.
    const char* variant = R"({"files": {"forEach": "rows", "name": "${file}", "do": {
        "variant": {"story": "lm", "slot": "${slot}", "ages": "${ages}"},
        "objects": [{"name": "Q", "tag": "${tag}"}]}}, "tables": {"rows": ROWS}})";
    // The sets file below has two slots, so 0 and 1 are valid and slot 2 is the first one refused.
    // In the collision case, file a covers ages 1 and 2 and file b covers age 2, so they meet only
    // at age 2.
    const Case cases[] = {
        {"two variants for one age", R"([{"file": "a", "slot": 0, "ages": [1, 2], "tag": "x"},
                                         {"file": "b", "slot": 0, "ages": [2], "tag": "x"}])",
         "two quest variants fill lm slot 0 age 2"},
        {"a slot past the last", R"([{"file": "a", "slot": 2, "ages": [1], "tag": "x"}])", "a slot is 0 to 1"},
        {"an age group past 7+", R"([{"file": "a", "slot": 0, "ages": [5], "tag": "x"}])", "age groups are 1 to 4"},
        {"the quest tag on a variant", R"([{"file": "a", "slot": 0, "ages": [1], "tag": "GameSceneCanvas"}])",
         "carries the quest tag"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A new folder for each case, so that a family written for one case cannot be composed
        // into the next.
        TempDir dir;
        std::filesystem::create_directories(dir.path() / "src");
        // The unnamed stream is closed at the end of the statement, so the file is complete on
        // disk before the composer reads it. The same holds for the other files written this way.
        std::ofstream(dir.path() / "sets.json")
            << R"({"slots": [6, 13], "sets": [{"story": "lm", "folder": "s_${lang}", "languages": ["eng"], "ages": [1, 2]}]})";
        std::string text = variant;
        // The search is case-sensitive: it passes over the lower-case "rows" of the table name and
        // finds the marker at the end.
        text.replace(text.find("ROWS"), 4, c.source);
        std::ofstream(dir.path() / "src" / "family.json") << text;
        try {
            scenegen::composeQuestSets(dir.path() / "sets.json", dir.path() / "src", {});
            ADD_FAILURE() << "accepted";
        } catch (const scenegen::Error& e) {
            // Only the composer's own error type is caught here; any other exception escapes and
            // fails the test.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

// A folder the story controller would load whole, with nothing in it, is refused by name.
TEST(QuestSetsComposer, RefusesAnEmptyQuestFolder) {
    struct Case {
        const char* slots;
        const char* story;
        const char* message;
    };
    // Two ways to end up with no quest: no slots at all, or slots that nothing fills for the set's
    // story. The folder in the message is "s_${lang}" with the language filled in, giving s_eng.
    const Case cases[] = {
        {"[]", "lm", "the quest folder _quest_game_scenes/s_eng would be empty: /slots lists no slot"},
        {"[6, 13]", "ci", "the quest folder _quest_game_scenes/s_eng would be empty: no quest of content/_quest_src "
                          "serves the story \"ci\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        TempDir dir;
        std::filesystem::create_directories(dir.path() / "src");
        std::ofstream(dir.path() / "sets.json") << R"({"slots": )" << c.slots << R"(, "sets": [{"story": ")" << c.story
                                                << R"(", "folder": "s_${lang}", "languages": ["eng"], "ages": [1]}]})";
        // Only the "ci" case gets a source file, and its one variant serves "lm". The sources are
        // therefore not empty, yet none of them fits the set that asks for "ci".
        if (std::string(c.story) == "ci")
            std::ofstream(dir.path() / "src" / "family.json")
                << R"({"files": {"forEach": "rows", "name": "a", "do": {"variant": {"story": "lm", "slot": 0, "ages": [1]},
                       "objects": [{"name": "Q"}]}}, "tables": {"rows": [{}]}})";
        try {
            scenegen::composeQuestSets(dir.path() / "sets.json", dir.path() / "src", {});
            ADD_FAILURE() << "accepted";
        } catch (const scenegen::Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace pb::test
