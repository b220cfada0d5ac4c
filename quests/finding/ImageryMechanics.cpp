/*
 * Splits an answer into a tap handler, which only claims the example and starts a sequence by
 * name, and the sequence, which hands its times and callbacks to the inherited answerSequence. The
 * win condition on winCarrier is the shared state: its examples decide which buttons belong
 * together, and its correctlyAnswered receives the result.
 */
#include "quests/finding/ImageryMechanics.h"

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/time/Tween.h"
#include "platform/ui/GroupFade.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/WidgetGroup.h"
#include "quests/finding/WinningConditionImagery.h"

// Gives null when winCarrier has no imagery win condition, as there is then no list to search.
const pb::Object* ImageryMechanics::exampleRoot() const {
    auto* win = pb::componentOn<WinningConditionImagery>(winCarrier.get());
    return win ? exampleAmong(win->examples) : nullptr;
}

void ImageryMechanics::onFirstRun() {
    if (pb::TextLabel* text = winTxt.get()) text->object().setActive(false);
    if (pb::WidgetGroup* hidden = missingText.get()) {
        hidden->object().setActive(false);
        // The fade in the right-answer sequence starts from the current alpha, so it has to be 0
        // here for the text to rise from invisible to full.
        hidden->alpha = 0;
    }
}

void ImageryMechanics::CorrectAnswer() {
    // The claim comes first: a refused tap starts no sequence, so it neither speaks nor counts.
    if (claimExample(true)) startSequence("PlayVoiceAndCorrectSFXWithDelay");
}

void ImageryMechanics::IncorrectAnswer() {
    if (claimExample(false)) startSequence("PlayVoiceAndIncorrectSFXWithDelay");
}

pb::Sequence ImageryMechanics::PlayVoiceAndCorrectSFXWithDelay() {
    const auto reveal = [this] {
        if (pb::TextLabel* text = winTxt.get()) text->object().setActive(true);
        if (pb::WidgetGroup* hidden = missingText.get()) {
            // The object was switched off at the start and is switched on before its fade begins.
            hidden->object().setActive(true);
            pb::startTween(world(), pb::groupAlpha(*hidden, 1, kRevealTime));
        }
    };
    // With a voice clip of 1.2 s the reveal comes at 1.2 + 0.7 = 1.9 s and the count 2 s later, at
    // 3.9 s. The win condition is looked up only then; without one the answer is not counted.
    return answerSequence(true, {lengthOf(voice) + kRightPause, kPraiseTime}, reveal, [this] {
        if (auto* win = pb::componentOn<WinningConditionImagery>(winCarrier.get())) win->correctlyAnswered += 1;
    });
}

pb::Sequence ImageryMechanics::PlayVoiceAndIncorrectSFXWithDelay() {
    // No callbacks are passed, so a wrong answer reveals nothing and leaves the count alone. A 1.2
    // s clip puts the error at 1.7 s.
    return answerSequence(false, {lengthOf(voice) + kWrongPause, kFlashTime});
}

namespace {
const auto reg = pb::registerComponent<ImageryMechanics>("ImageryMechanics")
                     .base<TimedAnswerButton>()
                     .field("winTxt", &ImageryMechanics::winTxt)
                     .field("missingText", &ImageryMechanics::missingText)
                     .handler("CorrectAnswer", &ImageryMechanics::CorrectAnswer)
                     .handler("IncorrectAnswer", &ImageryMechanics::IncorrectAnswer)
                     .sequence("PlayVoiceAndCorrectSFXWithDelay", &ImageryMechanics::PlayVoiceAndCorrectSFXWithDelay)
                     .sequence("PlayVoiceAndIncorrectSFXWithDelay", &ImageryMechanics::PlayVoiceAndIncorrectSFXWithDelay);
}  // namespace
