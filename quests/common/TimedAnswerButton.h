// TimedAnswerButton: an answer button of a tap-answered quest. A tap speaks the button's own
// voice clip on `sounds`, pauses, then plays the success or the error sound and tints the
// button; what follows is the quest's own. Which button is right is decided only by its wiring
// (CorrectAnswer or IncorrectAnswer on its click). The buttons of one example act as one
// (AnswerLock.h).
#pragma once

#include <functional>
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/time/Sequence.h"
#include "quests/common/AnswerLock.h"

namespace pb {
class AudioSource;
class Object;
}  // namespace pb

class TimedAnswerButton : public AnswerLock {
public:
    pb::Ref<pb::AudioSource> sounds;
    std::shared_ptr<pb::AudioClip> voice;
    std::shared_ptr<pb::AudioClip> correctSFX;
    std::shared_ptr<pb::AudioClip> incorrectSFX;
    pb::Ref<pb::Object> winCarrier;

    static constexpr pb::Color kRight{0, 1, 0, 1};
    static constexpr pb::Color kWrong{1, 0, 0, 1};
    static constexpr pb::Color kPlain{1, 1, 1, 1};

protected:
    // When the steps of an answer come: the sound `soundAt` seconds after the voice starts, then
    // `holdFor` seconds of praise or of the red flash.
    struct Timing {
        float soundAt;
        float holdFor;
        bool tints = true;
    };
    // The answer itself, held on the example while it runs: the voice, the success or error
    // sound with the green or red tint (and `atSound`), and after the hold `atEnd` on a right
    // answer or the plain colour again on a wrong one. Without a source it runs in silence.
    pb::Sequence answerSequence(bool right, Timing timing, std::function<void()> atSound = {},
                                std::function<void()> atEnd = {});

    // Plays `clip` on `sounds`; false when there is no source.
    bool say(const std::shared_ptr<pb::AudioClip>& clip);
    // The length of `clip`, 0 for none (a clip of length 0 still moves the answer on).
    static float lengthOf(const std::shared_ptr<pb::AudioClip>& clip) { return clip ? float(clip->length) : 0.f; }
    void tint(pb::Color c);
};
