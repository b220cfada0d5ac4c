/*
 * Derives the whole display from correctlyAnswered on every frame: counts 0 to 2 pick the visible
 * example, and 3 or more reveals the final text and starts the delayed win. The first run resets
 * the count and hides the text. Outside code only has to raise the count.
 */
#include "quests/finding/WinningConditionImagery.h"

#include <string>

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/ui/TextLabel.h"
#include "story/QuestSeam.h"

void WinningConditionImagery::onFirstRun() {
    winPRompt = quest::findStoryController(world());
    correctlyAnswered = 0;
    if (pb::TextLabel* text = ultiWinTxt.get()) text->object().setActive(false);
}

void WinningConditionImagery::onFrame() {
    const int n = correctlyAnswered;
    if (pb::TextLabel* counter = correctlyAnswredCounterDebug.get()) counter->text = std::to_string(n);
    // With n = 1 the second example is on and the first and third are off; entries past the third
    // are not touched.
    if (n >= 0 && n < kExamples) {
        // A short list shows what it has.
        for (size_t k = 0; k < examples.size() && k < size_t(kExamples); ++k)
            if (pb::Object* example = examples[k].get()) example->setActive(int(k) == n);
        return;
    }
    // Only a negative count is still below kExamples here, and it changes nothing but the counter
    // label.
    if (n < kExamples) return;
    if (pb::TextLabel* text = ultiWinTxt.get()) text->object().setActive(true);
    // The text may be switched on again each frame, but the sequence must start once, although the
    // count stays at 3 or more.
    if (!winStarted_) {
        winStarted_ = true;
        startSequence("WinPromptWithDelay");
    }
}

pb::Sequence WinningConditionImagery::WinPromptWithDelay() {
    co_await pb::Wait{kWinDelay};
    quest::reportWin(winPRompt.get());
}

namespace {
const auto reg = pb::registerComponent<WinningConditionImagery>("WinningConditionImagery")
                     .field("winPRompt", &WinningConditionImagery::winPRompt)
                     .field("examples", &WinningConditionImagery::examples)
                     .field("correctlyAnswredCounterDebug", &WinningConditionImagery::correctlyAnswredCounterDebug)
                     .field("correctlyAnswered", &WinningConditionImagery::correctlyAnswered)
                     .field("ultiWinTxt", &WinningConditionImagery::ultiWinTxt)
                     .sequence("WinPromptWithDelay", &WinningConditionImagery::WinPromptWithDelay);
}  // namespace
