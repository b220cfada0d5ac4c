/*
 * Tests the first n slots and reports the win when all of them hold their figures.
 */
#include "quests/memory/CombineShadowNewWin.h"

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "quests/memory/CombineShadowNewSlots.h"
#include "story/QuestSeam.h"

void CombineShadowNewWin::onFirstRun() { winPRompt = quest::findStoryController(world()); }

bool CombineShadowNewWin::placed(int n) const {
    // For n = 4 this goes from DropLock1Bool to DropLock4Bool and stops at the first slot not
    // placed.
    for (int k = 0; k < n && k < int(kDropLocks.size()); ++k) {
        const auto* slot = pb::componentOn<CombineShadowNewSlot>((this->*kDropLocks[k]).get());
        if (!slot || !slot->placedCorrectly) return false;
    }
    // Asking for more slots than the list has fails: n = 8 checks all seven and still gives false.
    return n <= int(kDropLocks.size());
}

void CombineShadowNewWin::checkSlots(int n) {
    if (!placed(n)) {
        pb::log::info("not AllShadows are placed yet");
        return;
    }
    if (!quest::reportWin(winPRompt.get())) return;
    pb::log::info("it supose to happen to win");
}
