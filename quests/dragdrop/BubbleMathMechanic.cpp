/*
 * Runs a bubble from its first appearance to its answer. The opening sequence waits, asks the
 * example's question if no sibling has, and enables the button; a tap then has to claim the
 * example before its right or wrong sequence starts. Bubbles coordinate by searching the example's
 * subtree for each other's flags, and a right answer ends at the win condition found on
 * WinningCarrier.
 */
#include "quests/dragdrop/BubbleMathMechanic.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/log/Log.h"
#include "platform/time/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "quests/dragdrop/WinningConditionMathThreeFour.h"

namespace {

void collectBubbles(const pb::Object& o, std::vector<BubbleMathMechanic*>& out) {
    for (BubbleMathMechanic* b : o.getAll<BubbleMathMechanic>()) out.push_back(b);
    for (const auto& child : o.children()) collectBubbles(*child, out);
}

}  // namespace

std::vector<BubbleMathMechanic*> BubbleMathMechanic::exampleBubbles() const {
    std::vector<BubbleMathMechanic*> out;
    if (const pb::Object* example = ExampleObject.get()) collectBubbles(*example, out);
    // With no example, or none found below it, the bubble stands alone, so callers get at least
    // one entry. The cast is needed because this method is const while the list holds mutable
    // pointers.
    if (out.empty()) out.push_back(const_cast<BubbleMathMechanic*>(this));
    return out;
}

void BubbleMathMechanic::setButton(bool on) {
    if (auto* button = object().get<pb::Button>()) button->interactable = on;
}

bool BubbleMathMechanic::say(const std::shared_ptr<pb::AudioClip>& clip) {
    pb::AudioSource* source = numAudioSource.get();
    if (!source) return false;
    source->setClip(clip);
    source->play();
    return true;
}

void BubbleMathMechanic::onFirstRun() {
    // The wait and the bobbing run side by side; the button stays disabled until the sequence
    // enables it.
    startSequence("ExampleVOWithDelay");
    pb::startTween(
        world(), pb::anchoredY(object(), leanMoveYMaxValue, leanMoveYPeriod).ease(pb::Ease::InOutQuad).pingPong(kBobs));
    setButton(false);
}

pb::Sequence BubbleMathMechanic::ExampleVOWithDelay() {
    co_await pb::Wait{exampleVODelay};
    bool asked = false;
    // The flag is kept per bubble, so the whole example is searched. The first bubble to get here
    // finds none set and sets its own, which the later ones then see.
    for (const BubbleMathMechanic* b : exampleBubbles()) asked = asked || b->askedQuestion_;
    if (!asked) {
        askedQuestion_ = true;
        if (pb::Object* example = ExampleObject.get())
            if (auto* question = example->get<pb::AudioSource>()) question->play();
    }
    // Outside the check above, because each bubble has to open its own button whether or not it
    // was the one to ask.
    setButton(true);
}

void BubbleMathMechanic::CorrectAnswer() {
    // The claim comes before the sequence starts, so a refused tap plays nothing and counts
    // nothing.
    if (claimExample(true)) startSequence("BubbleCorrect");
}

void BubbleMathMechanic::IncorrectAnswer() {
    if (claimExample(false)) startSequence("BubbleIncorrect");
}

// Counted from the start, the number is spoken at 0 s, the praise and check mark come at 1 s, the
// count goes up at 3 s and the win condition checks it at 3.2 s.
pb::Sequence BubbleMathMechanic::BubbleCorrect() {
    Hold hold(*this);
    if (!say(numberVO)) co_return;
    co_await pb::Wait{kNumberTime};
    say(correctVO);
    if (pb::Object* mark = checkMark.get()) mark->setActive(true);
    co_await pb::Wait{kPraiseTime};
    // Looked up only after the praise, so a carrier without the win condition still gives the
    // child the full response, with nothing counted.
    auto* win = pb::componentOn<WinningConditionMathThreeFour>(WinningCarrier.get());
    if (!win) co_return;
    win->correctAnswers += 1;
    co_await pb::Wait{kCountTime};
    win->CheckCorrectAnswers();
    pb::log::info("{}", win->correctAnswers);
}

// The number is spoken at 1 s, the wrong sound and red tint come at 2 s, and the colour returns at
// 2.5 s. The Hold covers the silent lead as well, so taps during it are refused.
pb::Sequence BubbleMathMechanic::BubbleIncorrect() {
    Hold hold(*this);
    co_await pb::Wait{kWrongLead};
    if (!say(numberVO)) co_return;
    co_await pb::Wait{kNumberTime};
    say(incorrectSFX);
    auto* image = object().get<pb::Image>();
    if (!image) co_return;
    image->color = {1, 0, 0, 1};
    co_await pb::Wait{kFlashTime};
    // White leaves the picture's own colours unchanged, as a tint multiplies them.
    image->color = {1, 1, 1, 1};
}

namespace {
const auto reg = pb::registerComponent<BubbleMathMechanic>("BubbleMathMechanic")
                     .field("WinningCarrier", &BubbleMathMechanic::WinningCarrier)
                     .field("checkMark", &BubbleMathMechanic::checkMark)
                     .field("leanMoveYPeriod", &BubbleMathMechanic::leanMoveYPeriod)
                     .field("leanMoveYMaxValue", &BubbleMathMechanic::leanMoveYMaxValue)
                     .field("numberVO", &BubbleMathMechanic::numberVO)
                     .field("correctVO", &BubbleMathMechanic::correctVO)
                     .field("incorrectSFX", &BubbleMathMechanic::incorrectSFX)
                     .field("numAudioSource", &BubbleMathMechanic::numAudioSource)
                     .field("ExampleObject", &BubbleMathMechanic::ExampleObject)
                     .field("exampleVODelay", &BubbleMathMechanic::exampleVODelay)
                     .handler("CorrectAnswer", &BubbleMathMechanic::CorrectAnswer)
                     .handler("IncorrectAnswer", &BubbleMathMechanic::IncorrectAnswer)
                     .sequence("ExampleVOWithDelay", &BubbleMathMechanic::ExampleVOWithDelay)
                     .sequence("BubbleCorrect", &BubbleMathMechanic::BubbleCorrect)
                     .sequence("BubbleIncorrect", &BubbleMathMechanic::BubbleIncorrect);
}  // namespace
