#include "quests/dragdrop/PuzzleWinCondition.h"

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "quests/dragdrop/PuzzleSlotDrop.h"
#include "story/StoryController.h"

void PuzzleWinCondition::onFirstRun() { winPRompt = world().find("FlipPagesBook"); }

bool PuzzleWinCondition::allPlaced(int count) const {
    for (int k = 0; k < count && k < int(kPuzzleSlotFields.size()); ++k) {
        auto* slot = pb::componentOn<PuzzleSlot>((this->*kPuzzleSlotFields[k]).get());
        if (!slot || !slot->placedCorrectly) return false;
    }
    return true;
}

bool PuzzleWinCondition::setWinFlag() {
    // Either story controller carries the flag.
    auto* book = pb::componentOn<StoryController>(winPRompt.get());
    if (!book) return false;
    book->isWinConditionSet = true;
    return true;
}

void PuzzleWinCondition::logWin() { pb::log::info("it supose to happen to win"); }
