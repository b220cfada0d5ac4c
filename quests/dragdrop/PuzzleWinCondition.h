// PuzzleWinCondition: what the three jigsaw win conditions share. When it first runs it finds
// the story controller ("FlipPagesBook"); every frame it reads the placed flag of the slot
// component on slot1, slot2, ... in order, stopping at the first one that is false or missing.
// Flags are never cleared, so once the board is full the check holds in every later frame, and
// each of those frames starts the variant's win sequence again; they all set the same flag,
// which the controller reads as a level. The win itself is the variant's.
#pragma once

#include <array>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pb {
class Object;
}

class PuzzleWinCondition : public pb::Component {
public:
    pb::Ref<pb::Object> winPRompt;
    pb::Ref<pb::Object> slot1, slot2, slot3, slot4, slot5, slot6, slot7, slot8, slot9, slot10, slot11, slot12,
        slot13, slot14, slot15, slot16;

    void onFirstRun() override;

    // Whether the first `count` slots all hold their pieces.
    bool allPlaced(int count) const;

protected:
    // Sets the win flag of the story controller on winPRompt; false when there is none.
    bool setWinFlag();
    // The line a win sequence ends with.
    static void logWin();
};

// The slot fields in puzzle order.
inline constexpr std::array<pb::Ref<pb::Object> PuzzleWinCondition::*, 16> kPuzzleSlotFields = {
    &PuzzleWinCondition::slot1, &PuzzleWinCondition::slot2, &PuzzleWinCondition::slot3, &PuzzleWinCondition::slot4,
    &PuzzleWinCondition::slot5, &PuzzleWinCondition::slot6, &PuzzleWinCondition::slot7, &PuzzleWinCondition::slot8,
    &PuzzleWinCondition::slot9, &PuzzleWinCondition::slot10, &PuzzleWinCondition::slot11,
    &PuzzleWinCondition::slot12, &PuzzleWinCondition::slot13, &PuzzleWinCondition::slot14,
    &PuzzleWinCondition::slot15, &PuzzleWinCondition::slot16};

// Registers slot1 ... slotN of a win condition.
template <class Builder>
void registerSlotFields(Builder& builder, int count) {
    for (int k = 1; k <= count; ++k) builder.field("slot" + std::to_string(k), kPuzzleSlotFields[k - 1]);
}
