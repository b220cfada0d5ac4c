/*
 * Moves the widget by the pointer's steps between the begin and end of a drag, with home_ and
 * placed carrying the state across the three handlers.
 */
#include "app/demo/DemoDraggable.h"

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/WidgetGroup.h"

namespace pb {

namespace {
const auto reg = registerComponent<DemoDraggable>("DemoDraggable")
                     .field("returnHome", &DemoDraggable::returnHome)
                     .field("placed", &DemoDraggable::placed);
}  // namespace

void DemoDraggable::letPointerThrough(bool on) {
    WidgetGroup* group = object().get<WidgetGroup>();
    // A group added here stays on the object for later drags.
    if (!group) group = object().add<WidgetGroup>();
    group->blocksRaycasts = !on;
}

void DemoDraggable::onBeginDrag(PointerEvent&) {
    home_ = object().anchoredPosition();
    placed = false;
    letPointerThrough(true);
}

void DemoDraggable::onDrag(PointerEvent& e) {
    // The pointer moves in screen pixels; the widget in canvas units.
    const Canvas* canvas = object().getInParent<Canvas>();
    // At scale 2, a move of 10 pixels shifts the widget 5 units.
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    if (scale <= 0) return;
    object().setAnchoredPosition(object().anchoredPosition() + e.delta * (1.0f / scale));
}

void DemoDraggable::onEndDrag(PointerEvent&) {
    letPointerThrough(false);
    // placed must be set before this runs, or the widget returns home.
    if (!placed && returnHome) object().setAnchoredPosition(home_);
}

}  // namespace pb
