/*
 * Updates the counter on each check and, at exactly the needed number, shows the success text at
 * once and starts the delayed win.
 */
#include "quests/finding/WinningConditionFindDiffFourFive.h"

#include "platform/core/Registry.h"
#include "platform/ui/TextLabel.h"
#include "quests/finding/DiffCounterText.h"
#include "story/QuestSeam.h"

void WinningConditionFindDiffFourFive::onCreated() { defaultChildName(); }

void WinningConditionFindDiffFourFive::onFirstRun() {
    // Hidden before the check, because the check may show it; the other order would hide it again.
    show(winTxt, false);
    findStoryController();
    CheckForDifferences();
    // Nothing is put between the two parts, so Goal has to bring its own leading space or comma.
    if (pb::TextLabel* goal = GoalTxtObj.get()) goal->text = quest::childName() + Goal;
}

void WinningConditionFindDiffFourFive::CheckForDifferences() {
    if (auto text = finding::diffCounterText(finding::DiffCounter::FourFive, quest::language(), itemFindCount, kNeeded))
        writeCounter(*text);
    // Any count other than 6 ends here, after the counter has been written.
    if (itemFindCount != kNeeded) return;
    show(winTxt, true);
    startSequence("WinPromtpWithDelay");
}

namespace {
const int reg = [] {
    using W = WinningConditionFindDiffFourFive;
    auto b = pb::registerComponent<W>("WinningConditionFindDiffFourFive");
    registerFindDiffBase(b);
    b.field("winTxt", &W::winTxt)
        .field("GoalTxtObj", &W::GoalTxtObj)
        .field("Goal", &W::Goal)
        .handler("CheckForDifferences", &W::CheckForDifferences);
    return 0;
}();
}  // namespace
