/*
 * Answers on fixed times instead of the clip's length, and calls the win condition directly to
 * update it. Both taps go through one helper, which starts the matching sequence and asks for a
 * check at once; the right-answer sequence asks for a second check after it has raised the count.
 */
#include "quests/finding/RecognizeEmotionsMechanics.h"

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "quests/finding/WinningConditionRecognizeEmotions.h"

WinningConditionRecognizeEmotions* RecognizeEmotionsMechanics::win() const {
    return pb::componentOn<WinningConditionRecognizeEmotions>(winCarrier.get());
}

void RecognizeEmotionsMechanics::answer(bool right) {
    if (claimExample(right))
        startSequence(right ? "PlayVoiceAndCorrectSFXWithDelay" : "PlayVoiceAndIncorrectSFXWithDelay");
    // Runs even when the claim was refused. The count has not risen yet at this point, so this
    // check works on the number from before the tap.
    if (auto* w = win()) w->CheckIfAllEmotionsAreGuessed();
}

void RecognizeEmotionsMechanics::CorrectAnswer() { answer(true); }
void RecognizeEmotionsMechanics::IncorrectAnswer() { answer(false); }

pb::Sequence RecognizeEmotionsMechanics::PlayVoiceAndCorrectSFXWithDelay() {
    // The count comes 1 + 2 = 3 s after the tap. The empty callback means nothing extra happens at
    // the moment of praise.
    return answerSequence(true, {kVoiceTime, kPraiseTime, false}, {}, [this] {
        auto* w = win();
        if (!w) return;
        // Raise first, then check, or the check would miss this answer.
        w->correctlyAnswered += 1;
        w->CheckIfAllEmotionsAreGuessed();
    });
}

pb::Sequence RecognizeEmotionsMechanics::PlayVoiceAndIncorrectSFXWithDelay() {
    // The second time is 0, so no pause is asked for after the error sound.
    return answerSequence(false, {kVoiceTime, 0, false});
}

namespace {
const auto reg = pb::registerComponent<RecognizeEmotionsMechanics>("RecognizeEmotionsMechanics")
                     .base<TimedAnswerButton>()
                     .handler("CorrectAnswer", &RecognizeEmotionsMechanics::CorrectAnswer)
                     .handler("IncorrectAnswer", &RecognizeEmotionsMechanics::IncorrectAnswer)
                     .sequence("PlayVoiceAndCorrectSFXWithDelay",
                               &RecognizeEmotionsMechanics::PlayVoiceAndCorrectSFXWithDelay)
                     .sequence("PlayVoiceAndIncorrectSFXWithDelay",
                               &RecognizeEmotionsMechanics::PlayVoiceAndIncorrectSFXWithDelay);
}  // namespace
