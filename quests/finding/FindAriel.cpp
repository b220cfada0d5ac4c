/*
 * Marks the character as found on a press and passes the find on purely by raising a number on the
 * win condition.
 */
#include "quests/finding/FindAriel.h"

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/physics/BoxCollider2D.h"
#include "quests/finding/WinningConditionFindAriel.h"

void FindAriel::onFirstRun() {
    if (pb::Object* mark = checkMarkFind.get()) mark->setActive(false);
}

void FindAriel::onColliderPressed() {
    if (pb::Object* mark = checkMarkFind.get()) mark->setActive(true);
    if (auto* box = pb::componentOn<pb::BoxCollider2D>(&object())) box->setEnabled(false);
    // No method of the win condition is called, so it has to notice the new count by itself.
    // Without that component on `itemCounter`, the mark still appears but nothing is counted.
    if (auto* win = pb::componentOn<WinningConditionFindAriel>(itemCounter.get())) ++win->itemFindCount;
}

namespace {
const auto reg = pb::registerComponent<FindAriel>("FindAriel")
                     .field("itemCounter", &FindAriel::itemCounter)
                     .field("checkMarkFind", &FindAriel::checkMarkFind);
}  // namespace
