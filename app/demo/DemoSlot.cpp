/*
 * Makes the slot known to the component registry and handles a drop, leaving before any change
 * when no draggable arrives.
 */
#include "app/demo/DemoSlot.h"

#include "app/demo/DemoDraggable.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/log/Log.h"

namespace pb {

namespace {
const auto reg =
    registerComponent<DemoSlot>("DemoSlot").field("label", &DemoSlot::label).field("message", &DemoSlot::message);
}  // namespace

void DemoSlot::onDrop(PointerEvent& e) {
    Object* item = e.dragged.get();
    DemoDraggable* draggable = item ? item->get<DemoDraggable>() : nullptr;
    if (!draggable) return;
    // Centre on centre, whatever the pivots and parents of the two.
    const Vec2 shift = object().worldRect().center() - item->worldRect().center();
    // Centres at (300, 100) and (250, 80) give a shift of (50, 20); the zero leaves z unchanged.
    item->setPosition(item->position() + Vec3(shift, 0));
    draggable->placed = true;
    // The label is optional: without one the item still counts as placed.
    if (TextLabel* l = label.get()) l->text = message;
    log::info("{} snapped onto {}", item->name(), object().name());
}

}  // namespace pb
