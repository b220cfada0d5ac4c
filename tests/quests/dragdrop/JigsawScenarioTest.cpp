// The jigsaw in the shipped stories: the scenarios of content/ play quest 0 of the Little
// Mermaid from a first start, as the program plays them (without drawing: the screenshots are
// only asked for), and win it through the input path in each size.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/ScenarioParser.h"
#include "app/ScenarioRunner.h"
#include "tests/content/ContentFixture.h"

namespace pb::test {
namespace {

TEST(JigsawScenario, EverySizeIsWonInTheStoryAndPageSixComesBack) {
    for (const char* file : {"play_jigsaw.scenario", "play_jigsaw_57.scenario", "play_jigsaw_57_cro.scenario"}) {
        SCOPED_TRACE(file);
        resetGlobalState();
        Harness h(contentOptions());
        ParsedScenario parsed = readScenarioFile(std::filesystem::path(PB_CONTENT) / file);
        ASSERT_TRUE(parsed.ok()) << parsed.errors[0];
        size_t shots = 0;
        ScenarioRunner runner(h.engine(), std::move(parsed.scenario), h.log(), h.dataDir(),
                              [&](const std::filesystem::path&) { return ++shots, true; });
        ASSERT_TRUE(h.engine().scenes().loadScene(0));
        int frames = 0;
        while (runner.beforeFrame() && frames < 30 * 60 * 3) {
            h.engine().frame();
            runner.afterFrame();
            ++frames;
        }
        EXPECT_TRUE(runner.passed()) << runner.failure().value_or("did not finish");
        EXPECT_GE(shots, 3u);
        for (const auto& line : h.log().lines()) EXPECT_FALSE(line.isError) << line.text;
    }
}

}  // namespace
}  // namespace pb::test
