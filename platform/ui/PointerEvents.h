// What the event system tells widgets about the pointer. A component receives an event by
// implementing the handler interface; the event goes to the nearest object, from the widget
// under the pointer up through its ancestors, that has an enabled component implementing it,
// and there to every such component. The event system itself is platform/input/EventSystem.h;
// the interfaces live here so that widgets such as Button can implement them.
#pragma once

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace pb {

class Object;

struct PointerEvent {
    Vec2 position;       // screen pixels, lower-left origin
    Vec2 delta;          // movement since the previous pointer event, screen pixels
    Vec2 pressPosition;  // where the current press began
    Ref<Object> pressTarget;  // the widget the press landed on
    Ref<Object> dragged;      // the object being dragged, while a drag lasts
    Ref<Object> hit;          // the widget under the pointer now
};

struct PointerDownHandler {
    virtual ~PointerDownHandler() = default;
    virtual void onPointerDown(PointerEvent& e) = 0;
};

struct PointerUpHandler {
    virtual ~PointerUpHandler() = default;
    virtual void onPointerUp(PointerEvent& e) = 0;
};

struct PointerClickHandler {
    virtual ~PointerClickHandler() = default;
    virtual void onPointerClick(PointerEvent& e) = 0;
};

struct BeginDragHandler {
    virtual ~BeginDragHandler() = default;
    virtual void onBeginDrag(PointerEvent& e) = 0;
};

struct DragHandler {
    virtual ~DragHandler() = default;
    virtual void onDrag(PointerEvent& e) = 0;
};

struct EndDragHandler {
    virtual ~EndDragHandler() = default;
    virtual void onEndDrag(PointerEvent& e) = 0;
};

struct DropHandler {
    virtual ~DropHandler() = default;
    virtual void onDrop(PointerEvent& e) = 0;
};

}  // namespace pb
