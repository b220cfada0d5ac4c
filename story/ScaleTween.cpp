/*
 * Moves a story from its title card to a page with one tap. OnButtonPressed works on the
 * FadeControl found on `tempObjToLeveragePageCount`: it advances the page count, has the new page
 * checked and starts the controller's DisableButtons sequence, and then plays the flip sound and
 * shrinks its own object.
 */
#include "story/ScaleTween.h"

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/time/Tween.h"
#include "story/FadeControl.h"

void ScaleTween::onFirstRun() {
    // Decoded as it was played, it held up the tap's frame by 13 ms.
    if (!flipSFX || !flipSFX->clip) return;
    if (auto* device = world().service<pb::AudioDevice>()) device->prepare(*flipSFX->clip);
}

void ScaleTween::OnButtonPressed() {
    // Both page buttons are required: if either is missing, the tap changes nothing.
    if (!fwdButt || !bckButt) return;
    fwdButt->setActive(true);
    bckButt->setActive(true);
    auto* book = pb::componentOn<FadeControl>(tempObjToLeveragePageCount.get());
    if (!book) return;
    // Raised first, so that CheckPageNum runs with the new count: 0 before the tap is 1 there.
    ++book->sceneCount;
    book->CheckPageNum();
    book->startSequence("DisableButtons");
    pb::log::info("init page count {}", book->sceneCount);
    // The sound and the shrinking both need `flipSFX`; the page turn above does not.
    if (!flipSFX) return;
    flipSFX->play();
    pb::startTween(world(), pb::localScale(object(), {0, 0, 0}, 0.5f));
}

namespace {
const auto reg = pb::registerComponent<ScaleTween>("ScaleTween")
                     .field("flipSFX", &ScaleTween::flipSFX)
                     .field("tempObjToLeveragePageCount", &ScaleTween::tempObjToLeveragePageCount)
                     .field("fwdButt", &ScaleTween::fwdButt)
                     .field("bckButt", &ScaleTween::bckButt)
                     .handler("OnButtonPressed", &ScaleTween::OnButtonPressed);
}
