#include "quests/finding/ImageryMechanics.h"

#include <optional>

#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/time/Tween.h"
#include "platform/ui/GroupFade.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/WidgetGroup.h"
#include "quests/finding/WinningConditionImagery.h"

namespace {

// The steps of a timed answer, written against the engine only so that other tap-answered
// quests can share them.
void collectBelow(const pb::Object& o, std::vector<ImageryMechanics*>& out) {
    for (ImageryMechanics* m : o.getAll<ImageryMechanics>()) out.push_back(m);
    for (const auto& child : o.children()) collectBelow(*child, out);
}

// Plays `clip` on `source` and gives its length; nothing when there is no source.
std::optional<float> say(pb::AudioSource* source, const std::shared_ptr<pb::AudioClip>& clip) {
    if (!source) return std::nullopt;
    source->setClip(clip);
    source->play();
    return clip ? float(clip->length) : 0.f;
}

void tint(pb::Object& button, pb::Color colour) {
    if (auto* image = button.get<pb::Image>()) image->color = colour;
}

}  // namespace

std::vector<ImageryMechanics*> ImageryMechanics::exampleButtons() const {
    std::vector<ImageryMechanics*> out;
    if (auto* win = pb::componentOn<WinningConditionImagery>(winCarrier.get()))
        for (const auto& ref : win->examples)
            for (const pb::Object* o = &object(); o; o = o->parent())
                if (o == ref.get()) {
                    collectBelow(*o, out);
                    return out;
                }
    out.push_back(const_cast<ImageryMechanics*>(this));
    return out;
}

bool ImageryMechanics::exampleBusy() const {
    for (const ImageryMechanics* m : exampleButtons())
        if (m->answered_ || m->playing_) return true;
    return false;
}

void ImageryMechanics::onFirstRun() {
    if (pb::TextLabel* text = winTxt.get()) text->object().setActive(false);
    if (pb::WidgetGroup* hidden = missingText.get()) {
        hidden->object().setActive(false);
        hidden->alpha = 0;
    }
}

void ImageryMechanics::CorrectAnswer() {
    if (exampleBusy()) return;
    answered_ = true;
    startSequence("PlayVoiceAndCorrectSFXWithDelay");
}

void ImageryMechanics::IncorrectAnswer() {
    if (exampleBusy()) return;
    startSequence("PlayVoiceAndIncorrectSFXWithDelay");
}

pb::Sequence ImageryMechanics::PlayVoiceAndCorrectSFXWithDelay() {
    const auto spoken = say(sounds.get(), voice);
    if (!spoken) co_return;
    playing_ = true;
    co_await pb::Wait{*spoken + kRightPause};
    say(sounds.get(), correctSFX);
    if (pb::TextLabel* text = winTxt.get()) text->object().setActive(true);
    tint(object(), {0, 1, 0, 1});
    if (pb::WidgetGroup* hidden = missingText.get()) {
        hidden->object().setActive(true);
        pb::startTween(world(), pb::groupAlpha(*hidden, 1, kRevealTime));
    }
    co_await pb::Wait{kPraiseTime};
    playing_ = false;
    if (auto* win = pb::componentOn<WinningConditionImagery>(winCarrier.get())) win->correctlyAnswered += 1;
}

pb::Sequence ImageryMechanics::PlayVoiceAndIncorrectSFXWithDelay() {
    const auto spoken = say(sounds.get(), voice);
    if (!spoken) co_return;
    playing_ = true;
    co_await pb::Wait{*spoken + kWrongPause};
    say(sounds.get(), incorrectSFX);
    tint(object(), {1, 0, 0, 1});
    co_await pb::Wait{kFlashTime};
    tint(object(), {1, 1, 1, 1});
    playing_ = false;
}

namespace {
const auto reg = pb::registerComponent<ImageryMechanics>("ImageryMechanics")
                     .field("sounds", &ImageryMechanics::sounds)
                     .field("voice", &ImageryMechanics::voice)
                     .field("correctSFX", &ImageryMechanics::correctSFX)
                     .field("incorrectSFX", &ImageryMechanics::incorrectSFX)
                     .field("winTxt", &ImageryMechanics::winTxt)
                     .field("missingText", &ImageryMechanics::missingText)
                     .field("winCarrier", &ImageryMechanics::winCarrier)
                     .handler("CorrectAnswer", &ImageryMechanics::CorrectAnswer)
                     .handler("IncorrectAnswer", &ImageryMechanics::IncorrectAnswer)
                     .sequence("PlayVoiceAndCorrectSFXWithDelay", &ImageryMechanics::PlayVoiceAndCorrectSFXWithDelay)
                     .sequence("PlayVoiceAndIncorrectSFXWithDelay", &ImageryMechanics::PlayVoiceAndIncorrectSFXWithDelay);
}  // namespace
