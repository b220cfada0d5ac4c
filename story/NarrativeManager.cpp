/*
 * Works through a queue of sentences, writing each to a label. StartNarrative replaces the queue
 * and shows its first sentence; each further call takes one from the front, and a call on an empty
 * queue goes to EndNarrative, which only logs.
 */
#include "story/NarrativeManager.h"

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/log/Log.h"
#include "platform/ui/TextLabel.h"

// Drops sentences set in the scene, so that the queue holds only what StartNarrative puts there
// afterwards.
void NarrativeManager::onFirstRun() { narrationSentences.clear(); }

void NarrativeManager::StartNarrative(const Narrative& narrative) {
    pb::log::info("narrative started with {}", narrative.playerName);
    if (!nameTxt) return;
    nameTxt->text = narrative.playerName;
    // Replaces whatever an unfinished narration left. With two sentences, the call below shows
    // one, the next call the other, and the third ends the narration.
    narrationSentences = narrative.narrationTxt;
    DisplayNextNarrativeSentence();
}

void NarrativeManager::DisplayNextNarrativeSentence() {
    if (narrationSentences.empty()) {
        EndNarrative();
        return;
    }
    const std::string sentence = std::move(narrationSentences.front());
    // A narration is a handful of sentences: taking the first out of a vector costs nothing.
    narrationSentences.erase(narrationSentences.begin());
    pb::log::info(std::string_view(sentence));
    // The sentence has already left the queue here, so the narration advances even without a
    // label.
    if (!narrationTxt) return;
    narrationTxt->text = sentence;
}

void NarrativeManager::EndNarrative() { pb::log::info("Narrative Ended"); }

namespace {
const auto reg = pb::registerComponent<NarrativeManager>("NarrativeManager")
                     .field("nameTxt", &NarrativeManager::nameTxt)
                     .field("narrationTxt", &NarrativeManager::narrationTxt)
                     .field("narrationSentences", &NarrativeManager::narrationSentences)
                     .handler("DisplayNextNarrativeSentence", &NarrativeManager::DisplayNextNarrativeSentence)
                     .handler("EndNarrative", &NarrativeManager::EndNarrative);
}
