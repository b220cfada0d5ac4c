/*
 * Carries one flag from the trigger events to the drop: entering sets it by tag, leaving may clear
 * it, and a drop reads it to choose between snapping and missed().
 */
#include "quests/common/DropSlot.h"

#include "platform/core/Object.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider2D.h"

void DropSlot::onCreated() { isItMatchig = false; }

void DropSlot::note(Moment m) const {
    switch (m) {
        case Moment::Entered:
            pb::log::info("Is inside if the slot");
            pb::log::info(isItMatchig ? "MATCHING" : "Not MATCHING");
            return;
        case Moment::Left: pb::log::info("Is left the slot"); return;
        case Moment::Dropped: pb::log::info("Dropped"); return;
    }
}

void DropSlot::onTriggerEnter(pb::Collider2D& other) {
    // Set before note(), which reads the flag to choose its line.
    isItMatchig = other.object().compareTag(expectedTag());
    note(Moment::Entered);
}

void DropSlot::onTriggerExit(pb::Collider2D&) {
    note(Moment::Left);
    // Runs before the clearing, so a variant's left() still sees the match as it stood.
    left();
    if (clearsWhenLeft()) isItMatchig = false;
}

pb::Vec2 DropSlot::snapTarget() const { return object().anchoredPosition(); }

void DropSlot::onDrop(pb::PointerEvent& e) {
    note(Moment::Dropped);
    if (!isItMatchig) {
        missed(e);
    } else if (pb::Object* item = e.dragged.get()) {
        // The item is already in place when snapped() runs, so an override may rely on its
        // position.
        item->setAnchoredPosition(snapTarget());
        snapped(*item);
    }
    dropFinished();
}
