/*
 * Looks the display up anew at each trigger and hands it this component's narrative, so the scene
 * needs no reference between the two.
 */
#include "story/NarrativeTrigger.h"

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "story/NarrativeManager.h"

void NarrativeTrigger::TriggerNarrative() {
    // The first display of the scene, in scene order, on an active object.
    for (pb::Object* o : world().sceneOrder()) {
        if (!o->activeInHierarchy()) continue;
        if (auto* display = o->get<NarrativeManager>()) {
            // The manager copies the sentences into its own queue, so `narrative` stays whole and
            // a second trigger starts it from the beginning.
            display->StartNarrative(narrative);
            return;
        }
    }
}

namespace {
const auto reg = pb::registerComponent<NarrativeTrigger>("NarrativeTrigger")
                     .field("narrative", &NarrativeTrigger::narrative)
                     .handler("TriggerNarrative", &NarrativeTrigger::TriggerNarrative);
}
