// The reading scenarios of content/: a whole story from a fresh start to the menu's
// suggestions, through the input path, as the program plays them (without drawing: the
// screenshots are only asked for).
#include <gtest/gtest.h>

#include <filesystem>

#include "app/ScenarioParser.h"
#include "app/ScenarioRunner.h"
#include "tests/content/ContentFixture.h"

namespace pb::test {
namespace {

TEST_F(ContentTest, ReadingScenariosPlayToTheEnd) {
    struct Case {
        const char* file;
        size_t screenshots;
    };
    for (const Case& c : {Case{"read_lm_eng.scenario", 3}, Case{"read_ci_cro.scenario", 3}}) {
        SCOPED_TRACE(c.file);
        resetGlobalState();
        Harness fresh(contentOptions());
        ParsedScenario parsed = readScenarioFile(std::filesystem::path(PB_CONTENT) / c.file);
        ASSERT_TRUE(parsed.ok()) << parsed.errors[0];
        size_t shots = 0;
        ScenarioRunner runner(fresh.engine(), std::move(parsed.scenario), fresh.log(), fresh.dataDir(),
                              [&](const std::filesystem::path&) { return ++shots, true; });
        ASSERT_TRUE(fresh.engine().scenes().loadScene(0));
        int frames = 0;
        while (runner.beforeFrame() && frames < 30 * 60 * 10) {
            fresh.engine().frame();
            runner.afterFrame();
            ++frames;
        }
        EXPECT_TRUE(runner.passed()) << runner.failure().value_or("did not finish");
        EXPECT_EQ(shots, c.screenshots);
        EXPECT_EQ(fresh.engine().scenes().activeSceneIndex(), 0);
        for (const auto& line : fresh.log().lines()) EXPECT_FALSE(line.isError) << line.text;
    }
}

}  // namespace
}  // namespace pb::test
