/*
 * Turns the two answer events of a number button into timed sequences. Each handler first claims
 * the button's example through the base class, and a sequence is started, by its registered name,
 * only if that claim succeeds. The base's answerSequence builds both sequences from their delays.
 */
#include "quests/dragdrop/NumbersMechanics.h"

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "quests/dragdrop/WinningConditionNumbers.h"

// Null when winCarrier carries no win condition, so callers must allow for a button without an
// example.
const pb::Object* NumbersMechanics::exampleRoot() const {
    auto* win = pb::componentOn<WinningConditionNumbers>(winCarrier.get());
    return win ? exampleAmong(win->examples) : nullptr;
}

void NumbersMechanics::CorrectAnswer() {
    if (claimExample(true)) startSequence("PlayVoiceAndCorrectSFXWithDelay");
}

void NumbersMechanics::IncorrectAnswer() {
    if (claimExample(false)) startSequence("PlayVoiceAndIncorrectSFXWithDelay");
}

pb::Sequence NumbersMechanics::PlayVoiceAndCorrectSFXWithDelay() {
    // The win condition is looked up when this callback runs, not when the sequence is made. The
    // count goes up before StartCheckingAnswers so that the check sees this answer.
    return answerSequence(true, {lengthOf(voice) + kCorrectLead, kPraiseTime}, {}, [this] {
        auto* win = pb::componentOn<WinningConditionNumbers>(winCarrier.get());
        if (!win) return;
        win->correctlyAnswered += 1;
        win->StartCheckingAnswers();
    });
}

pb::Sequence NumbersMechanics::PlayVoiceAndIncorrectSFXWithDelay() {
    return answerSequence(false, {lengthOf(voice) + kWrongLead, kFlashTime});
}

namespace {
const auto reg = pb::registerComponent<NumbersMechanics>("NumbersMechanics")
                     .base<TimedAnswerButton>()
                     .handler("CorrectAnswer", &NumbersMechanics::CorrectAnswer)
                     .handler("IncorrectAnswer", &NumbersMechanics::IncorrectAnswer)
                     .sequence("PlayVoiceAndCorrectSFXWithDelay", &NumbersMechanics::PlayVoiceAndCorrectSFXWithDelay)
                     .sequence("PlayVoiceAndIncorrectSFXWithDelay", &NumbersMechanics::PlayVoiceAndIncorrectSFXWithDelay);
}  // namespace
