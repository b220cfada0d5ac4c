/*
 * Runs a press on an item through feedback and scoring in a single call, with no waiting between
 * the steps. The find is added before the win check, so the check sees the new total.
 */
#include "quests/finding/FindItemsMechanics.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/physics/PolygonCollider2D.h"
#include "quests/finding/WinningConditionFindItems.h"

void FindItemsMechanics::onFirstRun() {
    // The mark may be left visible in the scene; it is hidden here so that it appears only after a
    // press.
    if (pb::Object* mark = checkMarkFind.get()) mark->setActive(false);
}

// Each step that meets missing data is left out; the find still counts.
void FindItemsMechanics::onColliderPressed() {
    if (pb::Object* mark = checkMarkFind.get()) mark->setActive(true);
    if (pb::AudioSource* success = succAS.get()) success->play();
    if (auto* collider = pb::componentOn<pb::PolygonCollider2D>(&object())) collider->setEnabled(false);
    // The count goes up through itemCounter, while the next line checks through WinningCarrier.
    // Both have to lead to the same win condition, or the check would look at a total this press
    // did not change.
    if (auto* counter = pb::componentOn<WinningConditionFindItems>(itemCounter.get())) ++counter->itemFindCount;
    if (auto* win = pb::componentOn<WinningConditionFindItems>(WinningCarrier.get())) win->CheckIfAllItemsAreFound();
    // Nothing waits for the success sound, so the word starts in the same call.
    if (auto* word = pb::componentOn<pb::AudioSource>(assignedWord.get())) word->play();
}

namespace {
const auto reg = pb::registerComponent<FindItemsMechanics>("FindItemsMechanics")
                     .field("itemCounter", &FindItemsMechanics::itemCounter)
                     .field("WinningCarrier", &FindItemsMechanics::WinningCarrier)
                     .field("checkMarkFind", &FindItemsMechanics::checkMarkFind)
                     .field("assignedWord", &FindItemsMechanics::assignedWord)
                     .field("succAS", &FindItemsMechanics::succAS);
}  // namespace
