// ImageryMechanics: an answer button of the imagery quest, a widget with an image and a button
// wired to CorrectAnswer (the example's right answer) or IncorrectAnswer. Either way the button
// first says its voice clip. A right answer then plays the success sound, shows the success text,
// turns the button green and fades in the example's hidden text, and after a pause counts one
// right answer on the win condition, which moves on to the next example. A wrong answer plays
// the error sound and flashes the button red.
//
// The buttons of one example (the example of the win condition that holds them) act as one
// (quests/common/AnswerLock.h).
#pragma once

#include "platform/core/Ref.h"
#include "platform/time/Sequence.h"
#include "quests/common/TimedAnswerButton.h"

namespace pb {
class TextLabel;
class WidgetGroup;
}  // namespace pb

class ImageryMechanics : public TimedAnswerButton {
public:
    static constexpr float kRightPause = 0.7f;
    static constexpr float kWrongPause = 0.5f;
    static constexpr float kRevealTime = 0.5f;
    static constexpr float kPraiseTime = 2;
    static constexpr float kFlashTime = 0.5f;

    pb::Ref<pb::TextLabel> winTxt;
    pb::Ref<pb::WidgetGroup> missingText;

    void onFirstRun() override;

    void CorrectAnswer();
    void IncorrectAnswer();

    pb::Sequence PlayVoiceAndCorrectSFXWithDelay();
    pb::Sequence PlayVoiceAndIncorrectSFXWithDelay();

protected:
    const pb::Object* exampleRoot() const override;
};
