// The event system: turns pointer and keyboard input into widget events. One per world; it
// provides itself as a service. The engine feeds it the pointer (screen pixels, lower-left
// origin) at the start of the frame and calls endFrame() once the frame is over.
//
// Raycast: the screen point goes to the world through "Main Camera" and is tested against
// every raycast-target graphic of an active object, in its widget's local space (rotated and
// scaled widgets hit correctly). The last drawn wins: later siblings and children draw over
// earlier ones. Graphics below a widget group that does not block raycasts are never hit.
//
// A press and what follows (one pointer: the mouse, or the first finger):
//   press    onPointerDown to the widget under the pointer (nearest handler upwards); the
//            nearest drag handler there becomes the potential drag.
//   move     once the pointer is more than dragThreshold pixels from the press, onBeginDrag;
//            then onDrag on that move and every later one, with the movement of that event.
//   release  onPointerUp to the pressed widget; onPointerClick if the release is over the
//            same click handler the press was and no drag started on another object; during
//            a drag, onDrop to the widget under the pointer (carrying the dragged object),
//            then onEndDrag. A click on an input field focuses it; any other release
//            unfocuses it.
// Handlers may destroy, hide or move anything: objects that are gone are skipped.
// Handler interfaces and PointerEvent are in platform/ui/PointerEvents.h.
#pragma once

#include <string_view>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PointerEvents.h"

namespace pb {

class World;
class Object;

class EventSystem {
public:
    explicit EventSystem(World& world);
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    float dragThreshold = 10;  // screen pixels from the press point

    void pointerDown(Vec2 screenPx);
    void pointerMove(Vec2 screenPx);
    void pointerUp(Vec2 screenPx);
    // Text typed on the keyboard (UTF-8) and the backspace key, for the focused input field.
    void typeText(std::string_view utf8);
    void backspace();

    Vec2 pointerPosition() const { return position_; }
    bool pointerHeld() const { return held_; }
    // Set by a press, cleared by endFrame().
    bool pressedThisFrame() const { return pressedThisFrame_; }
    bool releasedThisFrame() const { return releasedThisFrame_; }
    // The widget the current press landed on, while the pointer is held.
    Object* pressedObject() const { return held_ ? pressHit_.get() : nullptr; }
    // The object being dragged, while a drag lasts.
    Object* draggedObject() const { return dragging_ ? drag_.get() : nullptr; }

    InputField* focusedField() const { return focused_.get(); }
    void focus(InputField* field);

    // The topmost raycast target under a screen point.
    Object* raycast(Vec2 screenPx);
    Vec3 screenToWorld(Vec2 screenPx);

    void endFrame();

private:
    void moveTo(Vec2 p);
    PointerEvent event(Object* hit) const;

    World& world_;
    Vec2 position_;
    Vec2 delta_;
    Vec2 pressPosition_;
    bool hasPosition_ = false;
    bool held_ = false;
    bool dragging_ = false;
    bool pressedThisFrame_ = false;
    bool releasedThisFrame_ = false;
    Ref<Object> pressHit_;
    Ref<Object> clickTarget_;
    Ref<Object> drag_;
    Ref<InputField> focused_;
};

}  // namespace pb
