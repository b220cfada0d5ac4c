// DragItem: the item side of the drag-and-drop idiom that the drag quests share (jigsaw
// pieces, colour-bucket items, maths pieces, the maze cursor). The item is a widget with a
// widget group; it follows the finger while dragged and lets the pointer through to whatever
// lies beneath it, so the slot under the finger receives the drop (DropSlot.h), which comes
// before the drag's end.
//
//   press       pressed()                       e.g. bringToFront(16)
//   drag begins dragBegan(), then the group lets the pointer through at dragOpacity()
//   drag moves  anchored position += pointer movement / the canvas scale factor (not clamped)
//   drag ends   the group blocks the pointer again at opacity 1, then dragEnded()
//
// A variant derives from it, calls fetchOwnParts() when its Part says the item fetches its
// placement and group, and registers the three fields under the names its content uses
// (`canvas`, `rectTransform`, `canvasGroup`, or `rt` and `cg`). A missing group or canvas stops
// the step that needs it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEvents.h"

namespace pb {
class Canvas;
class Object;
class WidgetGroup;
}  // namespace pb

class DragItem : public pb::Component,
                 public pb::PointerDownHandler,
                 public pb::BeginDragHandler,
                 public pb::DragHandler,
                 public pb::EndDragHandler {
public:
    // The canvas the item is drawn on. A template cannot refer to the scene's canvas, so an
    // item left without one takes the canvas above it when it fetches its parts.
    pb::Ref<pb::Canvas> canvas;
    pb::Ref<pb::Object> rectTransform;
    pb::Ref<pb::WidgetGroup> canvasGroup;

    void onPointerDown(pb::PointerEvent& e) final;
    void onBeginDrag(pb::PointerEvent& e) final;
    void onDrag(pb::PointerEvent& e) final;
    void onEndDrag(pb::PointerEvent& e) final;

    // Rule 1 on its own: moves `item` by a pointer movement in screen pixels, converted to
    // canvas units. False when the canvas has no usable scale.
    static bool follow(pb::Object& item, const pb::Canvas& canvas, pb::Vec2 pointerDeltaPx);

protected:
    // The item's own placement and group, and the canvas above it if none was set.
    void fetchOwnParts();
    // Moves the item to `position` in its parent's child order (past the end: the last place),
    // so that it is drawn over the items before it.
    void bringToFront(int position);

    virtual void pressed() = 0;
    virtual float dragOpacity() const = 0;
    virtual void dragBegan() {}
    virtual void dragEnded() {}
};
