// The event system driven through its input path: press, move, release and typing on a small
// canvas, with recording components that note what reached them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/input/EventSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/WidgetGroup.h"

namespace pb {
namespace {

// Sends presses, moves, releases and typed text into an EventSystem and checks which objects hear
// of them and in what order. The recorder components append "object.event" lines to this shared
// list, and a test can hang a reaction on them to move or destroy objects in the middle of a
// gesture. The fixture builds a camera and a canvas, places image widgets in canvas units and
// converts those points to screen pixels before passing them on. Most checks compare the whole
// list, so an extra event fails a test just as a missing one does. SetUp empties the list because
// it is shared by the tests.
std::vector<std::string> events;

// Notes every event as "object.event" and lets a test react to it.
struct Noting : Component {
    // Optional; when empty, events are only recorded. It runs inside the handler, so what it
    // changes is already in effect when the event system goes on.
    std::function<void(const std::string&, PointerEvent&)> react;
    void note(const std::string& what, PointerEvent& e) {
        // The line is written before the reaction runs, because the reaction may destroy this very
        // object and its name is needed here.
        events.push_back(object().name() + "." + what);
        if (react) react(what, e);
    }
};

struct PressRecorder : Noting, PointerDownHandler, PointerUpHandler, PointerClickHandler {
    void onPointerDown(PointerEvent& e) override { note("down", e); }
    void onPointerUp(PointerEvent& e) override { note("up", e); }
    void onPointerClick(PointerEvent& e) override { note("click", e); }
};

struct DragRecorder : Noting, BeginDragHandler, DragHandler, EndDragHandler {
    std::vector<Vec2> deltas;
    void onBeginDrag(PointerEvent& e) override { note("begin", e); }
    void onDrag(PointerEvent& e) override {
        // Stored ahead of the reaction, so the list holds one entry for each drag event whatever
        // the reaction does.
        deltas.push_back(e.delta);
        note("drag", e);
    }
    void onEndDrag(PointerEvent& e) override { note("end", e); }
};

struct DropRecorder : Noting, DropHandler {
    // A handle rather than a raw pointer, so that it empties itself if the dragged object is
    // destroyed later.
    Ref<Object> dragged;
    void onDrop(PointerEvent& e) override {
        dragged = e.dragged;
        note("drop", e);
    }
};

// Handlers for button wiring.
struct ClickTarget : Component {
    void Open() { events.push_back(object().name() + ".Open"); }
    void Close() { events.push_back(object().name() + ".Close"); }
};
// Button wiring finds a handler by these strings, so they must match the ones used in onClick.
const auto reg = registerComponent<ClickTarget>("ClickTarget")
                     .handler("Open", &ClickTarget::Open)
                     .handler("Close", &ClickTarget::Close);

struct EventSystemTest : ::testing::Test {
    World world;
    // Built from world, which therefore has to be declared above it.
    EventSystem input{world};
    Camera* camera = nullptr;
    Object* canvas = nullptr;

    void SetUp() override {
        events.clear();
        // Both pointers are needed by at(), which turns a canvas point into world space and then
        // lets the camera turn it into pixels.
        camera = world.create("Main Camera")->add<Camera>();
        canvas = world.create("Canvas");
        canvas->add<Canvas>();
    }

    // A widget with an image, centred at `pos` in its parent, in canvas units.
    Object* widget(const std::string& name, Vec2 pos, Vec2 size, Object* parent = nullptr) {
        // Without a parent the widget goes straight onto the canvas. Later siblings draw over
        // earlier ones, so the order of these calls decides what a ray meets first.
        Object* o = world.create(name, parent ? parent : canvas);
        WidgetRect& r = o->makeWidget();
        r.anchoredPosition = pos;
        r.sizeDelta = size;
        o->add<Image>();
        return o;
    }
    // Screen pixels of a point of the canvas.
    Vec2 at(Vec2 canvasPos) { return camera->worldToScreen(canvas->worldMatrix().point({canvasPos, 0})); }
    Object* hitAt(Vec2 canvasPos) { return input.raycast(at(canvasPos)); }

    // There is no move between press and release, so a tap cannot start a drag.
    void tap(Vec2 canvasPos) {
        input.pointerDown(at(canvasPos));
        input.pointerUp(at(canvasPos));
    }
    // The input frame is closed last, so a press still counts as made in this frame while the
    // world's own steps run.
    void frame() {
        world.runFirstRuns();
        world.runFrame();
        world.endFrame();
        input.endFrame();
    }
    // Gives a null hit a readable name, so a failed comparison prints words instead of an address.
    static std::string name(Object* o) { return o ? o->name() : "nothing"; }
};

TEST_F(EventSystemTest, RaycastTakesTheLastDrawnAndHonoursBlocking) {
    Object* back = widget("back", {0, 0}, {400, 400});
    // The child covers 50 to 150 on both axes. That leaves the centre to its parent and its
    // sibling, while (120, 120) lies outside front, which ends at 100.
    widget("backChild", {100, 100}, {100, 100}, back);
    Object* front = widget("front", {0, 0}, {200, 200});
    EXPECT_EQ(name(hitAt({0, 0})), "front");         // a later sibling draws over
    EXPECT_EQ(name(hitAt({120, 120})), "backChild");  // a child draws over its parent
    EXPECT_EQ(name(hitAt({-150, 150})), "back");
    EXPECT_EQ(name(hitAt({300, 0})), "nothing");

    struct Case {
        const char* what;
        // Each case takes front out of the ray's way and then restores it, so the cases do not
        // build on each other.
        std::function<void()> set, undo;
    };
    auto* img = front->get<Image>();
    WidgetGroup* group = front->add<WidgetGroup>();
    // The destroying case has to stay last: it cannot be undone, and the others use front and its
    // components.
    const Case cases[] = {
        {"not a raycast target", [&] { img->raycastTarget = false; }, [&] { img->raycastTarget = true; }},
        {"image disabled", [&] { img->setEnabled(false); }, [&] { img->setEnabled(true); }},
        {"object hidden", [&] { front->setActive(false); }, [&] { front->setActive(true); }},
        {"group lets rays through", [&] { group->blocksRaycasts = false; }, [&] { group->blocksRaycasts = true; }},
        {"destroyed", [&] { world.destroy(front); }, [] {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.set();
        EXPECT_EQ(name(hitAt({0, 0})), "back");
        c.undo();
    }
}

TEST_F(EventSystemTest, RotatedScaledAndFlippedWidgetsHitInTheirOwnSpace) {
    Object* diamond = widget("diamond", {-400, 0}, {200, 200});
    diamond->setLocalEuler({0, 0, 45});
    EXPECT_EQ(name(hitAt({-400 + 135, 0})), "diamond");  // a corner reaches 141 out
    // A point is inside the diamond while its horizontal and vertical distances add up to at most
    // 141; here they add up to 160.
    EXPECT_EQ(name(hitAt({-400 + 80, 80})), "nothing");  // inside the bounds, outside the square

    Object* wide = widget("wide", {400, 0}, {100, 100});
    // The scaled widget reaches 100 to each side but only 25 up and down, so 90 across hits and 40
    // up misses.
    wide->setLocalScale({2, 0.5f, 1});
    EXPECT_EQ(name(hitAt({400 + 90, 0})), "wide");
    EXPECT_EQ(name(hitAt({400, 40})), "nothing");

    Object* card = widget("card", {0, 300}, {100, 100});
    card->setLocalEuler({0, 180, 0});  // face down: mirrored, still there
    EXPECT_EQ(name(hitAt({30, 300})), "card");
    card->setLocalEuler({0, 90, 0});  // edge-on: nothing to hit
    EXPECT_EQ(name(hitAt({0, 300})), "nothing");
    // The rotation is reset as well, so that the zero scale alone is what leaves nothing to hit.
    card->setLocalScale({0, 0, 0});
    card->setLocalEuler({0, 0, 0});
    EXPECT_EQ(name(hitAt({0, 300})), "nothing");
}

TEST_F(EventSystemTest, ClickRunsWiredHandlersInOrderThroughTheLabel) {
    // The handler targets are plain objects outside the canvas; wiring does not need them to be
    // widgets.
    Object* a = world.create("a");
    Object* b = world.create("b");
    a->add<ClickTarget>();
    b->add<ClickTarget>();
    Object* btn = widget("button", {0, 0}, {300, 100});
    auto* button = btn->add<Button>();
    // The same object appears first and last with another between, so running the handlers grouped
    // by object would fail the comparison.
    button->onClick = {{b, "ClickTarget", "Close"}, {a, "ClickTarget", "Open"}, {b, "ClickTarget", "Open"}};
    button->addListener([] { events.push_back("listener"); });
    Object* label = world.create("label", btn);
    // The label covers the whole button and is its child, so the ray meets the label and the click
    // has to climb to the parent.
    label->makeWidget().sizeDelta = {300, 100};
    label->add<TextLabel>()->text = "Play";

    // If the ray met the button itself, the rest would pass without testing that climb, so the
    // test stops here.
    ASSERT_EQ(hitAt({0, 0}), label);
    tap({0, 0});
    EXPECT_EQ(events, (std::vector<std::string>{"b.Close", "a.Open", "b.Open", "listener"}));

    // Released elsewhere: no click. Released on another part of the same button: a click.
    events.clear();
    input.pointerDown(at({0, 0}));
    input.pointerUp(at({500, 0}));
    EXPECT_TRUE(events.empty());
    // Both points are inside the 300 by 100 button, whose edges are at 150 and 50. One click then
    // gives four lines: three handlers and the listener.
    input.pointerDown(at({-140, 40}));
    input.pointerUp(at({140, -40}));
    EXPECT_EQ(events.size(), 4u);
}

TEST_F(EventSystemTest, NonInteractableButtonsIgnoreThePointer) {
    Object* panel = widget("panel", {0, 0}, {600, 600});
    // Sits on the parent to show which events pass the button by and reach an object further up.
    auto* fallback = panel->add<PressRecorder>();
    auto* group = panel->add<WidgetGroup>();
    Object* btn = widget("button", {0, 0}, {300, 100}, panel);
    auto* button = btn->add<Button>();
    button->addListener([] { events.push_back("clicked"); });

    // The button is blocked in two ways, first by its own flag and then by the group on the panel
    // above it. The flag is restored in between so that each is tested alone.
    button->interactable = false;
    tap({0, 0});
    button->interactable = true;
    group->interactable = false;
    tap({0, 0});
    group->interactable = true;
    // Nothing clicked; the panel saw only the press and release, as the button took the click.
    EXPECT_EQ(events, (std::vector<std::string>{"panel.down", "panel.up", "panel.down", "panel.up"}));

    events.clear();
    button->setEnabled(false);  // a switched-off button is no click handler at all
    tap({0, 0});
    EXPECT_EQ(events, (std::vector<std::string>{"panel.down", "panel.up", "panel.click"}));
    // With the panel's recorder switched off, the press and release leave no line and only the
    // listener's entry remains.
    fallback->setEnabled(false);
    button->setEnabled(true);
    events.clear();
    tap({0, 0});
    EXPECT_EQ(events, (std::vector<std::string>{"clicked"}));
}

TEST_F(EventSystemTest, DragBeginsPastTheThresholdAndMovesByEachEventsDelta) {
    Object* item = widget("item", {0, 0}, {200, 200});
    auto* drag = item->add<DragRecorder>();
    item->add<PressRecorder>();
    // The offsets added to this point are screen pixels, the unit in which the drag threshold is
    // measured.
    const Vec2 start = at({0, 0});

    input.pointerDown(start);
    EXPECT_TRUE(input.pressedThisFrame());
    EXPECT_EQ(input.pressedObject(), item);
    input.pointerMove(start + Vec2{6, 0});
    input.pointerMove(start + Vec2{6, 8});  // exactly 10 px from the press: not yet
    EXPECT_EQ(events, (std::vector<std::string>{"item.down"}));
    // Ending a frame clears the "this frame" flag but not the press, so the drag can still begin
    // in a later frame.
    frame();
    EXPECT_FALSE(input.pressedThisFrame());

    // This point is about 11.4 pixels from the press, past the limit of 10. The one event both
    // begins the drag and delivers the first drag call.
    input.pointerMove(start + Vec2{7, 9});
    EXPECT_EQ(input.draggedObject(), item);
    input.pointerMove(start + Vec2{12, 6});
    input.pointerUp(start + Vec2{12, 6});
    // The click still comes although the item was dragged, because press, drag and release all
    // belong to the same object. The drag end follows it.
    EXPECT_EQ(events, (std::vector<std::string>{"item.down", "item.begin", "item.drag", "item.drag", "item.up",
                                                "item.click", "item.end"}));
    ASSERT_EQ(drag->deltas.size(), 2u);
    // Measured from the previous move at (6, 8) and not from the press, so (7, 9) gives (1, 1).
    // The next move to (12, 6) gives (5, -3).
    EXPECT_EQ(drag->deltas[0], (Vec2{1, 1}));
    EXPECT_EQ(drag->deltas[1], (Vec2{5, -3}));
    EXPECT_EQ(input.pointerPosition(), (start + Vec2{12, 6}));
    EXPECT_EQ(input.pressedObject(), nullptr);
    EXPECT_EQ(input.draggedObject(), nullptr);
}

// A dragged item that follows the finger and lets the pointer through while it is dragged,
// as the drag-and-drop quests do.
struct DragDropTest : EventSystemTest {
    Object* slot = nullptr;
    Object* item = nullptr;
    DropRecorder* drop = nullptr;
    DragRecorder* drag = nullptr;
    WidgetGroup* itemGroup = nullptr;

    void SetUp() override {
        // Must run first, since widget() needs the canvas that the base fixture creates.
        EventSystemTest::SetUp();
        slot = widget("slot", {400, 0}, {200, 200});
        drop = slot->add<DropRecorder>();
        // Created after the slot, so it draws above it and would hide it from the ray if it kept
        // blocking.
        item = widget("item", {0, 0}, {100, 100});
        itemGroup = item->add<WidgetGroup>();
        drag = item->add<DragRecorder>();
        drag->react = [this](const std::string& what, PointerEvent& e) {
            // Letting rays through from the start of the drag is what allows the release to find
            // the slot under the item; the end of the drag turns blocking on again.
            if (what == "begin") itemGroup->blocksRaycasts = false;
            if (what == "drag")
                item->setAnchoredPosition(item->anchoredPosition() + e.delta / canvas->get<Canvas>()->scaleFactor());
            if (what == "end") itemGroup->blocksRaycasts = true;
        };
    }
    void dragTo(Vec2 canvasPos) {
        input.pointerDown(at({0, 0}));
        // This first step is long enough to begin the drag, so a whole gesture gives one begin and
        // two drag events. The deltas of both moves add up to the full distance.
        input.pointerMove(at({30, 0}));
        input.pointerMove(at(canvasPos));
        input.pointerUp(at(canvasPos));
    }
};

TEST_F(DragDropTest, DropReachesTheSlotUnderTheItemBeforeTheDragEnds) {
    dragTo({400, 10});
    EXPECT_EQ(events, (std::vector<std::string>{"item.begin", "item.drag", "item.drag", "slot.drop", "item.end"}));
    EXPECT_EQ(drop->dragged.get(), item);
    EXPECT_NEAR(item->anchoredPosition().x, 400, 1e-3f);  // followed the finger
    EXPECT_NEAR(item->anchoredPosition().y, 10, 1e-3f);
    EXPECT_TRUE(itemGroup->blocksRaycasts);
}

TEST_F(DragDropTest, AnItemThatStillBlocksTheRayHidesTheSlot) {
    // Replaces the usual reaction with one that only moves the item. It keeps blocking and lies at
    // the release point, so the ray stops at the item, which takes no drops.
    drag->react = [this](const std::string& what, PointerEvent& e) {
        if (what == "drag")
            item->setAnchoredPosition(item->anchoredPosition() + e.delta / canvas->get<Canvas>()->scaleFactor());
    };
    dragTo({400, 0});
    EXPECT_EQ(events, (std::vector<std::string>{"item.begin", "item.drag", "item.drag", "item.end"}));
    EXPECT_FALSE(drop->dragged);
}

TEST_F(DragDropTest, ObjectsDestroyedMidSequenceAreSkipped) {
    // The slot consumes the item on drop: no drag end for something that is gone.
    drop->react = [this](const std::string&, PointerEvent& e) { world.destroy(e.dragged.get()); };
    dragTo({400, 0});
    EXPECT_EQ(events.back(), "slot.drop");
    // Closes the frame after the destroy, so the next part also shows that no trace of the old
    // item is left in the event system.
    frame();

    // An item that destroys itself when its drag begins gets nothing more.
    events.clear();
    // The member is pointed at the new widget because the reaction below destroys whatever item
    // refers to when the drag begins.
    item = widget("item2", {0, 0}, {100, 100});
    item->add<DragRecorder>()->react = [this](const std::string& what, PointerEvent&) {
        if (what == "begin") world.destroy(item);
    };
    dragTo({400, 0});
    // Neither a drag nor a drop follows, although the move goes on to the slot and the pointer is
    // released there.
    EXPECT_EQ(events, (std::vector<std::string>{"item2.begin"}));
    frame();

    // A press target destroyed on press: the release finds nothing to tell.
    events.clear();
    Object* fragile = widget("fragile", {-400, 0}, {100, 100});
    // The local pointer is captured by reference, which works because the reaction is used only
    // while this test body runs.
    fragile->add<PressRecorder>()->react = [&](const std::string& what, PointerEvent&) {
        if (what == "down") world.destroy(fragile);
    };
    tap({-400, 0});
    EXPECT_EQ(events, (std::vector<std::string>{"fragile.down"}));
    frame();
}

TEST_F(EventSystemTest, ADragOnAnotherObjectCancelsTheClick) {
    Object* list = widget("list", {0, 0}, {800, 800});
    list->add<DragRecorder>();
    Object* entry = widget("entry", {0, 0}, {200, 100}, list);
    auto* button = entry->add<Button>();
    button->addListener([] { events.push_back("entry.clicked"); });

    input.pointerDown(at({0, 0}));
    // The entry takes no drags, so this move begins one on the list around it. The release is back
    // on the entry, yet the click is dropped because another object was dragged.
    input.pointerMove(at({0, 40}));
    input.pointerUp(at({0, 0}));
    EXPECT_EQ(events, (std::vector<std::string>{"list.begin", "list.drag", "list.end"}));
    events.clear();
    // A plain tap afterwards clicks again, so the cancelled click leaves nothing behind.
    tap({0, 0});
    EXPECT_EQ(events, (std::vector<std::string>{"entry.clicked"}));
}

TEST_F(EventSystemTest, AClickFocusesAnInputFieldAndTypingGoesThere) {
    Object* box = widget("name", {0, 0}, {400, 80});
    auto* field = box->add<InputField>();
    auto* label = world.create("text", box)->add<TextLabel>();
    // The field writes its text into this label, which is why both are compared after typing.
    field->textComponent = label;

    input.typeText("x");  // nothing focused yet
    tap({0, 0});
    EXPECT_EQ(input.focusedField(), field);
    EXPECT_TRUE(field->isFocused());
    input.typeText("Ivana č");
    // The last letter takes two bytes in UTF-8 and has to go as a whole; removing one byte would
    // leave half a letter in front of the next one.
    input.backspace();
    input.typeText("ő");
    // The "x" typed before the field had focus is missing, so it was dropped and not kept for
    // later.
    EXPECT_EQ(field->text, "Ivana ő");
    EXPECT_EQ(label->text, "Ivana ő");

    tap({0, 300});  // elsewhere
    EXPECT_EQ(input.focusedField(), nullptr);
    EXPECT_FALSE(field->isFocused());
    input.typeText("!");
    EXPECT_EQ(field->text, "Ivana ő");

    field->interactable = false;
    // A field that is not interactable gets no focus from the same tap that worked before.
    tap({0, 0});
    EXPECT_EQ(input.focusedField(), nullptr);

    field->interactable = true;
    tap({0, 0});
    // The field is destroyed while it has focus. Typing and backspace must then do nothing, and
    // the focus reads as null even before the frame ends.
    world.destroy(box);
    input.typeText("?");
    input.backspace();
    EXPECT_EQ(input.focusedField(), nullptr);
    frame();
}

TEST_F(EventSystemTest, ASecondPressWithoutReleaseFinishesTheFirst) {
    Object* a = widget("a", {-300, 0}, {100, 100});
    a->add<PressRecorder>();
    Object* b = widget("b", {300, 0}, {100, 100});
    b->add<PressRecorder>();
    input.pointerDown(at({-300, 0}));
    // The first press is closed before the new one starts: a hears its release but gets no click,
    // and only then does b hear its press.
    input.pointerDown(at({300, 0}));
    EXPECT_EQ(input.pressedObject(), b);
    input.pointerUp(at({300, 0}));
    input.pointerUp(at({300, 0}));  // a stray release changes nothing
    EXPECT_EQ(events, (std::vector<std::string>{"a.down", "a.up", "b.down", "b.up", "b.click"}));
}

}  // namespace
}  // namespace pb
