#include "quests/dragdrop/NumbersMechanics.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/ui/Image.h"
#include "quests/dragdrop/WinningConditionNumbers.h"

namespace {

void collectButtons(const pb::Object& o, std::vector<NumbersMechanics*>& out) {
    for (NumbersMechanics* b : o.getAll<NumbersMechanics>()) out.push_back(b);
    for (const auto& child : o.children()) collectButtons(*child, out);
}

bool holds(const pb::Object& ancestor, const pb::Object* o) {
    for (; o; o = o->parent())
        if (o == &ancestor) return true;
    return false;
}

// Clears a flag when the sequence that set it ends, however it ends.
struct Running {
    bool& flag;
    explicit Running(bool& f) : flag(f) { flag = true; }
    ~Running() { flag = false; }
};

}  // namespace

std::vector<NumbersMechanics*> NumbersMechanics::exampleButtons() const {
    std::vector<NumbersMechanics*> out;
    if (auto* win = pb::componentOn<WinningConditionNumbers>(winCarrier.get()))
        for (const auto& ref : win->examples)
            if (const pb::Object* example = ref.get(); example && holds(*example, &object())) {
                collectButtons(*example, out);
                break;
            }
    if (out.empty()) out.push_back(const_cast<NumbersMechanics*>(this));
    return out;
}

bool NumbersMechanics::exampleBusy() const {
    for (const NumbersMechanics* b : exampleButtons())
        if (b->playing_ || b->answered_) return true;
    return false;
}

float NumbersMechanics::say(const std::shared_ptr<pb::AudioClip>& clip) {
    pb::AudioSource* source = sounds.get();
    if (!source) return 0;
    source->setClip(clip);
    source->play();
    return clip ? float(clip->length) : 0;
}

void NumbersMechanics::tint(float r, float g, float b) {
    if (auto* image = object().get<pb::Image>()) image->color = {r, g, b, 1};
}

void NumbersMechanics::CorrectAnswer() {
    if (exampleBusy()) return;
    answered_ = true;
    startSequence("PlayVoiceAndCorrectSFXWithDelay");
}

void NumbersMechanics::IncorrectAnswer() {
    if (exampleBusy()) return;
    startSequence("PlayVoiceAndIncorrectSFXWithDelay");
}

pb::Sequence NumbersMechanics::PlayVoiceAndCorrectSFXWithDelay() {
    Running running(playing_);
    if (!sounds.get()) co_return;
    co_await pb::Wait{say(voice) + kCorrectLead};
    say(correctSFX);
    tint(0, 1, 0);
    co_await pb::Wait{kPraiseTime};
    auto* win = pb::componentOn<WinningConditionNumbers>(winCarrier.get());
    if (!win) co_return;
    win->correctlyAnswered += 1;
    win->StartCheckingAnswers();
}

pb::Sequence NumbersMechanics::PlayVoiceAndIncorrectSFXWithDelay() {
    Running running(playing_);
    if (!sounds.get()) co_return;
    co_await pb::Wait{say(voice) + kWrongLead};
    say(incorrectSFX);
    tint(1, 0, 0);
    co_await pb::Wait{kFlashTime};
    tint(1, 1, 1);
}

namespace {
const auto reg = pb::registerComponent<NumbersMechanics>("NumbersMechanics")
                     .field("sounds", &NumbersMechanics::sounds)
                     .field("voice", &NumbersMechanics::voice)
                     .field("incorrectSFX", &NumbersMechanics::incorrectSFX)
                     .field("correctSFX", &NumbersMechanics::correctSFX)
                     .field("winCarrier", &NumbersMechanics::winCarrier)
                     .handler("CorrectAnswer", &NumbersMechanics::CorrectAnswer)
                     .handler("IncorrectAnswer", &NumbersMechanics::IncorrectAnswer)
                     .sequence("PlayVoiceAndCorrectSFXWithDelay", &NumbersMechanics::PlayVoiceAndCorrectSFXWithDelay)
                     .sequence("PlayVoiceAndIncorrectSFXWithDelay", &NumbersMechanics::PlayVoiceAndIncorrectSFXWithDelay);
}  // namespace
