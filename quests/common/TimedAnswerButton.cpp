/*
 * Plays one answer as a timed sequence: voice, pause, verdict, hold, then the closing step. A
 * derived button starts it after a successful claimExample(), passing the same verdict, and hooks
 * its own work in through the two callbacks.
 */
#include "quests/common/TimedAnswerButton.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/ui/Image.h"

pb::Sequence TimedAnswerButton::answerSequence(bool right, Timing timing, std::function<void()> atSound,
                                               std::function<void()> atEnd) {
    // A local of the sequence, so the example stays busy across every wait below and is released
    // when the sequence ends.
    Hold hold(*this);
    say(voice);
    co_await pb::Wait{timing.soundAt};
    // Goes out on the same source as the voice and replaces its clip, so soundAt has to cover the
    // voice if it is to be heard whole.
    say(right ? correctSFX : incorrectSFX);
    if (timing.tints) tint(right ? kRight : kWrong);
    if (atSound) atSound();
    if (timing.holdFor > 0) co_await pb::Wait{timing.holdFor};
    // Only a wrong answer goes back to plain; a right one keeps its green.
    if (!right && timing.tints) tint(kPlain);
    if (right && atEnd) atEnd();
}

bool TimedAnswerButton::say(const std::shared_ptr<pb::AudioClip>& clip) {
    pb::AudioSource* source = sounds.get();
    if (!source) return false;
    source->setClip(clip);
    source->play();
    return true;
}

void TimedAnswerButton::tint(pb::Color c) {
    if (auto* image = object().get<pb::Image>()) image->color = c;
}

namespace {
const auto reg = pb::registerComponent<TimedAnswerButton>("TimedAnswerButton")
                     .field("sounds", &TimedAnswerButton::sounds)
                     .field("voice", &TimedAnswerButton::voice)
                     .field("correctSFX", &TimedAnswerButton::correctSFX)
                     .field("incorrectSFX", &TimedAnswerButton::incorrectSFX)
                     .field("winCarrier", &TimedAnswerButton::winCarrier);
}  // namespace
