// NarrativeTrigger: a button that starts its narration on the scene's narration display.
#pragma once

#include "platform/core/Component.h"
#include "story/Narrative.h"

class NarrativeTrigger : public pb::Component {
public:
    Narrative narrative;

    void TriggerNarrative();
};
