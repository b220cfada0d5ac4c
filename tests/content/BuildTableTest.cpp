// The build table and its scenes: every entry loads, the indices and names the game loads
// are there, and the scene that is not ready yet leads back to the menu.
#include <gtest/gtest.h>

#include <set>

#include "tests/content/ContentFixture.h"

namespace pb::test {
namespace {

TEST_F(ContentTest, EveryBuildTableSceneLoads) {
    const auto& entries = h.engine().scenes().buildTable().entries();
    ASSERT_FALSE(entries.empty());
    for (const auto& e : entries) {
        SCOPED_TRACE(e.file);
        auto loaded = h.engine().loader().loadScene(e.file);
        EXPECT_TRUE(loaded.ok()) << loaded.error;
    }
}

TEST_F(ContentTest, TableHasWhatTheGameLoads) {
    const BuildTable& table = h.engine().scenes().buildTable();
    for (int index : {0, 1, 2, 3, 4, 5, 6, 7, 8, 11}) EXPECT_NE(table.byIndex(index), nullptr) << index;
    for (int index : {9, 10}) EXPECT_EQ(table.byIndex(index), nullptr) << index;
    for (const char* name : {"ColoringGame", "57DummyScene"}) EXPECT_NE(table.byName(name), nullptr) << name;
}

TEST_F(ContentTest, StartSceneRuns) {
    startMenu();
    h.seconds(3);
    EXPECT_EQ(h.engine().scenes().activeSceneIndex(), 0);
    EXPECT_NE(h.world().find("Main Camera"), nullptr);
    expectNoErrors();
}

// The scene that is not ready yet says so and its button opens the menu.
TEST_F(ContentTest, PlaceholdersSayTheyAreComingAndLeadBack) {
    struct Case {
        const char* scene;
        const char* message;
    };
    const Case cases[] = {{"57DummyScene", "Test scene"}};
    startMenu();
    h.tap("IntroMask");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        ASSERT_TRUE(h.engine().scenes().loadScene(std::string_view(c.scene)));
        h.frames(1);
        EXPECT_EQ(text("Message"), c.message);
        auto* cover = h.get("Cover").get<Image>();
        ASSERT_TRUE(cover && cover->picture);
        EXPECT_EQ(cover->picture->key, "_covers\\lm_eng.png");
        h.tap("BackButton");
        EXPECT_EQ(h.engine().scenes().activeSceneIndex(), 0);
    }
    expectNoErrors();
}

}  // namespace
}  // namespace pb::test
