/*
 * Tests the board each frame and starts a delayed win from every frame that finds it full, so
 * sequences can overlap; one for which setWinFlag returns false ends without logging.
 */
#include "quests/dragdrop/WinningConditionPuzzleSevenPlus.h"

#include "platform/core/Object.h"
#include "platform/core/Registry.h"

void WinningConditionPuzzleSevenPlus::onFrame() {
    if (allPlaced(kPieces)) startSequence("WinPromptWithDelay");
}

pb::Sequence WinningConditionPuzzleSevenPlus::WinPromptWithDelay() {
    co_await pb::Wait{kWinDelay};
    if (!setWinFlag()) co_return;
    logWin();
}

namespace {
const int reg = [] {
    auto b = pb::registerComponent<WinningConditionPuzzleSevenPlus>("WinningConditionPuzzleSevenPlus");
    b.field("winPRompt", &WinningConditionPuzzleSevenPlus::winPRompt);
    // Uses the same constant as the check in onFrame, so the slots registered and the slots tested
    // stay equal in number.
    registerSlotFields(b, WinningConditionPuzzleSevenPlus::kPieces);
    b.sequence("WinPromptWithDelay", &WinningConditionPuzzleSevenPlus::WinPromptWithDelay);
    return 0;
}();
}  // namespace
