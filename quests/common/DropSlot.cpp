#include "quests/common/DropSlot.h"

#include "platform/core/Object.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider2D.h"

namespace {
void write(const char* line) {
    if (line) pb::log::info(line);
}
}  // namespace

void DropSlot::onCreated() { isItMatchig = false; }

void DropSlot::onTriggerEnter(pb::Collider2D& other) {
    write(insideLine());
    isItMatchig = other.object().compareTag(expectedTag());
    write(matchLine(isItMatchig));
}

void DropSlot::onTriggerExit(pb::Collider2D&) {
    write(leftLine());
    left();
    if (clearsWhenLeft()) isItMatchig = false;
}

pb::Vec2 DropSlot::snapTarget() const { return object().anchoredPosition(); }

void DropSlot::onDrop(pb::PointerEvent& e) {
    write(droppedLine());
    if (pb::Object* item = e.dragged.get(); isItMatchig && item) {
        item->setAnchoredPosition(snapTarget());
        snapped(*item);
    }
    dropFinished();
}
