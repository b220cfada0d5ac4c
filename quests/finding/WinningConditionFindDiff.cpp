/*
 * Compares the find count with the required number whenever it is asked to, and refreshes the
 * counter text at the same time.
 */
#include "quests/finding/WinningConditionFindDiff.h"

#include "platform/core/Registry.h"
#include "quests/finding/DiffCounterText.h"
#include "story/QuestSeam.h"

void WinningConditionFindDiff::onCreated() { defaultChildName(); }

void WinningConditionFindDiff::onFirstRun() {
    findStoryController();
    // Shows the counter before the first find. The controller is looked up first, since a
    // requiredDiff of 0 starts the win right here.
    CheckForDifferences();
}

void WinningConditionFindDiff::CheckForDifferences() {
    if (auto text = finding::diffCounterText(finding::DiffCounter::General, quest::language(), itemFindCount,
                                             requiredDiff))
        writeCounter(*text);
    // With 5 required, a call at 4 only updates the text and a call at 5 starts the win.
    if (itemFindCount == requiredDiff) startSequence("WinPromtpWithDelay");
}

namespace {
const int reg = [] {
    auto b = pb::registerComponent<WinningConditionFindDiff>("WinningConditionFindDiff");
    registerFindDiffBase(b);
    b.field("requiredDiff", &WinningConditionFindDiff::requiredDiff)
        .handler("CheckForDifferences", &WinningConditionFindDiff::CheckForDifferences);
    return 0;
}();
}  // namespace
