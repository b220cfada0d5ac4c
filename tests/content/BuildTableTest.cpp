// The shipped content: every scene of the build table loads, and the start scene runs.
#include <gtest/gtest.h>

#include "tests/support/Harness.h"

namespace pb {
namespace {

struct ContentTest : ::testing::Test {
    test::Harness h{[] {
        test::HarnessOptions o;
        o.contentRoots = {PB_CONTENT};
        return o;
    }()};
};

TEST_F(ContentTest, EveryBuildTableSceneLoads) {
    const auto& entries = h.engine().scenes().buildTable().entries();
    ASSERT_FALSE(entries.empty());
    for (const auto& e : entries) {
        SCOPED_TRACE(e.file);
        auto loaded = h.engine().loader().loadScene(e.file);
        EXPECT_TRUE(loaded.ok()) << loaded.error;
    }
}

TEST_F(ContentTest, StartSceneRuns) {
    ASSERT_TRUE(h.engine().scenes().loadScene(0));
    h.seconds(3);
    EXPECT_EQ(h.engine().scenes().activeSceneIndex(), 0);
    EXPECT_NE(h.world().find("Main Camera"), nullptr);
    for (const auto& line : h.log().lines()) EXPECT_FALSE(line.isError) << line.text;
}

}  // namespace
}  // namespace pb
