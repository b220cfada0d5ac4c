/*
 * Registers the seven-slot combine-shadow win under its string name, so the fields of the shared
 * CombineShadowNewWin base and the count and handler of the class itself can be reached by name.
 */
#include "quests/memory/WinningConditionCombineShadowNewFiveSevenPlus.h"

#include "platform/core/Registry.h"

namespace {
using Win = WinningConditionCombineShadowNewFiveSevenPlus;
// The registration is a side effect of initialising this constant. The slot flags are named
// through the base class, which declares them.
const auto reg = pb::registerComponent<Win>("WinningConditionCombineShadowNewFiveSevenPlus")
                     .field("DropLock1Bool", &CombineShadowNewWin::DropLock1Bool)
                     .field("DropLock2Bool", &CombineShadowNewWin::DropLock2Bool)
                     .field("DropLock3Bool", &CombineShadowNewWin::DropLock3Bool)
                     .field("DropLock4Bool", &CombineShadowNewWin::DropLock4Bool)
                     .field("DropLock5Bool", &CombineShadowNewWin::DropLock5Bool)
                     .field("DropLock6Bool", &CombineShadowNewWin::DropLock6Bool)
                     .field("DropLock7Bool", &CombineShadowNewWin::DropLock7Bool)
                     .field("winPRompt", &CombineShadowNewWin::winPRompt)
                     .field("correctlyAnswered", &Win::correctlyAnswered)
                     .handler("CheckIfShadowsArePlacedCorrectly", &Win::CheckIfShadowsArePlacedCorrectly);
}  // namespace
