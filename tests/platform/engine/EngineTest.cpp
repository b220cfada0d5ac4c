// The whole engine on the fixed clock, driven the way the game and its tests drive it:
// JSON fixtures, taps and drags through the real input path, one frame's order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/TriggerHandler.h"
#include "platform/time/Sequence.h"
#include "platform/time/Tween.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/WidgetGroup.h"
#include "tests/support/Harness.h"

namespace pb {
namespace {

// Runs the engine through the test harness and compares what happened, step by step, with an exact
// list. Scenes are loaded from JSON that names the components registered below, and those
// components push a word into this shared list whenever the engine calls them. The tests then
// advance frames, tap or drag, and compare the whole list, so a missing, extra or misplaced call
// fails. The settings test leaves the list alone and compares two harness runs over one file
// instead.
std::vector<std::string> calls;

// Records every moment of a frame it takes part in.
struct FrameProbe : Component, TriggerHandler {
    // Keeps onFrame silent until a test sets it. onFrame clears it again, so the tween and the
    // delayed destroy are started once.
    bool armed = false;
    void onFirstRun() override { calls.push_back("firstRun"); }
    void onFrame() override {
        if (!armed) return;
        calls.push_back("frame");
        armed = false;
        // The setter only records that it was called, so the tween shows up in the list without
        // moving the object.
        startTween(world(), tweenValue(
                                object(), [] { return Vec3(); }, [](Vec3) { calls.push_back("tween"); }, Vec3(1, 0, 0), 1));
        world().destroyAfter(&object(), 0.01f);
    }
    void onTriggerEnter(Collider2D&) override { calls.push_back("trigger"); }
    void onDestroyed() override { calls.push_back("destroyed"); }
    Sequence Tick() {
        // The sequence is started between frames, so this wait ends inside the next frame, after
        // onFrame has run.
        co_await NextFrame();
        calls.push_back("sequence");
    }
};

// Receives wired clicks and drops, as game components do.
struct Wiring : Component, DropHandler, EndDragHandler {
    void First() { calls.push_back("first"); }
    void Second() { calls.push_back("second"); }
    void onDrop(PointerEvent& e) override {
        // The dragged reference can be empty, so it is tested before its name is read.
        calls.push_back("drop " + (e.dragged ? e.dragged->name() : std::string("nothing")));
    }
    void onEndDrag(PointerEvent&) override { calls.push_back("end drag"); }
};

// Follows the finger, like the quests' draggable pieces.
struct Follow : Component, BeginDragHandler, DragHandler, EndDragHandler {
    // The piece stops catching rays while it is dragged, otherwise it would cover the slot at the
    // moment of release. The object must carry a WidgetGroup, as the result is used unchecked.
    void onBeginDrag(PointerEvent&) override { object().get<WidgetGroup>()->blocksRaycasts = false; }
    void onDrag(PointerEvent& e) override {
        // The delta is in screen pixels and the anchored position in canvas units. At two thirds
        // of a pixel per unit, a delta of 10 moves the piece by 15.
        object().setAnchoredPosition(object().anchoredPosition() + e.delta / 0.6666667f);
    }
    void onEndDrag(PointerEvent&) override {
        object().get<WidgetGroup>()->blocksRaycasts = true;
        calls.push_back("end drag");
    }
};

// The JSON "type" entries and the startSequence call use exactly these strings.
const auto regProbe = registerComponent<FrameProbe>("EngineTestProbe").sequence("Tick", &FrameProbe::Tick);
const auto regWiring =
    registerComponent<Wiring>("EngineTestWiring").handler("First", &Wiring::First).handler("Second", &Wiring::Second);
const auto regFollow = registerComponent<Follow>("EngineTestFollow");

struct EngineTest : ::testing::Test {
    test::Harness h;
    // The list outlives each test, so entries from an earlier one must go first.
    void SetUp() override { calls.clear(); }
};

TEST_F(EngineTest, OneFrameRunsItsPhasesInOrder) {
    h.scene(R"({"objects": [
        {"name": "probe", "transform": {"position": [0, 0]},
         "components": [{"type": "EngineTestProbe"}, {"type": "BoxCollider2D", "fields": {"size": [1, 1], "isTrigger": true}}]},
        {"name": "other", "transform": {"position": [5, 0]},
         "components": [{"type": "BoxCollider2D", "fields": {"size": [1, 1]}}]}
    ]})");
    auto* probe = h.get("probe").get<FrameProbe>();
    // The two unit boxes are 5 apart here, so the first frame records no trigger.
    h.frames(1);
    EXPECT_EQ(calls, std::vector<std::string>{"firstRun"});
    calls.clear();

    probe->startSequence("Tick");
    probe->armed = true;
    // At 0.2 the box spans -0.3 to 0.7 and overlaps the probe's -0.5 to 0.5.
    h.get("other").setPosition({0.2f, 0, 0});
    h.frames(1);
    // The destroy asked for 0.01 s later comes due in this same frame, after the tweens.
    EXPECT_EQ(calls, (std::vector<std::string>{"trigger", "frame", "sequence", "tween", "destroyed"}));
    EXPECT_EQ(h.world().find("probe"), nullptr);
    // The tween was started with a length of 1, so a count that stays at 5 shows that it stopped
    // with its object.
    h.frames(1);
    EXPECT_EQ(calls.size(), 5u);
}

TEST_F(EngineTest, TapRunsWiredHandlersInOrder) {
    h.scene(R"({"objects": [
        {"name": "Canvas", "rect": {"sizeDelta": [1920, 1200]}, "components": [{"type": "Canvas"}], "children": [
            {"id": "target", "name": "target", "components": [{"type": "EngineTestWiring"}]},
            {"name": "button", "rect": {"sizeDelta": [300, 120]}, "components": [
                {"type": "Image"},
                {"type": "Button", "fields": {"onClick": [
                    {"object": {"ref": "target"}, "component": "EngineTestWiring", "handler": "Second"},
                    {"object": {"ref": "target"}, "component": "EngineTestWiring", "handler": "First"}]}}]}
        ]}
    ]})");
    // The button lists Second before First, the reverse of their registration, so the result
    // proves that the wiring decides the order.
    h.tap("button");
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "first"}));
    h.tapAt({5, 5});  // beside the button: nothing
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(EngineTest, DragOntoSlotDropsBeforeTheDragEnds) {
    h.scene(R"({"objects": [
        {"name": "Canvas", "rect": {"sizeDelta": [1920, 1200]}, "components": [{"type": "Canvas"}], "children": [
            {"name": "slot", "rect": {"anchoredPosition": [500, 0], "sizeDelta": [200, 200]},
             "components": [{"type": "Image"}, {"type": "EngineTestWiring"}]},
            {"name": "piece", "rect": {"anchoredPosition": [-500, 0], "sizeDelta": [100, 100]},
             "components": [{"type": "Image"}, {"type": "WidgetGroup"}, {"type": "EngineTestFollow"}]}
        ]}
    ]})");
    // The slot's component can record a drag end as well, yet just one is expected: it goes to the
    // piece that was dragged.
    h.drag("piece", "slot");
    EXPECT_EQ(calls, (std::vector<std::string>{"drop piece", "end drag"}));
    EXPECT_NEAR(h.get("piece").anchoredPosition().x, 500, 2);
}

TEST_F(EngineTest, SettingsSurviveAnotherRun) {
    test::TempDir dir;
    test::HarnessOptions options;
    options.settingsFile = dir.path() / "s.db";
    {
        // This harness is closed at the end of its block, before the second one opens the same
        // file. The folder is declared ahead of both and so outlasts them.
        test::Harness first(options);
        first.engine().settings().setString("PlayerName", "Čedomir");
    }
    test::Harness second(options);
    EXPECT_EQ(second.engine().settings().getString("PlayerName"), "Čedomir");
}

}  // namespace
}  // namespace pb
