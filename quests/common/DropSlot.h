// DropSlot: the slot side of the drag-and-drop idiom (jigsaw slots, colour buckets, maths
// slots). A slot is a widget with a 2D trigger area.
//
// Matching: whether the right item is over the slot is decided by the trigger area, not by
// the drop. Each collider that enters it sets the match: true when it carries expectedTag(),
// false otherwise; the last one in decides. Whether a leave clears the match is the
// variant's (clearsWhenLeft()); a variant can add to the leave before that (left()).
//
// Snapping: a drop on the slot that comes while it matches, and that carries a dragged object,
// puts that object at snapTarget() (the slot's anchored position unless the variant says
// otherwise) in that very frame, then calls snapped(). The drop does not look at what was
// dropped: it trusts the match. Every drop ends in dropFinished(), snapped or not. Every step
// writes its line to the log; a variant may write other lines, or none (a null line).
//
// A bucket, say, is: expectedTag() "BlueItem", clearsWhenLeft() true, snapped() counting.
#pragma once

#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/TriggerHandler.h"
#include "platform/ui/PointerEvents.h"

namespace pb {
class Object;
}

class DropSlot : public pb::Component, public pb::TriggerHandler, public pb::DropHandler {
public:
    bool matching() const { return isItMatchig; }

    void onCreated() override;
    void onTriggerEnter(pb::Collider2D& other) override;
    void onTriggerExit(pb::Collider2D& other) override;
    void onDrop(pb::PointerEvent& e) override;

protected:
    virtual std::string_view expectedTag() const = 0;
    virtual bool clearsWhenLeft() const = 0;
    virtual pb::Vec2 snapTarget() const;
    virtual void left() {}
    virtual void snapped(pb::Object& item) { (void)item; }
    virtual void dropFinished() {}

    virtual const char* insideLine() const { return "Is inside if the slot"; }
    virtual const char* matchLine(bool matching) const { return matching ? "MATCHING" : "Not MATCHING"; }
    virtual const char* leftLine() const { return "Is left the slot"; }
    virtual const char* droppedLine() const { return "Dropped"; }

    bool isItMatchig = false;
};
