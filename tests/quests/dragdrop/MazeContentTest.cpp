// The shipped mazes: every variant can be won (no more correct blocks required than it has), and
// each age group gets its size: 5-6 blocks for ages 3-4, 8-10 for 4-5, 12-15 for 5-7, 16-20
// with dead ends for 7+.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "quests/dragdrop/WinningConditionMaze.h"

namespace pb::test {
namespace {

using Json = nlohmann::json;

// Reads maze templates as plain JSON, without building a scene, and compares the number of blocks
// a variant requires with the number it contains. One recursive walk fills the counts for a
// variant; the winnability check and the size check both rest on it. The first test applies them
// to the content of two stories, and the second feeds in a small faulty maze to show that the
// check can fail.
struct Counted {
    int required = -1;
    int correct = 0;
    int wrong = 0;
};

// Adds up over the whole subtree, so the caller passes a fresh counter for each variant. The
// requirement stays at -1 without a win component and becomes 0 when the component lacks the
// field, which keeps the two cases apart.
void count(const Json& o, Counted& c) {
    const std::string tag = o.value("tag", "");
    if (tag == WinningConditionMaze::kPathTag) ++c.correct;
    if (tag == WinningConditionMaze::kWrongTag) ++c.wrong;
    for (const Json& comp : o.value("components", Json::array()))
        if (comp.value("type", "") == "WinningConditionMaze")
            c.required = comp.value("fields", Json::object()).value("recquiredBlocks", 0);
    for (const Json& child : o.value("children", Json::array())) count(child, c);
}

// Why a variant of a maze template could never be won; empty when every one can.
std::vector<std::string> unwinnable(const Json& templ) {
    std::vector<std::string> out;
    // Only direct children of the first root object count as variants.
    for (const Json& variant : templ["objects"][0].value("children", Json::array())) {
        Counted c;
        count(variant, c);
        // No win component anywhere below, so this child is not a maze and is passed over.
        if (c.required < 0) continue;
        // A requirement of zero is reported as well. With two correct blocks, requiring 2 passes
        // and requiring 3 does not.
        if (c.required < 1 || c.required > c.correct)
            out.push_back(
                fmt::format("{}: {} required of {} correct blocks", variant.value("name", "?"), c.required, c.correct));
    }
    return out;
}

Json load(const std::filesystem::path& file) {
    std::ifstream in(file);
    // The flags turn on exceptions and allow comments in the JSON. A file that cannot be opened
    // reads as empty input, so the parser throws and the test fails.
    return Json::parse(in, nullptr, true, true);
}

// The maze of one story, as the story reader loads it.
std::filesystem::path shipped(const char* set) {
    return std::filesystem::path(PB_GENERATED_CONTENT) / "_quest_game_scenes" / set / "07.json";
}

TEST(MazeContent, EveryShippedVariantCanBeWonAtItsSize) {
    struct Size {
        int min, max;
        bool deadEnds;
    };
    // Paired by index with the age keys on the next line, so both lists must keep the same order.
    const Size sizes[] = {{5, 6, false}, {8, 10, false}, {12, 15, false}, {16, 20, true}};
    const char* ageKeys[] = {"threeFour", "fourFive", "fiveSeven", "sevenPlus"};
    for (const char* set : {"lm_q_(3-4)_eng", "c_q_(3-4)_eng"}) {
        SCOPED_TRACE(set);
        const Json templ = load(shipped(set));
        EXPECT_EQ(unwinnable(templ), std::vector<std::string>{});
        const Json& root = templ["objects"][0];
        // Taken by position: the component holding the age references must be the second one on
        // the root.
        const Json& ages = root["components"][1]["fields"];
        for (int a = 0; a < 4; ++a) {
            // Each age field refers to its variant by id, which is then looked up among the root's
            // children.
            const std::string id = ages.value(ageKeys[a], Json::object()).value("ref", "");
            const auto variant = std::find_if(root["children"].begin(), root["children"].end(),
                                              [&](const Json& v) { return v.value("id", "") == id; });
            ASSERT_NE(variant, root["children"].end()) << ageKeys[a];
            Counted c;
            count(*variant, c);
            // The size is judged by the correct blocks present, not by the number required.
            EXPECT_GE(c.correct, sizes[a].min) << ageKeys[a];
            EXPECT_LE(c.correct, sizes[a].max) << ageKeys[a];
            if (sizes[a].deadEnds) {
                EXPECT_GT(c.wrong, 0) << ageKeys[a];
            }
        }
    }
}

TEST(MazeContent, AVariantRequiringMoreBlocksThanItHasIsRefused) {
    // Three blocks in all but only two correct ones, so the maze would wrongly pass if wrong
    // blocks were counted too.
    const Json templ = Json::parse(R"({"objects": [{"name": "Quest", "children": [
        {"name": "Maze", "components": [{"type": "WinningConditionMaze", "fields": {"recquiredBlocks": 3}}],
         "children": [{"name": "A", "tag": "MazeCorrectPathInd"}, {"name": "B", "tag": "MazeCorrectPathInd"},
                      {"name": "C", "tag": "MazeWrongPathInd"}]}]}]})");
    EXPECT_EQ(unwinnable(templ), std::vector<std::string>{"Maze: 3 required of 2 correct blocks"});
}

}  // namespace
}  // namespace pb::test
