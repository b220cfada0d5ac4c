// The scene expander that builds scenes with repeated parts (tools/scenegen).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tools/scenegen/SceneExpand.h"

namespace pb::scenegen {
namespace {

using Json = nlohmann::ordered_json;

Json expanded(std::string_view source) {
    const std::string out = expand(source, "test.json");
    return Json::parse(out, nullptr, true, true);
}

TEST(SceneExpand, RowsFillCopiesNestedTablesAndKeepKinds) {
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
    EXPECT_FALSE(scene.contains("tables"));
    const Json& objs = scene["objects"];
    ASSERT_EQ(objs.size(), 3u);
    EXPECT_EQ(objs[1]["id"], "lm");
    EXPECT_EQ(objs[1]["x"], -10);  // a whole placeholder keeps the number
    EXPECT_EQ(objs[1]["label"], "at -10");
    EXPECT_EQ(objs[1]["shown"], true);
    EXPECT_EQ(objs[1]["children"], Json::parse(R"([{"id": "lm34"}, {"id": "lm45"}])"));
    EXPECT_EQ(objs[2]["children"], Json::array());
    EXPECT_EQ(objs[2]["shown"], false);
}

TEST(SceneExpand, OutputNamesItsSourceAndKeepsTheLeadingComment) {
    const std::string out = expand("// what this scene is\n{\"objects\": []}", "content/_scene_src/x.json");
    EXPECT_EQ(out.rfind("// Built from content/_scene_src/x.json", 0), 0u);
    EXPECT_NE(out.find("// what this scene is\n"), std::string::npos);
}

TEST(SceneExpand, ArraysSpliceAndEveryMistakeIsRefused) {
    EXPECT_EQ(expanded(R"({"a": [0, {"forEach": "t", "do": ["${v}", "${v}"]}], "tables": {"t": [{"v": 1}, {"v": 2}]}})")["a"],
              Json::parse("[0, 1, 1, 2, 2]"));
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

}  // namespace
}  // namespace pb::scenegen
