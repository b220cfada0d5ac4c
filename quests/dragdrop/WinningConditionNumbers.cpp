/*
 * Shows the example whose index equals the count of right answers, and starts the win once the
 * count reaches six. The first run and StartCheckingAnswers both go through the same delayed
 * sequence. It reads the count only after its wait, so a change made during that second is still
 * seen.
 */
#include "quests/dragdrop/WinningConditionNumbers.h"

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "story/QuestSeam.h"

void WinningConditionNumbers::onFirstRun() {
    winPRompt = quest::findStoryController(world());
    // Overwrites whatever the registered field held, so that the quest begins with example 0.
    correctlyAnswered = 0;
    startSequence("CheckCorrectlyAnsweredWithDelay");
}

void WinningConditionNumbers::StartCheckingAnswers() { startSequence("CheckCorrectlyAnsweredWithDelay"); }

pb::Sequence WinningConditionNumbers::CheckCorrectlyAnsweredWithDelay() {
    co_await pb::Wait{kCheckDelay};
    // A count past six cannot come from the buttons, which ignore taps while an answer plays;
    // should it come anyway, it still wins.
    if (correctlyAnswered >= kExamples) {
        startSequence("WinPromtpWithDelay");
        co_return;
    }
    // A list shorter than six is tolerated: with four examples, counts 0 to 3 switch the display,
    // while 4 and 5 return here and leave the last one showing.
    if (correctlyAnswered < 0 || size_t(correctlyAnswered) >= examples.size()) co_return;
    // Entries beyond the sixth are left in whatever state they had.
    for (size_t k = 0; k < examples.size() && k < size_t(kExamples); ++k)
        if (pb::Object* example = examples[k].get()) example->setActive(int(k) == correctlyAnswered);
}

pb::Sequence WinningConditionNumbers::WinPromtpWithDelay() {
    co_await pb::Wait{kWinDelay};
    quest::reportWin(winPRompt.get());
}

namespace {
const auto reg = pb::registerComponent<WinningConditionNumbers>("WinningConditionNumbers")
                     .field("examples", &WinningConditionNumbers::examples)
                     .field("correctlyAnswered", &WinningConditionNumbers::correctlyAnswered)
                     .field("winPRompt", &WinningConditionNumbers::winPRompt)
                     .handler("StartCheckingAnswers", &WinningConditionNumbers::StartCheckingAnswers)
                     .sequence("CheckCorrectlyAnsweredWithDelay", &WinningConditionNumbers::CheckCorrectlyAnsweredWithDelay)
                     .sequence("WinPromtpWithDelay", &WinningConditionNumbers::WinPromtpWithDelay);
}  // namespace
