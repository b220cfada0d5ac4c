/*
 * Steps through example pictures as figures are placed, and reports the win when the count reaches
 * its target. The shared state is `correctlyAnswered`: each check reads it and starts sequences by
 * name, and these wait before they change what is shown. The first run calls the same check with
 * the starting count, which at 0 brings up the help cursor.
 */
#include "quests/memory/WinningConditionShadowPrime.h"

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/log/Log.h"
#include "shell/UIManager.h"
#include "story/QuestSeam.h"

// A name that is already set is kept.
void WinningConditionShadowPrime::onCreated() {
    if (!UIManager::pName) UIManager::pName = quest::kDummyName;
}

// The check may start the cursor sequences before the cursor is hidden here, since both of them
// wait before acting.
void WinningConditionShadowPrime::onFirstRun() {
    winPRompt = quest::findStoryController(world());
    CheckIfShadowsArePlacedCorrectly();
    if (pb::Object* cursor = CursorHelp.get()) cursor->setActive(false);
    showOnly(0);
}

// The tests are separate, so one count can match more than one of them.
void WinningConditionShadowPrime::CheckIfShadowsArePlacedCorrectly() {
    const int c = correctlyAnswered;
    if (c == 0) {
        startSequence("DisableHelpCursor");
        startSequence("EnableHelpCursor");
    }
    if (c >= 1 && c < kExamples) {
        pb::log::info("{}", c);
        // Counts 1 to 6 give ShowExample2 to ShowExample7, exactly the names registered below.
        // Count 3 starts ShowExample4, which shows entry 3 of the list.
        startSequence("ShowExample" + std::to_string(c + 1));
    }
    if (c == requiredAnswers) {
        pb::log::info("{}", c);
        startSequence("WinPromptWithDelay");
    }
}

// Both cursor sequences count from the same check, so the cursor is visible for half a second.
pb::Sequence WinningConditionShadowPrime::EnableHelpCursor() {
    co_await pb::Wait{kHelpShownAt};
    if (pb::Object* cursor = CursorHelp.get()) cursor->setActive(true);
}

pb::Sequence WinningConditionShadowPrime::DisableHelpCursor() {
    co_await pb::Wait{kHelpHiddenAt};
    if (pb::Object* cursor = CursorHelp.get()) cursor->setActive(false);
}

// `shown` is a 0-based entry, one less than the number in the sequence's name.
pb::Sequence WinningConditionShadowPrime::showExampleAfterDelay(int shown) {
    co_await pb::Wait{kStepDelay};
    showOnly(shown);
}

pb::Sequence WinningConditionShadowPrime::WinPromptWithDelay() {
    co_await pb::Wait{kStepDelay};
    quest::reportWin(winPRompt.get());
    // -1 matches no entry, so all the examples are hidden.
    showOnly(-1);
}

// Unset entries are skipped, and entries past the seventh are left as they are.
void WinningConditionShadowPrime::showOnly(int shown) {
    for (size_t k = 0; k < Examples.size() && k < size_t(kExamples); ++k)
        if (pb::Object* example = Examples[k].get()) example->setActive(int(k) == shown);
}

namespace {
using W = WinningConditionShadowPrime;
const auto reg = pb::registerComponent<W>("WinningConditionShadowPrime")
                     .field("winPRompt", &W::winPRompt)
                     .field("CursorHelp", &W::CursorHelp)
                     .field("Examples", &W::Examples)
                     .field("correctlyAnswered", &W::correctlyAnswered)
                     .field("requiredAnswers", &W::requiredAnswers)
                     .handler("CheckIfShadowsArePlacedCorrectly", &W::CheckIfShadowsArePlacedCorrectly)
                     .sequence("EnableHelpCursor", &W::EnableHelpCursor)
                     .sequence("DisableHelpCursor", &W::DisableHelpCursor)
                     .sequence("ShowExample2", &W::ShowExample<2>)
                     .sequence("ShowExample3", &W::ShowExample<3>)
                     .sequence("ShowExample4", &W::ShowExample<4>)
                     .sequence("ShowExample5", &W::ShowExample<5>)
                     .sequence("ShowExample6", &W::ShowExample<6>)
                     .sequence("ShowExample7", &W::ShowExample<7>)
                     .sequence("WinPromptWithDelay", &W::WinPromptWithDelay);
}  // namespace
