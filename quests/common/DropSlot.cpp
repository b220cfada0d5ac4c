#include "quests/common/DropSlot.h"

#include "platform/core/Object.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider2D.h"

void DropSlot::onCreated() { isItMatchig = false; }

void DropSlot::onTriggerEnter(pb::Collider2D& other) {
    pb::log::info("Is inside if the slot");
    isItMatchig = other.object().compareTag(expectedTag());
    pb::log::info(isItMatchig ? "MATCHING" : "Not MATCHING");
}

void DropSlot::onTriggerExit(pb::Collider2D&) {
    pb::log::info("Is left the slot");
    left();
    if (clearsWhenLeft()) isItMatchig = false;
}

pb::Vec2 DropSlot::snapTarget() const { return object().anchoredPosition(); }

void DropSlot::onDrop(pb::PointerEvent& e) {
    pb::log::info("Dropped");
    pb::Object* item = e.dragged.get();
    if (!isItMatchig || !item) return;
    item->setAnchoredPosition(snapTarget());
    snapped(*item);
}
