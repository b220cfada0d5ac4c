// BubbleMathMechanic: a number bubble of the 3-4 counting quest, a widget with an image, a
// button and the number written on it. When its example first shows it bobs up and down three
// times and stays closed until the example's question has been asked, `exampleVODelay` seconds
// later. A right bubble (button wired to CorrectAnswer) says its number, praises, shows its
// check mark and counts one answer on the win condition, which then moves to the next example;
// a wrong one (IncorrectAnswer) says its number, plays the wrong sound and flashes red.
//
// The bubbles of one example act as one: the question is asked once, by whichever bubble's
// delay runs out first (they share one delay), and their answers are locked together
// (quests/common/AnswerLock.h), so a second tap cannot count the example twice.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Ref.h"
#include "platform/time/Sequence.h"
#include "quests/common/AnswerLock.h"

namespace pb {
class AudioSource;
class Object;
}  // namespace pb

class BubbleMathMechanic : public AnswerLock {
public:
    static constexpr int kBobs = 3;
    static constexpr float kNumberTime = 1;
    static constexpr float kPraiseTime = 2;
    static constexpr float kCountTime = 0.2f;
    static constexpr float kWrongLead = 1;
    static constexpr float kFlashTime = 0.5f;

    pb::Ref<pb::Object> WinningCarrier;
    pb::Ref<pb::Object> checkMark;
    float leanMoveYPeriod = 1;
    float leanMoveYMaxValue = 0;
    std::shared_ptr<pb::AudioClip> numberVO;
    std::shared_ptr<pb::AudioClip> correctVO;
    std::shared_ptr<pb::AudioClip> incorrectSFX;
    pb::Ref<pb::AudioSource> numAudioSource;
    pb::Ref<pb::Object> ExampleObject;
    float exampleVODelay = 0;

    void onFirstRun() override;

    void CorrectAnswer();
    void IncorrectAnswer();

    pb::Sequence ExampleVOWithDelay();
    pb::Sequence BubbleCorrect();
    pb::Sequence BubbleIncorrect();

protected:
    const pb::Object* exampleRoot() const override { return ExampleObject.get(); }

private:
    // The bubbles of this bubble's example, this one included.
    std::vector<BubbleMathMechanic*> exampleBubbles() const;
    void setButton(bool on);
    // Plays `clip` on numAudioSource; false when there is no source.
    bool say(const std::shared_ptr<pb::AudioClip>& clip);

    bool askedQuestion_ = false;
};
