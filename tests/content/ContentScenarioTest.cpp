// Every scenario of content/ (not the routes in its subfolders, which they include), played
// over the shipped content as the program plays it, without drawing (the screenshots are only
// asked for): each must pass and log no error. A new scenario file is a new test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "app/ScenarioParser.h"
#include "app/ScenarioRunner.h"
#include "tests/content/ContentFixture.h"

namespace pb::test {
namespace {

constexpr int kLongestRun = 30 * 60 * 10;  // frames: ten minutes

// File names in content/.
std::vector<std::string> contentScenarios() {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(PB_CONTENT))
        if (e.is_regular_file() && e.path().extension() == ".scenario") out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

struct ContentScenario : ::testing::TestWithParam<std::string> {};

TEST_P(ContentScenario, PassesWithoutErrors) {
    resetGlobalState();
    Harness h(contentOptions());
    ParsedScenario parsed = readScenarioFile(std::filesystem::path(PB_CONTENT) / GetParam());
    ASSERT_TRUE(parsed.ok()) << parsed.errors[0];
    ScenarioRunner runner(h.engine(), std::move(parsed.scenario), h.log(), h.dataDir(),
                          [](const std::filesystem::path&) { return true; });
    ASSERT_TRUE(h.engine().scenes().loadScene(0));
    int frames = 0;
    while (runner.beforeFrame() && frames < kLongestRun) {
        h.engine().frame();
        runner.afterFrame();
        ++frames;
    }
    EXPECT_TRUE(runner.passed()) << runner.failure().value_or("did not finish in ten minutes");
    for (const auto& line : h.log().lines()) EXPECT_FALSE(line.isError) << line.text;
}

INSTANTIATE_TEST_SUITE_P(Content, ContentScenario, ::testing::ValuesIn(contentScenarios()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = std::filesystem::path(info.param).stem().string();
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
}  // namespace pb::test
