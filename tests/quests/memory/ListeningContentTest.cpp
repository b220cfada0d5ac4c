// The shipped listening quests can be played: in every quest set, each listening quest has a
// picture pool at least as large as its pictures, a sound for every pool picture, at most fifteen
// pictures, no more required answers than pictures, and picture k wired to the press of position k.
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

// The press handlers the pictures under `o` are wired to, in tree order.
void pictures(const Json& o, std::vector<std::string>& presses) {
    if (o.value("tag", "") == "ListeningObjs") {
        std::string press = "none";
        for (const Json& c : listOf(o, "components"))
            if (c.value("type", "") == "Button") {
                const Json fields = c.value("fields", Json::object());
                for (const Json& call : listOf(fields, "onClick"))
                    if (call.value("component", "") == "IndexOfAnObject") press = call.value("handler", "");
            }
        presses.push_back(press);
    }
    for (const Json& c : listOf(o, "children")) pictures(c, presses);
}

// What keeps the listening quests of a file from being played, one line each; `quests` counts them.
std::vector<std::string> unplayable(const Json& file, int& quests) {
    std::vector<std::string> out;
    forEachComponent(file, [&](const Json& o, const Json& c) {
        if (c.value("type", "") != "WinningConditionListening") return;
        ++quests;
        const Json fields = c.value("fields", Json::object());
        std::vector<std::string> presses;
        pictures(o, presses);
        const size_t n = presses.size(), pool = listOf(fields, "objImages").size(),
                     sounds = listOf(fields, "imageVO").size();
        const std::string name = o.value("name", "?");
        if (n == 0 || n > 15) out.push_back(fmt::format("{}: {} pictures", name, n));
        if (pool < n) out.push_back(fmt::format("{}: {} pictures drawn from a pool of {}", name, n, pool));
        if (sounds < pool) out.push_back(fmt::format("{}: {} sounds for {} pool pictures", name, sounds, pool));
        if (fields.value("requiredAnswers", 0) > int(n))
            out.push_back(fmt::format("{}: {} answers required of {} pictures", name, fields.value("requiredAnswers", 0), n));
        for (size_t k = 0; k < n; ++k) {
            const std::string want = k == 0 ? "CheckObjectIndex" : fmt::format("CheckObjectIndex{}", k + 1);
            if (presses[k] != want) out.push_back(fmt::format("{}: picture {} pressed by {}", name, k + 1, presses[k]));
        }
    });
    return out;
}

TEST(ListeningContent, EveryShippedListeningQuestCanBePlayed) {
    const auto files = shippedQuestFiles(9);
    ASSERT_FALSE(files.empty());
    int quests = 0;
    for (const std::filesystem::path& file : files) {
        SCOPED_TRACE(file.string());
        const Json quest = readJson(file);
        ASSERT_FALSE(quest.is_discarded()) << "no quest 9";
        for (const std::string& why : unplayable(quest, quests)) ADD_FAILURE() << why;
    }
    EXPECT_EQ(quests, 4 * int(files.size()));
}

TEST(ListeningContent, AShortPoolOrShortSoundsOrMiswiredPictureIsRefused) {
    const char* quest = R"({"objects": [{"name": "Q", "components": [{"type": "WinningConditionListening",
        "fields": {"objImages": [%s], "imageVO": [%s], "requiredAnswers": 2}}], "children": [
        {"tag": "ListeningObjs", "components": [{"type": "Button", "fields": {"onClick": [
            {"component": "IndexOfAnObject", "handler": "CheckObjectIndex"}]}}]},
        {"tag": "ListeningObjs", "components": [{"type": "Button", "fields": {"onClick": [
            {"component": "IndexOfAnObject", "handler": "%s"}]}}]}]}]})";
    struct Case {
        const char* pool;
        const char* sounds;
        const char* second;
        bool refused;
    };
    for (const Case& c : {Case{"1, 2", "1, 2", "CheckObjectIndex2", false}, Case{"1", "1", "CheckObjectIndex2", true},
                          Case{"1, 2, 3", "1, 2", "CheckObjectIndex2", true},
                          Case{"1, 2", "1, 2", "CheckObjectIndex", true}}) {
        SCOPED_TRACE(fmt::format("pool [{}], sounds [{}], second {}", c.pool, c.sounds, c.second));
        char text[2048];
        std::snprintf(text, sizeof text, quest, c.pool, c.sounds, c.second);
        int quests = 0;
        EXPECT_EQ(!unplayable(parseJson(text), quests).empty(), c.refused);
        EXPECT_EQ(quests, 1);
    }
}

}  // namespace
}  // namespace pb::test
