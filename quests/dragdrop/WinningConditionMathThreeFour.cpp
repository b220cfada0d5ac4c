/*
 * The count in `correctAnswers` drives everything here: CheckCorrectAnswers either leaves active
 * just the example with that index or, past the last one, starts the delayed win. The first run
 * looks up the story controller before that check, since the win sequence reads it. Nothing here
 * raises the count, so whatever changes it must call the check afterwards for the display to
 * follow.
 */
#include "quests/dragdrop/WinningConditionMathThreeFour.h"

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "story/QuestSeam.h"

void WinningConditionMathThreeFour::onFirstRun() {
    winPRompt = quest::findStoryController(world());
    CheckCorrectAnswers();
}

void WinningConditionMathThreeFour::CheckCorrectAnswers() {
    // The indices run from 0 to 5, so a count of 5 still shows the last example, while 6 starts
    // the win and leaves the display as it is.
    if (correctAnswers > kExamples - 1) {
        startSequence("WinPromtpWithDelay");
        return;
    }
    // A list shorter than kExamples changes nothing at all, which lets the loop below index
    // without a bounds check.
    if (correctAnswers < 0 || int(Examples.size()) < kExamples) return;
    for (int k = 0; k < kExamples; ++k)
        if (pb::Object* example = Examples[size_t(k)].get()) example->setActive(k == correctAnswers);
}

pb::Sequence WinningConditionMathThreeFour::WinPromtpWithDelay() {
    co_await pb::Wait{kWinDelay};
    quest::reportWin(winPRompt.get());
}

namespace {
const auto reg = pb::registerComponent<WinningConditionMathThreeFour>("WinningConditionMathThreeFour")
                     .field("winPRompt", &WinningConditionMathThreeFour::winPRompt)
                     .field("correctAnswers", &WinningConditionMathThreeFour::correctAnswers)
                     .field("Examples", &WinningConditionMathThreeFour::Examples)
                     .handler("CheckCorrectAnswers", &WinningConditionMathThreeFour::CheckCorrectAnswers)
                     .sequence("WinPromtpWithDelay", &WinningConditionMathThreeFour::WinPromtpWithDelay);
}  // namespace
