/*
 * A press on the pot creates a drop from the template, dragging moves that drop rather than the
 * pot, and letting go destroys it. The handlers share newInstanceColorRed, the current drop, and
 * dragging_, which decides whether the release or the end of the drag removes it.
 */
#include "quests/dragdrop/ColorDropGathering.h"

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/WidgetGroup.h"
#include "quests/common/DragItem.h"

void ColorDropGathering::onPointerDown(pb::PointerEvent&) {
    pb::log::info("Pointer Down");
    // Each press starts as a plain tap; only onBeginDrag turns it into a drag.
    dragging_ = false;
    pb::Object* pot = mySelf.get();
    if (!colorInstanceDropRed || !colorInstanceDropRed->root || !pot) return;
    // Placed under the pot at the pot component's own local position, unturned: where it would
    // be after a copy at the pot's place was moved under the pot without keeping its world place.
    pb::Object* drop = world().instantiate(*colorInstanceDropRed->root, pot);
    drop->setLocalRotation({});
    drop->setLocalPosition(object().localPosition());
    newInstanceColorRed = drop;
    // Needs newInstanceColorRed to be set already, since it finds the group through it.
    letDropThrough();
    drop->setTag(kDropTag);
}

void ColorDropGathering::onPointerUp(pb::PointerEvent&) {
    // A tap that never became a drag gets no end-of-drag event, so its drop is removed here.
    // During a drag the drop is left for onEndDrag, so that it is still there for whatever it is
    // released on.
    if (!dragging_) dropGone();
}

void ColorDropGathering::onBeginDrag(pb::PointerEvent&) {
    dragging_ = true;
    letDropThrough();
}

void ColorDropGathering::onDrag(pb::PointerEvent& e) {
    pb::Object* drop = newInstanceColorRed.get();
    const pb::Canvas* canvas = canvasColorMix.get();
    // Converts the pointer movement by the canvas scale, as for any dragged item; without a drop
    // or canvas nothing moves.
    if (drop && canvas) DragItem::follow(*drop, *canvas, e.delta);
}

void ColorDropGathering::onEndDrag(pb::PointerEvent&) {
    dragging_ = false;
    dropGone();
}

void ColorDropGathering::letDropThrough() {
    auto* group = pb::componentOn<pb::WidgetGroup>(newInstanceColorRed.get());
    if (!group) return;
    // The drop lies under the finger and would otherwise catch the pointer itself, hiding the
    // target beneath it.
    group->blocksRaycasts = false;
    group->alpha = kDropOpacity;
}

void ColorDropGathering::dropGone() {
    // A drop that is already gone reads as null, so a repeated call does nothing.
    if (pb::Object* drop = newInstanceColorRed.get()) world().destroy(drop);
}

namespace {
const auto reg = pb::registerComponent<ColorDropGathering>("ColorDropGathering")
                     .field("canvasColorMix", &ColorDropGathering::canvasColorMix)
                     .field("colorInstanceDropRed", &ColorDropGathering::colorInstanceDropRed)
                     .field("mySelf", &ColorDropGathering::mySelf)
                     .field("newInstanceColorRed", &ColorDropGathering::newInstanceColorRed);
}  // namespace
