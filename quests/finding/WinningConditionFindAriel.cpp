/*
 * Watches the find count every frame and turns it into one delayed win report. The controller is
 * looked up on the first run and used when the delay ends.
 */
#include "quests/finding/WinningConditionFindAriel.h"

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/log/Log.h"
#include "story/QuestSeam.h"

void WinningConditionFindAriel::onFirstRun() { winPRompt = quest::findStoryController(world()); }

void WinningConditionFindAriel::onFrame() {
    if (itemFindCount != 1 || winStarted_) return;
    // The count stays at 1 on later frames; without this flag each of them would start another
    // sequence and another report.
    winStarted_ = true;
    startSequence("WinPromptWithDelay");
}

pb::Sequence WinningConditionFindAriel::WinPromptWithDelay() {
    co_await pb::Wait{kWinDelay};
    quest::reportWin(winPRompt.get());
    pb::log::info("it supose to happen to win");
}

namespace {
const auto reg = pb::registerComponent<WinningConditionFindAriel>("WinningConditionFindAriel")
                     .field("winPRompt", &WinningConditionFindAriel::winPRompt)
                     .field("itemFindCount", &WinningConditionFindAriel::itemFindCount)
                     .sequence("WinPromptWithDelay", &WinningConditionFindAriel::WinPromptWithDelay);
}  // namespace
