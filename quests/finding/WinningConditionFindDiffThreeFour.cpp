/*
 * Writes the counter and tests for the win on demand instead of every frame: once on the first
 * run, so the starting count shows, and then whenever the CheckForDifferences handler is called.
 */
#include "quests/finding/WinningConditionFindDiffThreeFour.h"

#include "platform/core/Registry.h"
#include "quests/finding/DiffCounterText.h"
#include "shell/MenuLanguage.h"
#include "story/QuestSeam.h"

void WinningConditionFindDiffThreeFour::onCreated() {
    defaultChildName();
    // The index is static state of MenuLanguage, so replacing 0 here changes it for every other
    // reader too.
    if (MenuLanguage::languageIndex == 0) MenuLanguage::languageIndex = 1;
}

void WinningConditionFindDiffThreeFour::onFirstRun() {
    findStoryController();
    CheckForDifferences();
}

void WinningConditionFindDiffThreeFour::CheckForDifferences() {
    // When no text comes back, the counter label keeps what it showed before.
    if (auto text = finding::diffCounterText(finding::DiffCounter::ThreeFour, quest::language(), itemFindCount,
                                             kNeeded))
        writeCounter(*text);
    if (itemFindCount == kNeeded) startSequence("WinPromtpWithDelay");
}

namespace {
const int reg = [] {
    auto b = pb::registerComponent<WinningConditionFindDiffThreeFour>("WinningConditionFindDiffThreeFour");
    registerFindDiffBase(b);
    b.handler("CheckForDifferences", &WinningConditionFindDiffThreeFour::CheckForDifferences);
    return 0;
}();
}  // namespace
