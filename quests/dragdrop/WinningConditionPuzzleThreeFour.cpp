/*
 * Starts a win sequence from every frame that finds the four pieces placed, so copies overlap. The
 * copy that gets past setWinFlag and both waits stops the others and logs.
 */
#include "quests/dragdrop/WinningConditionPuzzleThreeFour.h"

#include "platform/core/Object.h"
#include "platform/core/Registry.h"

void WinningConditionPuzzleThreeFour::onFrame() { CheckPuzzlePieces(); }

void WinningConditionPuzzleThreeFour::CheckPuzzlePieces() {
    if (allPlaced(kPieces)) startSequence("WinPromptWithDelay");
}

pb::Sequence WinningConditionPuzzleThreeFour::WinPromptWithDelay() {
    co_await pb::Wait{kWinDelay};
    // A copy that fails to set the flag ends here and never reaches the stop below. When the first
    // copy succeeds, the flag is set about 1.5 s after the board fills and the log follows at
    // about 2 s.
    if (!setWinFlag()) co_return;
    co_await pb::Wait{kSettleDelay};
    // Ends the copies started in later frames; this one has no wait left, so it goes on.
    pb::stopSequences(*this);
    logWin();
}

namespace {
const int reg = [] {
    auto b = pb::registerComponent<WinningConditionPuzzleThreeFour>("WinningConditionPuzzleThreeFour");
    b.field("winPRompt", &WinningConditionPuzzleThreeFour::winPRompt);
    registerSlotFields(b, WinningConditionPuzzleThreeFour::kPieces);
    b.handler("CheckPuzzlePieces", &WinningConditionPuzzleThreeFour::CheckPuzzlePieces)
        .sequence("WinPromptWithDelay", &WinningConditionPuzzleThreeFour::WinPromptWithDelay);
    return 0;
}();
}  // namespace
