// The hook order the game relies on, recorded by a component on a few objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/World.h"

namespace pb {
namespace {

// Shared by the recorders on all objects, so that the order between objects shows as well as the
// order within one. SetUp empties it before each test.
std::vector<std::string> calls;

struct Recorder : Component {
    void log(const char* what) { calls.push_back(object().name() + "." + what); }
    void onCreated() override { log("created"); }
    void onEnabled() override { log("enabled"); }
    void onFirstRun() override { log("firstRun"); }
    void onFrame() override { log("frame"); }
    void onDisabled() override { log("disabled"); }
    void onDestroyed() override { log("destroyed"); }
};

struct LifecycleTest : ::testing::Test {
    World world;
    void SetUp() override { calls.clear(); }
    void frame() {
        world.runFirstRuns();
        world.runFrame();
        world.endFrame();
    }
    // The object is complete, with its state and recorder, before it is attached, so the first
    // hooks come from attach() itself. The world takes ownership, and the returned pointer is only
    // for use by the test.
    Object* make(const char* name, Object* parent = nullptr, bool active = true) {
        auto o = std::make_unique<Object>(name);
        o->setActive(active);
        o->add<Recorder>();
        return world.attach(std::move(o), parent);
    }
};

TEST_F(LifecycleTest, HookOrderOverALife) {
    Object* a = make("a");
    make("b", a);
    frame();
    frame();
    a->setActive(false);
    a->setActive(true);
    frame();
    // The frame that follows adds no frame hook for either object: once destroyed, they get only
    // disabled and destroyed.
    world.destroy(a);
    frame();
    // Parents come before children throughout. On attaching, each object finishes created and
    // enabled before the next begins, but in a frame all first runs come before any frame hook,
    // and on destruction all are disabled before any is destroyed.
    const std::vector<std::string> expected = {
        "a.created", "a.enabled", "b.created", "b.enabled",     // attach
        "a.firstRun", "b.firstRun", "a.frame", "b.frame",       // first frame
        "a.frame", "b.frame",                                   // second frame
        "a.disabled", "b.disabled", "a.enabled", "b.enabled",   // off and on again
        "a.frame", "b.frame",                                   // no second first run
        "a.disabled", "b.disabled", "a.destroyed", "b.destroyed",
    };
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(world.find("a"), nullptr);
}

TEST_F(LifecycleTest, InactiveObjectIsCreatedOnlyWhenActivated) {
    Object* a = make("a", nullptr, false);
    frame();
    EXPECT_TRUE(calls.empty());
    // An inactive object cannot be found by name either, although the world already holds it.
    EXPECT_EQ(world.find("a"), nullptr);
    a->setActive(true);
    EXPECT_EQ(world.find("a"), a);
    frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"a.created", "a.enabled", "a.firstRun", "a.frame"}));
}

TEST_F(LifecycleTest, ChildOfInactiveParentWaitsForIt) {
    Object* p = make("p", nullptr, false);
    // The child is active itself; only its parent keeps it waiting. Activating the parent then
    // runs the hooks for both at once, without a frame.
    make("c", p);
    frame();
    EXPECT_TRUE(calls.empty());
    p->setActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"p.created", "p.enabled", "c.created", "c.enabled"}));
}

TEST_F(LifecycleTest, DisabledComponentDelaysFirstRunUntilEnabled) {
    Object* a = make("a");
    auto* r = a->get<Recorder>();
    // Attaching has already run created and enabled, so only the first run is still owed. The
    // frame while disabled must neither give it nor use it up: after enabling, it comes once,
    // ahead of the frame hook, and created is not repeated.
    r->setEnabled(false);
    frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"a.created", "a.enabled", "a.disabled"}));
    calls.clear();
    r->setEnabled(true);
    frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"a.enabled", "a.firstRun", "a.frame"}));
}

}  // namespace
}  // namespace pb
