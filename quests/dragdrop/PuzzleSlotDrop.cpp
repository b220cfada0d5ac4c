/*
 * Supplies the snap point and the placed flag of the jigsaw slots, and registers every row of
 * kPuzzleSlots as a component.
 */
#include "quests/dragdrop/PuzzleSlotDrop.h"

#include <utility>

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/log/Log.h"

pb::Vec2 PuzzleSlot::snapTarget() const {
    return kind().snapsToLocalPosition ? object().localPosition().xy() : object().anchoredPosition();
}

void PuzzleSlot::snapped(pb::Object&) {
    placedCorrectly = true;
    pb::log::info("True");
}

namespace {

template <size_t... I>
int registerSlots(std::index_sequence<I...>) {
    (pb::registerComponent<PuzzleSlotDrop<int(I) + 1>>(kPuzzleSlots[I].component)
         .field(kPuzzleSlots[I].flag, &PuzzleSlot::placedCorrectly),
     ...);
    return 0;
}

const int reg = registerSlots(std::make_index_sequence<kPuzzleSlots.size()>());

}  // namespace
