// The shipped memory pairs can be dealt: in every quest set, each game's start-up grid is even
// and not empty, it has at least as many pictures as pairs, and a layout of its own.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/ShippedContent.h"
#include "tests/support/TemplateJson.h"

namespace pb::test {
namespace {

using Json = nlohmann::json;

// What keeps the pairs games of a file from being dealt, one line each; `games` counts them.
std::vector<std::string> undealable(const Json& file, int& games) {
    std::vector<std::string> out;
    forEachComponent(file, [&](const Json& o, const Json& c) {
        if (c.value("type", "") != "GameManagerPairs") return;
        // Counted before any check, so a caller can tell a clean result from a file that held no
        // game.
        ++games;
        const Json fields = c.value("fields", Json::object());
        // A game without the field is judged as a 3 x 2 grid.
        const Json grid = fields.value("m_StartupDefaultGridSize", Json::array({3, 2}));
        const int rows = grid.at(0).get<int>(), columns = grid.at(1).get<int>();
        const int total = rows * columns;
        const int pictures = int(listOf(fields, "m_Items").size());
        const std::string name = o.value("name", "?");
        // The sign tests are needed beside the parity test: 0 x 4 gives 0, which is even. The
        // picture count is looked at only for a grid that passes, so 4 x 5 needs 10 pictures.
        if (rows < 1 || columns < 1 || total % 2)
            out.push_back(fmt::format("{}: a {} x {} grid cannot be dealt in pairs", name, rows, columns));
        else if (pictures < total / 2)
            out.push_back(fmt::format("{}: {} pairs from {} pictures", name, total / 2, pictures));
        // Rows and columns must match in order: a layout for 2 x 3 does not serve 3 x 2. This
        // check is independent of the one above, so one game can yield two lines.
        bool laidOut = false;
        for (const Json& e : listOf(fields, "m_GridLayoutOverridesDictionary"))
            laidOut |= e.value("grid", Json()) == Json::array({rows, columns});
        if (!laidOut) out.push_back(fmt::format("{}: no layout for its {} x {} grid", name, rows, columns));
    });
    return out;
}

TEST(PairsContent, EveryShippedPairsGameCanBeDealt) {
    const auto files = shippedQuestFiles(1);
    // With no files the loop would pass without checking anything; the count at the end guards in
    // the same way against files without a pairs game.
    ASSERT_FALSE(files.empty());
    int games = 0;
    for (const std::filesystem::path& file : files) {
        SCOPED_TRACE(file.string());
        const Json quest = readJson(file);
        // A fatal assertion leaves the whole test, so files after an unreadable one are not
        // checked.
        ASSERT_FALSE(quest.is_discarded()) << "no quest 1";
        for (const std::string& why : undealable(quest, games)) ADD_FAILURE() << why;
    }
    EXPECT_GT(games, 0);
}

TEST(PairsContent, AGridItsPicturesCannotFillIsRefused) {
    struct Case {
        const char* grid;
        int pictures;
        bool refused;
    };
    // 2 x 3 makes 3 pairs, so 3 pictures are enough and 2 are not; 3 x 3 is refused for its odd 9
    // cards however many pictures there are.
    for (const Case& c : {Case{"[2, 3]", 3, false}, Case{"[2, 3]", 2, true}, Case{"[3, 3]", 9, true},
                          Case{"[0, 4]", 4, true}, Case{"[4, 5]", 12, false}}) {
        SCOPED_TRACE(fmt::format("{} from {} pictures", c.grid, c.pictures));
        Json items = Json::array();
        for (int k = 0; k < c.pictures; ++k) items.push_back(fmt::format("p{}", k));
        // Doubled braces are literal ones to fmt. Argument 0 fills both the grid and its layout
        // entry, so the layout always matches and a refusal can only come from the grid or the
        // pictures.
        const Json quest = parseJson(fmt::format(
            R"({{"objects": [{{"name": "Q", "children": [{{"name": "Pairs", "components": [{{"type": "GameManagerPairs",
            "fields": {{"m_StartupDefaultGridSize": {0}, "m_Items": {1},
                        "m_GridLayoutOverridesDictionary": [{{"grid": {0}}}]}}}}]}}]}}]}})",
            c.grid, items.dump()));
        int games = 0;
        EXPECT_EQ(!undealable(quest, games).empty(), c.refused);
        EXPECT_EQ(games, 1);
    }
}

}  // namespace
}  // namespace pb::test
