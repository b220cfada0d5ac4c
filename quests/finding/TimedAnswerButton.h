// TimedAnswerButton: an answer button of a tap-answered quest. A tap speaks the button's own
// voice clip on `sounds`, then plays the success or the error sound; what follows is the
// quest's own. Which button is right is decided only by its wiring (CorrectAnswer or
// IncorrectAnswer on its click).
//
// The answer buttons of one example (the buttons under the same parent) act as one: while an
// answer sequence of any of them runs, taps on all of them are ignored, and once one of them has
// been answered right they stay closed, so quick repeated taps cannot count an example twice.
// Nothing here is particular to one quest family.
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace pb {
class AudioSource;
class Object;
}  // namespace pb

class TimedAnswerButton : public pb::Component {
public:
    pb::Ref<pb::AudioSource> sounds;
    std::shared_ptr<pb::AudioClip> voice;
    std::shared_ptr<pb::AudioClip> correctSFX;
    std::shared_ptr<pb::AudioClip> incorrectSFX;
    pb::Ref<pb::Object> winCarrier;

protected:
    // Claims this button's example for one answer sequence; false while another one runs or
    // once the example has been answered right.
    bool claimExample(bool right);
    // Ends the sequence claimed last (early stops included).
    void releaseExample() { busy_ = false; }

    // Plays `clip` on `sounds`; false when there is no source.
    bool say(const std::shared_ptr<pb::AudioClip>& clip);
    float voiceLength() const { return voice ? float(voice->length) : 0.f; }
    void tint(pb::Color c);

private:
    bool busy_ = false;
    bool answered_ = false;
};
