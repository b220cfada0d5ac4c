// NarrativeManager: shows a narration one sentence at a time. StartNarrative writes the name
// and the first sentence; each DisplayNextNarrativeSentence (the next button) shows the next
// one, and after the last it ends the narration, leaving the last sentence on screen.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "story/Narrative.h"

namespace pb {
class TextLabel;
}

class NarrativeManager : public pb::Component {
public:
    pb::Ref<pb::TextLabel> nameTxt;
    pb::Ref<pb::TextLabel> narrationTxt;
    // The sentences still to show, the next one first.
    std::vector<std::string> narrationSentences;

    void onFirstRun() override;

    void StartNarrative(const Narrative& narrative);
    void DisplayNextNarrativeSentence();
    void EndNarrative();
};
