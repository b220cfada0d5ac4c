/*
 * Compares the number of accepted items with the number required and reports the win to the story
 * controller. An acceptance starts a delayed check, and a check that finds the two numbers equal
 * starts the delayed win report.
 */
#include "quests/dragdrop/WinningConditionBuckets.h"

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "story/QuestSeam.h"

void WinningConditionBuckets::onFirstRun() {
    // The controller is stored before the check because the check may start the win sequence,
    // which reads winPRompt.
    winPRompt = quest::findStoryController(world());
    CheckNumberOfBuckets();
}

void WinningConditionBuckets::CheckIfAllBucketsAreFilledWithDelay() { startSequence("CheckNumberOfBucketsCoroutine"); }

pb::Sequence WinningConditionBuckets::CheckNumberOfBucketsCoroutine() {
    co_await pb::Wait{kCheckDelay};
    CheckNumberOfBuckets();
}

void WinningConditionBuckets::CheckNumberOfBuckets() {
    // Only equality counts: with 3 required, a count of 2 or 4 starts nothing. Each check that
    // finds them equal starts a win sequence of its own.
    if (numberOfItems == recquiredForWin) startSequence("WinPromptWithDelay");
}

pb::Sequence WinningConditionBuckets::WinPromptWithDelay() {
    co_await pb::Wait{kWinDelay};
    if (!quest::reportWin(winPRompt.get())) co_return;
    pb::log::info("it supose to happen to win");
}

namespace {
const auto reg = pb::registerComponent<WinningConditionBuckets>("WinningConditionBuckets")
                     .field("winPRompt", &WinningConditionBuckets::winPRompt)
                     .field("numberOfItems", &WinningConditionBuckets::numberOfItems)
                     .field("recquiredForWin", &WinningConditionBuckets::recquiredForWin)
                     .handler("CheckIfAllBucketsAreFilledWithDelay",
                              &WinningConditionBuckets::CheckIfAllBucketsAreFilledWithDelay)
                     .handler("CheckNumberOfBuckets", &WinningConditionBuckets::CheckNumberOfBuckets)
                     .sequence("CheckNumberOfBucketsCoroutine", &WinningConditionBuckets::CheckNumberOfBucketsCoroutine)
                     .sequence("WinPromptWithDelay", &WinningConditionBuckets::WinPromptWithDelay);
}  // namespace
