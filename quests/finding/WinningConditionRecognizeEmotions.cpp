/*
 * Shows the progress through the examples and starts the win, working only when called.
 * CheckIfAllEmotionsAreGuessed runs once on the first run, to show the first example, and after
 * that whenever its handler is invoked, which has to follow a change of correctlyAnswered. One
 * call updates the label, picks the visible example, tests for the win and caps the count, in that
 * order.
 */
#include "quests/finding/WinningConditionRecognizeEmotions.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/log/Log.h"
#include "platform/ui/TextLabel.h"
#include "shell/UIManager.h"
#include "story/QuestSeam.h"

void WinningConditionRecognizeEmotions::onCreated() {
    // A name that is already set is kept.
    if (!UIManager::pName) UIManager::pName = quest::kDummyName;
}

void WinningConditionRecognizeEmotions::onFirstRun() {
    winPRompt = quest::findStoryController(world());
    // Reset before the check, which would otherwise show the example of a stored count.
    correctlyAnswered = 0;
    CheckIfAllEmotionsAreGuessed();
}

void WinningConditionRecognizeEmotions::CheckIfAllEmotionsAreGuessed() {
    // The label runs one ahead of this count, because it numbers the example on show: n = 0 gives
    // "1/10", n = 9 gives "10/10".
    const int n = correctlyAnswered;
    // The last example stays "10/10" once it has been answered too.
    if (auto* label = correctlyAnswredCounterDebug.get())
        label->text = fmt::format("{}/{}", std::min(n + 1, kExamples), kExamples);
    // A list shorter than ten switches nothing at all, so its examples keep the state they had.
    if (n >= 0 && n < kExamples && int(examples.size()) >= kExamples)
        for (int k = 0; k < kExamples; ++k)
            if (pb::Object* example = examples[size_t(k)].get()) example->setActive(k == n);
    // The scene has to set requiredAnswers: at its default of 0 the call from the first run would
    // already match.
    if (n == requiredAnswers) startSequence("WinPromptWithDelay");
    // Changes the stored count and not n: an 11 is written back as 10 for the next call.
    if (n > kExamples) correctlyAnswered = kExamples;
}

pb::Sequence WinningConditionRecognizeEmotions::WinPromptWithDelay() {
    co_await pb::Wait{kWinDelay};
    quest::reportWin(winPRompt.get());
    pb::log::info("it supose to happen to win");
}

namespace {
const auto reg =
    pb::registerComponent<WinningConditionRecognizeEmotions>("WinningConditionRecognizeEmotions")
        .field("winPRompt", &WinningConditionRecognizeEmotions::winPRompt)
        .field("examples", &WinningConditionRecognizeEmotions::examples)
        .field("correctlyAnswredCounterDebug", &WinningConditionRecognizeEmotions::correctlyAnswredCounterDebug)
        .field("correctlyAnswered", &WinningConditionRecognizeEmotions::correctlyAnswered)
        .field("requiredAnswers", &WinningConditionRecognizeEmotions::requiredAnswers)
        .handler("CheckIfAllEmotionsAreGuessed", &WinningConditionRecognizeEmotions::CheckIfAllEmotionsAreGuessed)
        .sequence("WinPromptWithDelay", &WinningConditionRecognizeEmotions::WinPromptWithDelay);
}  // namespace
