/*
 * Guards an example with two flags spread over its buttons: a claim reads the flags of all of them
 * but writes only its own. The rest are small helpers for sound and colour that do nothing when
 * their target is absent.
 */
#include "quests/finding/TimedAnswerButton.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/ui/Image.h"

bool TimedAnswerButton::claimExample(bool right) {
    const pb::Object* example = object().parent();
    if (example) {
        // The scan includes this button too. Without a parent there are no siblings to ask, so
        // only its own flags count.
        for (const auto& sibling : example->children())
            for (const TimedAnswerButton* b : sibling->getAll<TimedAnswerButton>())
                if (b->busy_ || b->answered_) return false;
    } else if (busy_ || answered_) {
        return false;
    }
    busy_ = true;
    // Set at the claim, not at the end, so a right answer keeps the example closed after busy_ is
    // released.
    answered_ = right;
    return true;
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
