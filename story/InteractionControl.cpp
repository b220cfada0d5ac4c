/*
 * Holds back a set of answer buttons while a spoken example is started. onFirstRun disables them
 * and leaves the unlocking to the EnableButtons sequence, whose delay runs separately from the
 * voice's, so neither waits for the other.
 */
#include "story/InteractionControl.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"

void InteractionControl::onFirstRun() {
    for (const auto& o : numberButtons) {
        auto* button = pb::componentOn<pb::Button>(o.get());
        // Each entry must carry a Button: the first one without it ends the setup here, before the
        // unlock and the voice are started.
        if (!button) return;
        button->setEnabled(false);
    }
    // Started ahead of the voice check, so the buttons unlock even when there is no example to
    // play.
    startSequence("EnableButtons");
    auto* voice = pb::componentOn<pb::AudioSource>(exampleVoiceOver.get());
    if (!voice) return;
    voice->playDelayed(voiceOverDelaySec);
}

pb::Sequence InteractionControl::EnableButtons() {
    co_await pb::Wait{buttonEnableDelaySec};
    for (const auto& o : numberButtons) {
        auto* button = pb::componentOn<pb::Button>(o.get());
        if (!button) co_return;
        button->setEnabled(true);
        pb::log::info("bzuttons enabled");
    }
}

namespace {
const auto reg = pb::registerComponent<InteractionControl>("InteractionControl")
                     .field("numberButtons", &InteractionControl::numberButtons)
                     .field("exampleVoiceOver", &InteractionControl::exampleVoiceOver)
                     .field("voiceOverDelaySec", &InteractionControl::voiceOverDelaySec)
                     .field("buttonEnableDelaySec", &InteractionControl::buttonEnableDelaySec)
                     .sequence("EnableButtons", &InteractionControl::EnableButtons);
}
