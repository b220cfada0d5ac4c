/*
 * Swaps the intro for the menu within one scene and also holds the menu's story buttons.
 * onFirstRun prepares the menu track early; StartAnimationControl later hides the intro layers and
 * then changes the music, in that order.
 */
#include "shell/IntroMaskController.h"

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ParticleEffect.h"

void IntroMaskController::onFirstRun() {
    // The clip is tested as well as the source, since it is dereferenced for the device.
    if (!otherBGM || !otherBGM->clip) return;
    if (auto* device = world().service<pb::AudioDevice>()) device->prepare(*otherBGM->clip);
}

void IntroMaskController::StartAnimationControl() {
    pb::Object* layers[] = {introMask.owner(), introFairyLight.owner(), PPVProfileIntro.get(), PPVProfileIntroUI.get()};
    for (pb::Object* o : layers) {
        // All four layers must be set: the first missing one ends the method, with the layers
        // before it already hidden and the music unchanged.
        if (!o) return;
        o->setActive(false);
    }
    // The menu music starts only if there is intro music to stop.
    if (!currentBGM) return;
    currentBGM->stop();
    if (!otherBGM) return;
    otherBGM->playOnAwake = true;
    otherBGM->play();
    pb::log::info("{} (AudioSource)", otherBGM->object().name());
}

void IntroMaskController::PlayMermaid() {
    // The argument is a build index, so reordering the scenes in the build changes what this
    // button opens.
    if (auto* scenes = world().service<pb::SceneManager>()) scenes->loadScene(1);
}

void IntroMaskController::PlayOtherFairytale1() {}
void IntroMaskController::PlayOtherFairytale2() {}

namespace {
const auto reg = pb::registerComponent<IntroMaskController>("IntroMaskController")
                     .field("introMask", &IntroMaskController::introMask)
                     .field("introFairyLight", &IntroMaskController::introFairyLight)
                     .field("PPVProfileIntro", &IntroMaskController::PPVProfileIntro)
                     .field("PPVProfileIntroUI", &IntroMaskController::PPVProfileIntroUI)
                     .field("currentBGM", &IntroMaskController::currentBGM)
                     .field("otherBGM", &IntroMaskController::otherBGM)
                     .handler("StartAnimationControl", &IntroMaskController::StartAnimationControl)
                     .handler("PlayMermaid", &IntroMaskController::PlayMermaid)
                     .handler("PlayOtherFairytale1", &IntroMaskController::PlayOtherFairytale1)
                     .handler("PlayOtherFairytale2", &IntroMaskController::PlayOtherFairytale2);
}
