/*
 * Registers the five-slot combine-shadow win under its string name, tying the base class's slot
 * flags and the placement check to the names they are reached by.
 */
#include "quests/memory/WinningConditionCombineShadowNewFourFive.h"

#include "platform/core/Registry.h"

namespace {
// Slots 1 to 5 are listed to match kSlots, the count the handler passes to checkSlots.
const auto reg = pb::registerComponent<WinningConditionCombineShadowNewFourFive>(
                     "WinningConditionCombineShadowNewFourFive")
                     .field("DropLock1Bool", &CombineShadowNewWin::DropLock1Bool)
                     .field("DropLock2Bool", &CombineShadowNewWin::DropLock2Bool)
                     .field("DropLock3Bool", &CombineShadowNewWin::DropLock3Bool)
                     .field("DropLock4Bool", &CombineShadowNewWin::DropLock4Bool)
                     .field("DropLock5Bool", &CombineShadowNewWin::DropLock5Bool)
                     .field("winPRompt", &CombineShadowNewWin::winPRompt)
                     .handler("CheckIfShadowsArePlacedCorrectly",
                              &WinningConditionCombineShadowNewFourFive::CheckIfShadowsArePlacedCorrectly);
}  // namespace
