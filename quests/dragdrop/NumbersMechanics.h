// NumbersMechanics: a number button of the numbers quest, a widget with an image and a button.
// A tap says the button's number; on the right button (wired to CorrectAnswer) a success sound
// follows, the button turns green and stays green, and the answer is counted on the win
// condition of `winCarrier`, which then shows the next example. On a wrong one (IncorrectAnswer)
// the wrong sound follows and the button flashes red. The buttons of one example (the example
// of `winCarrier` that holds the button) act as one (quests/common/AnswerLock.h).
#pragma once

#include "platform/time/Sequence.h"
#include "quests/common/TimedAnswerButton.h"

class NumbersMechanics : public TimedAnswerButton {
public:
    static constexpr float kCorrectLead = 0.7f;
    static constexpr float kPraiseTime = 2;
    static constexpr float kWrongLead = 0.5f;
    static constexpr float kFlashTime = 0.5f;

    void CorrectAnswer();
    void IncorrectAnswer();

    pb::Sequence PlayVoiceAndCorrectSFXWithDelay();
    pb::Sequence PlayVoiceAndIncorrectSFXWithDelay();

protected:
    const pb::Object* exampleRoot() const override;
};
