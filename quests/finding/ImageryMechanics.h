// ImageryMechanics: an answer button of the imagery quest, a widget with an image and a button
// wired to CorrectAnswer (the example's right answer) or IncorrectAnswer. Either way the button
// first says its voice clip. A right answer then plays the success sound, shows the success text,
// turns the button green and fades in the example's hidden text, and after a pause counts one
// right answer on the win condition, which moves on to the next example. A wrong answer plays
// the error sound and flashes the button red.
//
// The buttons of one example act as one: while an answer sequence of the example runs, and once
// its right answer has been given, taps on its buttons are ignored, so a second tap can neither
// count the example twice nor talk over the first.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/time/Sequence.h"

namespace pb {
class AudioSource;
class Object;
class TextLabel;
class WidgetGroup;
}  // namespace pb

class ImageryMechanics : public pb::Component {
public:
    static constexpr float kRightPause = 0.7f;
    static constexpr float kWrongPause = 0.5f;
    static constexpr float kRevealTime = 0.5f;
    static constexpr float kPraiseTime = 2;
    static constexpr float kFlashTime = 0.5f;

    pb::Ref<pb::AudioSource> sounds;
    std::shared_ptr<pb::AudioClip> voice;
    std::shared_ptr<pb::AudioClip> correctSFX;
    std::shared_ptr<pb::AudioClip> incorrectSFX;
    pb::Ref<pb::TextLabel> winTxt;
    pb::Ref<pb::WidgetGroup> missingText;
    pb::Ref<pb::Object> winCarrier;

    void onFirstRun() override;

    void CorrectAnswer();
    void IncorrectAnswer();

    pb::Sequence PlayVoiceAndCorrectSFXWithDelay();
    pb::Sequence PlayVoiceAndIncorrectSFXWithDelay();

private:
    // The answer buttons of this button's example (the example of the win condition that holds
    // it), this one included; only this one when it belongs to none.
    std::vector<ImageryMechanics*> exampleButtons() const;
    bool exampleBusy() const;

    bool answered_ = false;
    bool playing_ = false;
};
