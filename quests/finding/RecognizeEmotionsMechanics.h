// RecognizeEmotionsMechanics: an answer button of the recognise-emotions quest whose required
// count the scene sets. A right answer speaks the button's emotion, 1 s later praises, and 2 s
// after that counts one on the win condition (WinningConditionRecognizeEmotions.h), which moves
// to the next example; a wrong one speaks, then 1 s later plays the error sound. Either tap
// also refreshes the win condition's display at once.
#pragma once

#include "platform/time/Sequence.h"
#include "quests/common/TimedAnswerButton.h"

class WinningConditionRecognizeEmotions;

class RecognizeEmotionsMechanics : public TimedAnswerButton {
public:
    static constexpr float kVoiceTime = 1;
    static constexpr float kPraiseTime = 2;

    void CorrectAnswer();
    void IncorrectAnswer();

    pb::Sequence PlayVoiceAndCorrectSFXWithDelay();
    pb::Sequence PlayVoiceAndIncorrectSFXWithDelay();

private:
    WinningConditionRecognizeEmotions* win() const;
    void answer(bool right);
};
