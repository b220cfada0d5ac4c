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
// writes its line to the log.
//
// A bucket, say, is: expectedTag() "BlueItem", clearsWhenLeft() true, snapped() counting.
//
// A variant with lines of its own writes them in note(); one that answers a drop while it does
// not match (a wrong sound) does so in missed(). By default neither changes the idiom.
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
    enum class Moment { Entered, Left, Dropped };

    virtual std::string_view expectedTag() const = 0;
    virtual bool clearsWhenLeft() const = 0;
    virtual pb::Vec2 snapTarget() const;
    virtual void left() {}
    virtual void snapped(pb::Object& item) { (void)item; }
    // A drop while the slot does not match.
    virtual void missed(pb::PointerEvent& e) { (void)e; }
    // After every drop, matching or not.
    virtual void dropFinished() {}
    // The log lines of each moment (an entry has set the match already): "Is inside if the slot"
    // then "MATCHING" or "Not MATCHING", "Is left the slot", "Dropped".
    virtual void note(Moment m) const;

    bool isItMatchig = false;
};
