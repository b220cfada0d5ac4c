// The scene expander that builds scenes with repeated parts (tools/scenegen).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tools/narration/Subprocess.h"

#include <nlohmann/json.hpp>

#include <fstream>

#include "tests/support/Harness.h"
#include "tools/scenegen/SceneExpand.h"

namespace pb::scenegen {
namespace {

using Json = nlohmann::ordered_json;

// The expander's output starts with comment lines, so it is parsed with comments ignored; a strict
// parse would reject it.
Json expanded(std::string_view source) {
    const std::string out = expand(source, "test.json");
    return Json::parse(out, nullptr, true, true);
}

// Follows two levels of repetition: an outer row picks the table that its inner copies are made
// from, and values keep their JSON kinds where a placeholder is the whole string.
TEST(SceneExpand, RowsFillCopiesNestedTablesAndKeepKinds) {
    // The inner "forEach" is itself a placeholder: the row "lm" fills it with "two" and the row
    // "ud" with "none". Inside the inner copies both rows are in reach, so "${id}${age}" takes id
    // from the outer row and age from the inner one.
    const Json scene = expanded(R"(// top comment
    {"objects": [
       {"name": "first"},
       {"forEach": "stories", "do": {"id": "${id}", "x": "${x}", "label": "at ${x}", "shown": "${shown}",
        "children": [{"forEach": "${ages}", "do": {"id": "${id}${age}"}}]}}
     ],
     "tables": {
       "stories": [{"id": "lm", "x": -10, "shown": true, "ages": "two"}, {"id": "ud", "x": 10, "shown": false, "ages": "none"}],
       "two": [{"age": "34"}, {"age": "45"}],
       "none": []}})");
    // The tables only feed the expansion and must not reach the built scene.
    EXPECT_FALSE(scene.contains("tables"));
    const Json& objs = scene["objects"];
    // One plain object plus one copy for each of the two stories. Asserted because the indexes
    // below rely on it.
    ASSERT_EQ(objs.size(), 3u);
    EXPECT_EQ(objs[1]["id"], "lm");
    EXPECT_EQ(objs[1]["x"], -10);  // a whole placeholder keeps the number
    // Inside longer text the same number is written out as characters.
    EXPECT_EQ(objs[1]["label"], "at -10");
    EXPECT_EQ(objs[1]["shown"], true);
    // Outer id "lm" joined with the ages "34" and "45" of table "two".
    EXPECT_EQ(objs[1]["children"], Json::parse(R"([{"id": "lm34"}, {"id": "lm45"}])"));
    // A table without rows leaves an empty array; the "children" key itself stays.
    EXPECT_EQ(objs[2]["children"], Json::array());
    EXPECT_EQ(objs[2]["shown"], false);
}

TEST(SceneExpand, ARowCarriesItsOwnRows) {
    // Here the placeholder in the inner "forEach" is filled with an array of rows held by the
    // page's own row, in place of a table's name. Both forms go through the same key.
    const Json scene = expanded(R"({"objects": [
       {"forEach": "pages", "do": {"id": "${n}", "children": [{"forEach": "${layers}", "do": {"name": "${pic}", "x": "${x}"}}]}}],
     "tables": {"pages": [{"n": "p1", "layers": [{"pic": "sea", "x": 1}, {"pic": "fish", "x": 2}]},
                          {"n": "p2", "layers": []}]}})");
    const Json& objs = scene["objects"];
    ASSERT_EQ(objs.size(), 2u);
    ASSERT_EQ(objs[0]["children"].size(), 2u);
    EXPECT_EQ(objs[0]["children"][1]["name"], "fish");
    EXPECT_EQ(objs[0]["children"][1]["x"], 2);
    EXPECT_TRUE(objs[1]["children"].empty());
    // A row has to be an object whose keys fill placeholders. The number 3 cannot do that, so it
    // is refused even though this "do" uses no placeholder.
    EXPECT_THROW(expanded(R"({"objects": [{"forEach": "pages", "do": {"children": [{"forEach": "${layers}", "do": 1}]}}],
                              "tables": {"pages": [{"layers": [3]}]}})"),
                 Error);
}

TEST(SceneExpand, OutputNamesItsSourceAndKeepsTheLeadingComment) {
    const std::string out = expand("// what this scene is\n{\"objects\": []}", "content/_scene_src/x.json");
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // built text begins with its source's name.
    EXPECT_EQ(out.rfind("// Built from content/_scene_src/x.json", 0), 0u);
    EXPECT_NE(out.find("// what this scene is\n"), std::string::npos);
}

TEST(SceneExpand, ArraysSpliceAndEveryMistakeIsRefused) {
    // When "do" is an array, its elements join the surrounding array one by one instead of
    // nesting. Two rows of two elements follow the plain 0, giving 0, 1, 1, 2, 2.
    EXPECT_EQ(expanded(R"({"a": [0, {"forEach": "t", "do": ["${v}", "${v}"]}], "tables": {"t": [{"v": 1}, {"v": 2}]}})")["a"],
              Json::parse("[0, 1, 1, 2, 2]"));
    // Each source holds one mistake. A placeholder counts in keys as well as values, and two keys
    // may collide only after filling: "k${v}" with v = 1 becomes "k1", which is already there.
    // Faulty structure is refused even when the table has no rows, so a mistake does not wait for
    // the first row to show.
    const struct {
        const char* source;
        const char* message;
    } bad[] = {
        {R"({"a": ["${nobody}"]})", "no row fills \"${nobody}\""},
        {R"({"a": {"${key}": 1}})", "no row fills \"${key}\""},
        {R"({"a": [{"forEach": "missing", "do": 1}]})", "no table \"missing\""},
        {R"({"a": {"forEach": "t", "do": 1}, "tables": {"t": []}})", "inside an array only"},
        {R"({"a": [{"forEach": "t"}], "tables": {"t": []}})", "write {\"forEach\""},
        {R"({"a": 1, "a": 2})", "appears twice"},
        {R"({"a": [{"forEach": "t", "do": {"k${v}": 1, "k1": 2}}], "tables": {"t": [{"v": 1}]}})", "two keys become"},
        {R"({"a": ["${open"]})", "unclosed placeholder"},
        {R"({"a": [)", "bad JSON"},
    };
    // The source is the trace, so a failure shows which JSON was accepted or refused with other
    // words.
    for (const auto& b : bad) {
        SCOPED_TRACE(b.source);
        try {
            expand(b.source, "bad.json");
            ADD_FAILURE() << "accepted";
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find(b.message), std::string::npos) << e.what();
        }
    }
}

// A texts folder with one small story, "tiny", and one that does not parse.
struct SceneExpandTexts : ::testing::Test {
    // The order of these members matters: options is initialised from the folder's path and the
    // address of the read list, so both must be declared before it. The expander adds each text
    // file it opens to that list.
    test::TempDir dir;
    std::vector<std::filesystem::path> read;
    Options options{dir.path(), &read};

    // The doubled backslash puts a backslash and an "n" into tiny.txt, which the reader turns into
    // a line break within page 2. broken.txt starts at page 2, so its first line is already wrong.
    void SetUp() override {
        std::ofstream(dir.path() / "tiny.txt") << "# two pages, two quests\npage 1: One.\npage 2: Two\\nlines.\n"
                                                  "quest 0: find the pairs!\nquest 1: tap the fish!\n";
        std::ofstream(dir.path() / "broken.txt") << "page 2: out of order\n";
    }

    // Expands with the fixture's options as they stand at the time of the call, and accepts any
    // error that contains the given text.
    void expectRefused(const std::string& source, const std::string& message) {
        SCOPED_TRACE(source);
        try {
            expand(source, "bad.json", options);
            ADD_FAILURE() << "accepted";
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
};

TEST_F(SceneExpandTexts, PagesAsWrittenQuestsReadyForTheName) {
    // The story's name comes from the row, so placeholders are filled before the texts are looked
    // up. Two fields ask for the same story, one for its pages and one for its quests.
    const std::string out = expand(R"({"objects": [{"forEach": "t", "do": {"fields": {
        "SceneParagraphs": {"storyTexts": "${story}", "entries": "pages"},
        "QuestGoalsParagraph": {"storyTexts": "${story}", "entries": "quests"}}}}],
      "tables": {"t": [{"story": "tiny"}]}})",
                                   "x.json", options);
    const Json fields = Json::parse(out, nullptr, true, true)["objects"][0]["fields"];
    // The object with "storyTexts" is replaced by a plain array of strings, one for each page in
    // order.
    EXPECT_EQ(fields["SceneParagraphs"], Json::parse(R"(["One.", "Two\nlines."])"));
    const Json quests = fields["QuestGoalsParagraph"];
    // Quest 0 carries its own comma, the later ones only a leading space, because the text is
    // joined straight onto a name.
    EXPECT_EQ(quests, Json::parse(R"([", find the pairs!", " tap the fish!"])"));
    // How the story controller writes them: the name, a comma from quest 1 on, the instruction.
    EXPECT_EQ("Anna" + quests[0].get<std::string>(), "Anna, find the pairs!");
    EXPECT_EQ("Anna," + quests[1].get<std::string>(), "Anna, tap the fish!");
    // Read once, and named for the build's dependencies.
    ASSERT_EQ(read.size(), 1u);
    // Two lookups of "tiny" must leave one entry in the list.
    EXPECT_EQ(read[0], dir.path() / "tiny.txt");
}

TEST_F(SceneExpandTexts, MistakesAreRefused) {
    // The first calls cover names and keys; the "broken" one shows that a fault in a text file is
    // reported with that file and its line, not with the JSON that asked for it.
    expectRefused(R"({"a": {"storyTexts": "nobody", "entries": "pages"}})", "no story texts \"nobody\"");
    expectRefused(R"({"a": {"storyTexts": "tiny", "entries": "words"}})", "\"entries\" is \"pages\" or \"quests\"");
    expectRefused(R"({"a": {"storyTexts": "tiny"}})", "write {\"storyTexts\"");
    expectRefused(R"({"a": {"storyTexts": "tiny", "entries": "pages", "more": 1}})", "not \"more\"");
    expectRefused(R"({"a": {"storyTexts": "../tiny", "entries": "pages"}})", "not a plain name");
    expectRefused(R"({"a": {"storyTexts": "${who}", "entries": "pages"}})", "no row fills \"${who}\"");
    expectRefused(R"({"a": {"storyTexts": "broken", "entries": "pages"}})", "broken.txt:1: expected page 1");
    // With no folder set, even a correct request is refused. This changes the fixture's options,
    // so calls that need the texts have to come before it.
    options.texts.clear();
    expectRefused(R"({"a": {"storyTexts": "tiny", "entries": "pages"}})", "no texts folder was given");
}

TEST_F(SceneExpandTexts, OneFilePerRow) {
    // The top-level "files" makes one output per row of "pages", named by "${file}". The column
    // "extra" names a second table, so the two pages differ in their children: none for the first,
    // one for the second.
    const auto files = expandFiles(R"(// the pages
      {"files": {"forEach": "pages", "name": "${file}", "do": {"objects": [{"name": "Page${n}", "children": [
         {"forEach": "${extra}", "do": {"name": "Extra"}}]}]}},
       "tables": {"pages": [{"file": "001", "n": 1, "extra": "none"}, {"file": "002", "n": 2, "extra": "one"}],
                  "none": [], "one": [{}]}})",
                                   "content/_page_src/p.json", options);
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].name, "001");
    EXPECT_EQ(files[1].name, "002");
    // The source line and the leading comment are repeated in each file, not just in the first.
    EXPECT_EQ(files[1].text.rfind("// Built from content/_page_src/p.json", 0), 0u);
    EXPECT_NE(files[1].text.find("// the pages\n"), std::string::npos);
    const Json second = Json::parse(files[1].text, nullptr, true, true);
    // The single row of table "one" is an empty object: it fills nothing but still makes one copy.
    EXPECT_EQ(second, Json::parse(R"({"objects": [{"name": "Page2", "children": [{"name": "Extra"}]}]})"));
    EXPECT_EQ(Json::parse(files[0].text, nullptr, true, true)["objects"][0]["children"], Json::array());

    // File names are checked after filling, so two rows that both give "a" collide, and a name
    // with a path part or a leading dot is refused. "files" must be alone at the top apart from
    // "tables"; here "objects" beside it is the mistake.
    const struct {
        const char* source;
        const char* message;
    } bad[] = {
        {R"({"files": {"forEach": "t", "name": "${f}", "do": {}}, "tables": {"t": [{"f": "a"}, {"f": "a"}]}})",
         "two files are named \"a\""},
        {R"({"files": {"forEach": "t", "name": "${f}", "do": {}}, "tables": {"t": [{"f": "../a"}]}})",
         "not a plain file name"},
        {R"({"files": {"forEach": "t", "name": "${f}", "do": {}}, "tables": {"t": [{"f": ".hidden"}]}})",
         "not a plain file name"},
        {R"({"files": {"forEach": "t", "do": {}}, "tables": {"t": []}})", "/files: write"},
        {R"({"files": {"forEach": "t", "name": "x", "do": {}}, "objects": []})", "nothing else at the top"},
        {R"({"files": {"forEach": "gone", "name": "x", "do": {}}})", "no table \"gone\""},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.source);
        try {
            expandFiles(b.source, "bad.json", options);
            ADD_FAILURE() << "accepted";
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find(b.message), std::string::npos) << e.what();
        }
    }
    // A single scene is not made from a source of several files.
    EXPECT_THROW(expand(R"({"files": {"forEach": "t", "name": "x", "do": {}}, "tables": {"t": []}})", "s.json"),
                 Error);
}

}  // namespace
// The build refuses a page folder that would be empty, naming it, and leaves no folder behind.
TEST(SceneExpandTool, RefusesAnEmptyPageFolder) {
    // Runs the built tool as a process of its own, so the exit code and the error output are
    // tested as the build would see them.
    test::TempDir dir;
    const auto source = dir.path() / "_page_src" / "_lm_s_eng.json";
    std::filesystem::create_directories(source.parent_path());
    // The source is well formed, but its table has no rows, so there is nothing to write.
    std::ofstream(source) << R"({"files": {"forEach": "pages", "name": "${file}", "do": {"objects": []}},
                                 "tables": {"pages": []}})";
    const auto folder = dir.path() / "out" / "_lm_s_eng";
    const narration::ProcessResult r =
        narration::runProcess({PB_SCENEGEN_TOOL, "--files", source.string(), folder.string()});
    EXPECT_EQ(r.exitCode, 1);
    // The message names the source by its content/ path, not by the temporary path the tool was
    // given.
    EXPECT_NE(r.err.find("content/_page_src/_lm_s_eng.json: no files to write: the folder _lm_s_eng would be empty"),
              std::string::npos)
        << r.err;
    EXPECT_FALSE(std::filesystem::exists(folder / ".files"));
}

}  // namespace pb::scenegen
