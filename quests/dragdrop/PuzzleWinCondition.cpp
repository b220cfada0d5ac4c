/*
 * Looks up the story controller and walks the slot fields for the variants' win checks.
 */
#include "quests/dragdrop/PuzzleWinCondition.h"

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "quests/dragdrop/PuzzleSlotDrop.h"
#include "story/QuestSeam.h"

void PuzzleWinCondition::onFirstRun() { winPRompt = quest::findStoryController(world()); }

bool PuzzleWinCondition::allPlaced(int count) const {
    // The second bound keeps a larger count inside the 16 fields of the table; a count of 0 passes
    // without reading a slot.
    for (int k = 0; k < count && k < int(kPuzzleSlotFields.size()); ++k) {
        auto* slot = pb::componentOn<PuzzleSlot>((this->*kPuzzleSlotFields[k]).get());
        if (!slot || !slot->placedCorrectly) return false;
    }
    return true;
}

bool PuzzleWinCondition::setWinFlag() { return quest::reportWin(winPRompt.get()); }

void PuzzleWinCondition::logWin() { pb::log::info("it supose to happen to win"); }
