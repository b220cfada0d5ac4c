// InteractionControl: answer buttons that unlock after a delay. When it first runs it switches
// the buttons off, starts their unlock and plays the spoken example after a delay of its own,
// so the child hears how to answer before a tap counts.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/time/Sequence.h"

namespace pb {
class Object;
}

class InteractionControl : public pb::Component {
public:
    std::vector<pb::Ref<pb::Object>> numberButtons;
    pb::Ref<pb::Object> exampleVoiceOver;
    float voiceOverDelaySec = 0;
    float buttonEnableDelaySec = 0;

    void onFirstRun() override;

    pb::Sequence EnableButtons();
};
