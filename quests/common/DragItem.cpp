/*
 * Turns pointer events into movement of the item and switches its group between letting the
 * pointer through and blocking it. The drag handlers work on the three references, so these must
 * be filled, by content or by fetchOwnParts(), before a drag can have its effect.
 */
#include "quests/common/DragItem.h"

#include <cmath>

#include "platform/core/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/WidgetGroup.h"

void DragItem::fetchOwnParts() {
    rectTransform = &object();
    canvasGroup = object().get<pb::WidgetGroup>();
    // A canvas that is already set is kept; the search upwards is only the fallback.
    if (!canvas) canvas = object().getInParent<pb::Canvas>();
}

void DragItem::bringToFront(int position) { object().setSiblingIndex(position); }

bool DragItem::follow(pb::Object& item, const pb::Canvas& canvas, pb::Vec2 pointerDeltaPx) {
    const float scale = canvas.scaleFactor();
    // Guards the division below. With a scale of 2, a pointer movement of 10 pixels moves the item
    // 5 canvas units.
    if (!std::isfinite(scale) || scale <= 0) return false;
    item.setAnchoredPosition(item.anchoredPosition() + pointerDeltaPx / scale);
    return true;
}

void DragItem::onPointerDown(pb::PointerEvent&) { pressed(); }

void DragItem::onBeginDrag(pb::PointerEvent&) {
    dragBegan();
    pb::WidgetGroup* group = canvasGroup.get();
    if (!group) return;
    group->blocksRaycasts = false;
    group->alpha = dragOpacity();
}

void DragItem::onDrag(pb::PointerEvent& e) {
    pb::Object* item = rectTransform.get();
    const pb::Canvas* on = canvas.get();
    if (!item || !on) return;
    follow(*item, *on, e.delta);
}

void DragItem::onEndDrag(pb::PointerEvent&) {
    pb::WidgetGroup* group = canvasGroup.get();
    if (!group) return;
    group->blocksRaycasts = true;
    group->alpha = 1;
    dragEnded();
}
