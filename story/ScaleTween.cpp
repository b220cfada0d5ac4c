#include "story/ScaleTween.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/log/Log.h"
#include "platform/time/Tween.h"
#include "story/FadeControl.h"

void ScaleTween::OnButtonPressed() {
    if (!fwdButt || !bckButt) return;
    fwdButt->setActive(true);
    bckButt->setActive(true);
    auto* book = pb::componentOn<FadeControl>(tempObjToLeveragePageCount.get());
    if (!book) return;
    ++book->sceneCount;
    book->CheckPageNum();
    book->startSequence("DisableButtons");
    pb::log::info("init page count {}", book->sceneCount);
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
