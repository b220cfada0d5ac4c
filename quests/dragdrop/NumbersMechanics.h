// NumbersMechanics: a number button of the numbers quest, a widget with an image and a button.
// A tap says the button's number; on the right button (wired to CorrectAnswer) a success sound
// follows, the button turns green and stays green, and the answer is counted on the win
// condition of `winCarrier`, which then shows the next example. On a wrong one (IncorrectAnswer)
// the wrong sound follows and the button flashes red.
//
// The buttons of one example (the example of `winCarrier` that holds the button) act as one:
// while an answer of that example plays, taps on any of its buttons are ignored, and once its
// right answer has been given they stay ignored, so a quick second tap can neither count an
// example twice nor skip the next one. Written to serve any tap-answered quest.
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
}  // namespace pb

class NumbersMechanics : public pb::Component {
public:
    static constexpr float kCorrectLead = 0.7f;
    static constexpr float kPraiseTime = 2;
    static constexpr float kWrongLead = 0.5f;
    static constexpr float kFlashTime = 0.5f;

    pb::Ref<pb::AudioSource> sounds;
    std::shared_ptr<pb::AudioClip> voice;
    std::shared_ptr<pb::AudioClip> incorrectSFX;
    std::shared_ptr<pb::AudioClip> correctSFX;
    pb::Ref<pb::Object> winCarrier;

    void CorrectAnswer();
    void IncorrectAnswer();

    pb::Sequence PlayVoiceAndCorrectSFXWithDelay();
    pb::Sequence PlayVoiceAndIncorrectSFXWithDelay();

private:
    // The buttons of this button's example, this one included.
    std::vector<NumbersMechanics*> exampleButtons() const;
    bool exampleBusy() const;
    // Plays `clip` on `sounds` and gives its length; nothing when there is no source.
    float say(const std::shared_ptr<pb::AudioClip>& clip);
    void tint(float r, float g, float b);

    bool playing_ = false;
    bool answered_ = false;
};
