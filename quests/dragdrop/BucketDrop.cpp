/*
 * Adds to the slot's single match flag a list of the colliders now inside, which the delayed
 * clearing consults before it turns the flag off. Entries and leaves update the list first and
 * then pass to DropSlot, which keeps the flag.
 */
#include "quests/dragdrop/BucketDrop.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider2D.h"

void BucketSlot::onCreated() {
    DropSlot::onCreated();
    placedCount() = 0;
}

void BucketSlot::onTriggerEnter(pb::Collider2D& other) {
    inside_.emplace_back(&other);
    DropSlot::onTriggerEnter(other);
}

void BucketSlot::onTriggerExit(pb::Collider2D& other) {
    // References whose collider has gone are swept out on the same pass.
    std::erase_if(inside_, [&](const pb::Ref<pb::Collider2D>& c) { return !c || c.get() == &other; });
    DropSlot::onTriggerExit(other);
}

bool BucketSlot::holdsItsColour() const {
    return std::any_of(inside_.begin(), inside_.end(), [&](const pb::Ref<pb::Collider2D>& c) {
        // A collider switched off while still listed does not count as present.
        return c && c->isActiveAndEnabled() && c->object().compareTag(expectedTag());
    });
}

void BucketSlot::snapped(pb::Object&) {
    ++placedCount();
    pb::log::info(std::to_string(placedCount()));
}

void BucketSlot::DelayMatchingBool() { startSequence("DelayIsItMatchingBool"); }

pb::Sequence BucketSlot::DelayIsItMatchingBool() {
    co_await pb::Wait{kClearDelay};
    // Asked after the wait, so an item that arrived during the half second keeps the match.
    if (holdsItsColour()) {
        pb::log::info("is mathing bool is True");
        co_return;
    }
    isItMatchig = false;
    pb::log::info("is mathing bool is False");
}

namespace {

// Expands to one registration per table row. The row index is cast to Colour, so the enum and the
// table must keep the same order: index 2 is Purple in both.
template <size_t... I>
int registerBuckets(std::index_sequence<I...>) {
    (pb::registerComponent<BucketDrop<Colour(I)>>(kBucketColours[I].bucket)
         .field("isItMatchig", BucketSlot::matchField())
         .handler("DelayMatchingBool", &BucketSlot::DelayMatchingBool)
         .sequence("DelayIsItMatchingBool", &BucketSlot::DelayIsItMatchingBool),
     ...);
    return 0;
}

// Initialising this constant is what runs the registrations.
const int reg = registerBuckets(std::make_index_sequence<kBucketColours.size()>());

}  // namespace
