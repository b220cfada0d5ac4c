/*
 * Gives all four kinds of difference one press handler and one registration template, leaving the
 * part that varies to count(). The mark is shown and the collider switched off before count()
 * runs, so both happen even when no win condition is found.
 */
#include "quests/finding/FindDiffMechanics.h"

#include "platform/core/Registry.h"

void DiffSpot::onFirstRun() {
    if (pb::Object* mark = checkMarkFind.get()) mark->setActive(false);
}

void DiffSpot::onColliderPressed() {
    if (pb::Object* mark = checkMarkFind.get()) mark->setActive(true);
    if (auto* box = pb::componentOn<pb::BoxCollider2D>(&object())) box->setEnabled(false);
    count();
}

namespace {
// The field pointers belong to DiffSpot, the base of every T used here, so one list serves all
// four.
template <class T>
int registerSpot(const char* name) {
    // SevenPlus keeps the cheer field too, so that all four read the same content; it never plays.
    pb::registerComponent<T>(name)
        .field("itemCounter", &DiffSpot::itemCounter)
        .field("checkMarkFind", &DiffSpot::checkMarkFind)
        .field("cheerSourceObj", &DiffSpot::cheerSourceObj);
    return 0;
}

// Summing the results puts the four registrations into a single initializer that runs at static
// initialization; the value itself carries no meaning.
const int reg = registerSpot<FindDiffMechanics>("FindDiffMechanics") +
                registerSpot<FindDiffMechanicsThreeFour>("FindDiffMechanicsThreeFour") +
                registerSpot<FindDiffMechanicsFourFive>("FindDiffMechanicsFourFive") +
                registerSpot<FindDiffMechanicsSevenPlus>("FindDiffMechanicsSevenPlus");
}  // namespace
