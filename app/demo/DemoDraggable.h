// DemoDraggable: a widget that follows the finger while dragged. It lets the pointer through
// during the drag (so the slot under it receives the drop) and goes back to where the drag
// began unless a DemoSlot took it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/PointerEvents.h"

namespace pb {

class DemoDraggable : public Component, public BeginDragHandler, public DragHandler, public EndDragHandler {
public:
    bool returnHome = true;
    bool placed = false;  // set by the slot that took it

    void onBeginDrag(PointerEvent& e) override;
    void onDrag(PointerEvent& e) override;
    void onEndDrag(PointerEvent& e) override;

private:
    void letPointerThrough(bool on);
    Vec2 home_;
};

}  // namespace pb
