// The build table and scene changes: at the end of the frame, keeping survivors, refusing what
// cannot load, and background loads that wait for their activation.
#include <gtest/gtest.h>

#include "Probes.h"
#include "platform/core/Registry.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"

namespace pb::test {
namespace {

// tests/data/scene, found from this file (PB_TEST_DATA names tests/platform/data).
const std::filesystem::path data = std::filesystem::path(__FILE__).parent_path() / "../../data/scene";

// A splash-like component: asks for another scene as soon as it exists.
struct LoadsWhenCreated : Component {
    int next = 0;
    // Runs while its own scene is being brought in, so the request reaches the manager in the
    // middle of a scene change. The manager is found as a service of the world.
    void onCreated() override { world().service<SceneManager>()->loadScene(next); }
};
const auto loadsWhenCreated =
    registerComponent<LoadsWhenCreated>("LoadsWhenCreated").field("next", &LoadsWhenCreated::next);

// Looks at error lines only, so the same text logged as plain information does not count.
bool logged(const log::Capture& capture, std::string_view part) {
    for (const auto& l : capture.lines())
        if (l.isError && l.text.find(part) != std::string::npos) return true;
    return false;
}

TEST(BuildTableTest, ScenesByIndexAndByName) {
    auto table = BuildTable::fromFile(data / "build.json");
    ASSERT_TRUE(table.ok()) << table.error;
    const BuildTable& t = table.value;
    ASSERT_NE(t.byIndex(1), nullptr);
    EXPECT_EQ(t.byIndex(1)->file, "_scenes\\story_eng.json");
    // The displayed name is the file name without folder and extension.
    EXPECT_EQ(t.byIndex(1)->displayName(), "story_eng");
    EXPECT_EQ(t.byName("Menu"), t.byIndex(0));
    ASSERT_NE(t.byName("StoryByName"), nullptr);
    // An entry listed by name alone carries the index -1, which is why asking for index -1 below
    // must still give nothing and not this entry.
    EXPECT_EQ(t.byName("StoryByName")->index, -1);
    EXPECT_EQ(t.byIndex(4), nullptr);
    EXPECT_EQ(t.byIndex(-1), nullptr);
    // An empty name must not match an entry that was given none.
    EXPECT_EQ(t.byName(""), nullptr);
}

TEST(BuildTableTest, BadTablesAreRefusedWithThePlace) {
    log::setConsole(false);
    log::Capture capture;
    // Each pair is a table and a part of the expected message. Where two entries clash, the second
    // is the one reported, hence /scenes/1.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"scenes": [{"index": 0, "file": "a"}, {"index": 0, "file": "b"}]})", "/scenes/1/index"},
        {R"({"scenes": [{"name": "A", "file": "a"}, {"name": "A", "file": "b"}]})", "/scenes/1/name"},
        {R"({"scenes": [{"index": 0}]})", "/scenes/0: an entry needs \"file\""},
        {R"({"scenes": [{"file": "a"}]})", "/scenes/0: an entry needs an \"index\""},
        {R"({"scenes": [{"index": -1, "file": "a"}]})", "/scenes/0/index"},
        {R"({"scenes": [{"index": 1.5, "file": "a"}]})", "/scenes/0/index"},
        {R"({"scenes": [{"index": 0, "file": "a", "scene": "x"}]})", "/scenes/0/scene"},
        {R"({"scenes": [}})", "bad JSON"},
        {R"({"levels": []})", "expected {\"scenes\""},
    };
    for (const auto& [text, part] : cases) {
        SCOPED_TRACE(text);
        auto table = BuildTable::parse(text, "build.json");
        ASSERT_FALSE(table.ok());
        EXPECT_EQ(table.error.rfind("build.json: ", 0), 0u) << table.error;
        EXPECT_NE(table.error.find(part), std::string::npos) << table.error;
        EXPECT_TRUE(logged(capture, table.error));
    }
    log::setConsole(true);
}

// The manager is built on world and store and is declared last, so it is destroyed before them.
struct SceneManagerTest : ::testing::Test {
    ResourceStore store{{data}};
    World world;
    log::Capture capture;
    std::unique_ptr<SceneManager> scenes;

    void SetUp() override {
        log::setConsole(false);
        auto table = BuildTable::fromFile(data / "build.json");
        ASSERT_TRUE(table.ok()) << table.error;
        scenes = std::make_unique<SceneManager>(world, store, std::move(table.value));
        // The record is static and shared by the tests of this program, so what earlier ones left
        // must go.
        SeesWholeScene::sawLast.clear();
    }
    void TearDown() override { log::setConsole(true); }

    // One whole frame in the order the tests rely on: the scene change comes after the components
    // have run and before the frame is closed.
    void frame() {
        world.runFirstRuns();
        world.runFrame();
        scenes->applyPendingLoad();
        world.endFrame();
    }
};

TEST_F(SceneManagerTest, LoadReplacesTheSceneAtTheEndOfTheFrameAndSurvivorsStay) {
    EXPECT_EQ(world.service<SceneManager>(), scenes.get());
    EXPECT_TRUE(scenes->loadScene(0));
    // True means only that the request was accepted; nothing changes in the world until the frame
    // ends.
    EXPECT_EQ(world.find("Menu"), nullptr);
    frame();
    ASSERT_NE(world.find("Menu"), nullptr);
    EXPECT_EQ(scenes->activeSceneName(), "Menu");
    EXPECT_EQ(scenes->activeSceneIndex(), 0);
    Object* music = world.create("Music");
    world.keepAcrossLoads(music);

    EXPECT_TRUE(scenes->loadScene(1));
    // The steps of frame() are taken one by one here, to show that running the frame leaves the
    // old scene in place and applyPendingLoad() makes the change.
    world.runFrame();
    EXPECT_NE(world.find("Menu"), nullptr);
    scenes->applyPendingLoad();
    EXPECT_EQ(world.find("Menu"), nullptr);
    EXPECT_NE(world.find("FlipPagesBook"), nullptr);
    // The same pointer, so the object itself was kept and not recreated.
    EXPECT_EQ(world.find("Music"), music);
    EXPECT_EQ(scenes->activeSceneIndex(), 1);
    EXPECT_EQ(scenes->activeSceneName(), "story_eng");
    world.endFrame();
    // Creation hooks of both scenes ran once the whole scene existed.
    EXPECT_EQ(SeesWholeScene::sawLast, (std::vector<bool>{true, true}));

    EXPECT_TRUE(scenes->loadScene("StoryByName"));
    frame();
    EXPECT_EQ(scenes->activeSceneName(), "StoryByName");
    EXPECT_EQ(scenes->activeSceneIndex(), -1);
    EXPECT_EQ(world.findAllWithTag("Untagged").size(), 5u);  // the story's four objects and the music
}

TEST_F(SceneManagerTest, SceneThatCannotLoadLeavesTheCurrentOne) {
    scenes->loadScene(0);
    frame();
    Object* menu = world.find("Menu");
    ASSERT_NE(menu, nullptr);

    // An index or name that is not in the table is refused at once, with false.
    EXPECT_FALSE(scenes->loadScene(42));
    EXPECT_TRUE(logged(capture, "build index 42"));
    EXPECT_FALSE(scenes->loadScene("Nowhere"));
    EXPECT_TRUE(logged(capture, "\"Nowhere\""));
    frame();
    EXPECT_EQ(world.find("Menu"), menu);

    // These two are in the table, so the request is accepted and the failure comes only at the end
    // of the frame. The old scene must not have been torn down by then.
    for (int index : {2, 3}) {
        SCOPED_TRACE(index);
        capture.clear();
        EXPECT_TRUE(scenes->loadScene(index));
        frame();
        EXPECT_EQ(world.find("Menu"), menu);
        EXPECT_EQ(scenes->activeSceneIndex(), 0);
        EXPECT_TRUE(logged(capture, "was not loaded; the current scene stays"));
    }
    // The capture was cleared on each pass, so this line belongs to index 3.
    EXPECT_TRUE(logged(capture, "_scenes\\missing"));
}

// The splash scene asks for the next one from a creation hook, inside applyPendingLoad(). That
// request must survive the change in progress and wait for the following frame, so the splash is
// seen for one frame.
TEST_F(SceneManagerTest, LoadAskedForWhileASceneStartsComesAtTheNextFrameEnd) {
    scenes->loadScene("Splash");
    frame();
    EXPECT_EQ(scenes->activeSceneName(), "Splash");
    EXPECT_NE(world.find("Splash"), nullptr);
    frame();
    EXPECT_EQ(scenes->activeSceneName(), "Menu");
    EXPECT_EQ(world.find("Splash"), nullptr);
}

TEST_F(SceneManagerTest, BackgroundLoadIsHeldUntilItsActivationIsAllowed) {
    scenes->loadScene(0);
    frame();
    auto load = scenes->loadSceneInBackground(1);
    // Held back before the first frame, since the load could otherwise be activated at its end.
    load->allowActivation(false);
    EXPECT_FLOAT_EQ(load->progress(), 0.0f);
    for (int i = 0; i < 3; ++i) {
        frame();
        // 0.9 stands for loaded but not activated, and it must hold for as many frames as the
        // caller likes.
        EXPECT_FLOAT_EQ(load->progress(), 0.9f);
        EXPECT_FALSE(load->isDone());
        EXPECT_NE(world.find("Menu"), nullptr);
        EXPECT_EQ(world.find("FlipPagesBook"), nullptr);
    }
    load->allowActivation(true);
    world.runFrame();
    // Allowing the activation does not perform it; that too waits for applyPendingLoad().
    EXPECT_FALSE(load->isDone());
    scenes->applyPendingLoad();
    EXPECT_TRUE(load->isDone());
    EXPECT_FALSE(load->failed());
    EXPECT_FLOAT_EQ(load->progress(), 1.0f);
    EXPECT_EQ(world.find("Menu"), nullptr);
    EXPECT_NE(world.find("FlipPagesBook"), nullptr);
    EXPECT_EQ(scenes->activeSceneIndex(), 1);
}

TEST_F(SceneManagerTest, BackgroundLoadThatCannotLoadIsOverAndLeavesTheScene) {
    scenes->loadScene(0);
    frame();
    auto unknown = scenes->loadSceneInBackground(9);
    // For an unknown index the caller still gets a load to ask, one that is already over and
    // failed.
    EXPECT_TRUE(unknown->isDone());
    EXPECT_TRUE(unknown->failed());

    // Both are requested before a frame runs, so the second waits behind one that will fail.
    auto broken = scenes->loadSceneInBackground(2);
    auto next = scenes->loadSceneInBackground(1);
    frame();
    EXPECT_TRUE(broken->failed());
    // A failed load also reports 1, so code waiting for full progress does not wait forever;
    // failed() tells the difference.
    EXPECT_FLOAT_EQ(broken->progress(), 1.0f);
    EXPECT_NE(world.find("Menu"), nullptr);
    // The next one in line goes on at the following frame ends.
    frame();
    frame();
    EXPECT_TRUE(next->isDone());
    EXPECT_FALSE(next->failed());
    EXPECT_NE(world.find("FlipPagesBook"), nullptr);
}

}  // namespace
}  // namespace pb::test
