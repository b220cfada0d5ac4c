// Buttons: the wired click list, code listeners, when a button ignores a click, and copies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/WidgetGroup.h"

namespace pb {
namespace {

// The handlers take no arguments and are found by name, so they report through this shared list;
// SetUp empties it for each test.
std::vector<std::string> calls;

struct ClickRecorder : Component {
    void First() { calls.push_back(object().name() + ".First"); }
    void Second() { calls.push_back(object().name() + ".Second"); }
};
// Runs during static initialisation, before any test. The strings given here are the ones the
// onClick entries must use.
const auto reg = registerComponent<ClickRecorder>("ClickRecorder")
                     .handler("First", &ClickRecorder::First)
                     .handler("Second", &ClickRecorder::Second);

struct ButtonTest : ::testing::Test {
    World world;
    Object* panel = world.create("panel");
    Object* a = world.create("a");
    Object* b = world.create("b");
    Button* button = nullptr;

    void SetUp() override {
        calls.clear();
        a->add<ClickRecorder>();
        b->add<ClickRecorder>();
        Object* o = world.create("button", panel);
        button = o->add<Button>();
        // The order b, a, b mixes the receivers on purpose: calls grouped by object, or made in
        // order of creation, would give a different list.
        button->onClick = {
            {b, "ClickRecorder", "Second"}, {a, "ClickRecorder", "First"}, {b, "ClickRecorder", "First"}};
    }
};

TEST_F(ButtonTest, WiredCallsRunInOrderThenListeners) {
    button->addListener([] { calls.push_back("listener"); });
    EXPECT_TRUE(button->click());
    EXPECT_EQ(calls, (std::vector<std::string>{"b.Second", "a.First", "b.First", "listener"}));

    calls.clear();
    // Removing the listeners must leave the wired entries in place, as the second click shows.
    button->removeAllListeners();
    button->click();
    EXPECT_EQ(calls, (std::vector<std::string>{"b.Second", "a.First", "b.First"}));
}

TEST_F(ButtonTest, AGoneReceiverIsSkipped) {
    log::setConsole(false);
    log::Capture capture;
    // The onClick entry for a stays in the list after its receiver is gone; the click has to pass
    // over it and still reach the b entry behind it.
    world.destroy(a);
    button->click();
    log::setConsole(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"b.Second", "b.First"}));
    EXPECT_TRUE(capture.contains("button button: handler ClickRecorder.First has no receiver, skipped"));
}

TEST_F(ButtonTest, SwitchedOffButtonsIgnoreClicks) {
    auto* group = panel->add<WidgetGroup>();
    struct Case {
        const char* what;
        bool interactable, enabled, groupInteractable, active;
    };
    // Each row turns off one condition and leaves the other three on, which shows that any single
    // one is enough to block the click.
    const Case cases[] = {
        {"not interactable", false, true, true, true},
        {"component disabled", true, false, true, true},
        {"group not interactable", true, true, false, true},
        {"hidden", true, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        calls.clear();
        button->interactable = c.interactable;
        button->setEnabled(c.enabled);
        group->interactable = c.groupInteractable;
        // The panel is hidden, not the button, so the button has to take its parent's state into
        // account.
        panel->setActive(c.active);
        EXPECT_FALSE(button->canClick());
        EXPECT_FALSE(button->click());
        EXPECT_TRUE(calls.empty());
    }
    // The last row left the panel inactive. With all four conditions restored the same button must
    // work again.
    button->interactable = true;
    button->setEnabled(true);
    group->interactable = true;
    panel->setActive(true);
    EXPECT_TRUE(button->click());
}

TEST_F(ButtonTest, ACopyKeepsItsWiringButNotCodeListeners) {
    Object* tpl = world.create("tpl");
    Object* target = world.create("target", tpl);
    target->add<ClickRecorder>();
    auto* src = world.create("button", tpl)->add<Button>();
    // The receiver lies inside the template, so the copy's entry has to point at the copied
    // target, not at the original.
    src->onClick = {{target, "ClickRecorder", "First"}};
    src->addListener([] { calls.push_back("listener"); });

    Object* copy = world.instantiate(*tpl);
    copy->setName("copy");
    // The new name tells the two receivers apart: a call that still went to the original would be
    // recorded as "target.First".
    copy->findDescendant("target")->setName("copied target");
    copy->findDescendant("button")->get<Button>()->click();
    EXPECT_EQ(calls, (std::vector<std::string>{"copied target.First"}));
}

}  // namespace
}  // namespace pb
