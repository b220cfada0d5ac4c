/*
 * Controls when the items can be hit and when the quest is won, both driven by calls from outside
 * and not by a frame hook. The first run looks up the story controller and switches the colliders
 * off. SetPolygonColidersBackOn reverses that once the trigger flag is up, and
 * CheckIfAllItemsAreFound compares the count with the list and starts the delayed report.
 */
#include "quests/finding/WinningConditionFindItems.h"

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/log/Log.h"
#include "platform/physics/PolygonCollider2D.h"
#include "story/QuestSeam.h"

void WinningConditionFindItems::onFirstRun() {
    winPRompt = quest::findStoryController(world());
    // Clears whatever the scene stored, so SetPolygonColidersBackOn does nothing until the flag is
    // raised after this point.
    polygonColliderTrigger = false;
    switchColliders(false);
}

void WinningConditionFindItems::SetPolygonColidersBackOn() {
    if (polygonColliderTrigger) switchColliders(true);
}

void WinningConditionFindItems::CheckIfAllItemsAreFound() {
    // The target is the length of the list, so every entry counts, even an empty reference: five
    // entries need a count of five.
    if (itemFindCount == int(itemsToFind.size()))
        startSequence("WinPromtpWithDelay");
    else
        pb::log::info("Not all uitems are found");
}

pb::Sequence WinningConditionFindItems::WinPromtpWithDelay() {
    co_await pb::Wait{kWinDelay};
    quest::reportWin(winPRompt.get());
}

void WinningConditionFindItems::switchColliders(bool on) {
    // An item without a polygon collider is passed over.
    for (const pb::Ref<pb::Object>& item : itemsToFind)
        if (auto* collider = pb::componentOn<pb::PolygonCollider2D>(item.get())) collider->setEnabled(on);
}

namespace {
// The sequence is started by its registered string, so the spelling here and in startSequence has
// to stay the same.
const auto reg = pb::registerComponent<WinningConditionFindItems>("WinningConditionFindItems")
                     .field("winPRompt", &WinningConditionFindItems::winPRompt)
                     .field("itemFindCount", &WinningConditionFindItems::itemFindCount)
                     .field("itemsToFind", &WinningConditionFindItems::itemsToFind)
                     .field("polygonColliderTrigger", &WinningConditionFindItems::polygonColliderTrigger)
                     .handler("SetPolygonColidersBackOn", &WinningConditionFindItems::SetPolygonColidersBackOn)
                     .handler("CheckIfAllItemsAreFound", &WinningConditionFindItems::CheckIfAllItemsAreFound)
                     .sequence("WinPromtpWithDelay", &WinningConditionFindItems::WinPromtpWithDelay);
}  // namespace
