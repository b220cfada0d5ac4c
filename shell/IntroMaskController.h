// IntroMaskController: ends the menu's opening animation. At its end (an animation event or a
// button) the intro's mask, fairy lights and effect layers go, and the intro music gives way to
// the menu music, which from then on also plays whenever its object is shown again. The menu
// music is decoded ahead, so that the tap that ends the intro does not wait for it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pb {
class Object;
class Canvas;
class ParticleEffect;
class AudioSource;
}  // namespace pb

class IntroMaskController : public pb::Component {
public:
    pb::Ref<pb::Canvas> introMask;
    pb::Ref<pb::ParticleEffect> introFairyLight;
    pb::Ref<pb::Object> PPVProfileIntro;
    pb::Ref<pb::Object> PPVProfileIntroUI;
    pb::Ref<pb::AudioSource> currentBGM;
    pb::Ref<pb::AudioSource> otherBGM;

    void StartAnimationControl();
    // Opens the English Little Mermaid.
    void PlayMermaid();
    // Buttons for stories that have no scene yet: they do nothing.
    void PlayOtherFairytale1();
    void PlayOtherFairytale2();

    void onFirstRun() override;
};
