/*
 * Passes a pressed item's number to the word list and starts the fade there.
 */
#include "quests/finding/SetItemIndex.h"

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "quests/finding/PronounceWordsFindItemQuest.h"

void SetItemIndex::onColliderPressed() {
    auto* list = pb::componentOn<PronounceWordsFindItemQuest>(wordListCarrier.get());
    if (!list) return;
    // Has to come before the start: CheckingIndex copies itemIndex when it begins and keeps that
    // copy through its wait.
    list->itemIndex = currentIndex;
    list->startSequence("CheckingIndex");
}

namespace {
const auto reg = pb::registerComponent<SetItemIndex>("SetItemIndex")
                     .field("currentIndex", &SetItemIndex::currentIndex)
                     .field("wordListCarrier", &SetItemIndex::wordListCarrier);
}  // namespace
