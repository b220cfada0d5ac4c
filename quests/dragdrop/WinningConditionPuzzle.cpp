/*
 * Polls the board each frame and answers a full one with the cheer and a delayed win. The test
 * passes again in every frame while the board stays full, so several win sequences can be waiting;
 * one for which setWinFlag returns false ends without logging.
 */
#include "quests/dragdrop/WinningConditionPuzzle.h"

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/ui/TextLabel.h"

void WinningConditionPuzzle::onFirstRun() {
    // This override replaces the base version, so the base's own setup has to be called
    // explicitly.
    PuzzleWinCondition::onFirstRun();
    if (pb::TextLabel* text = winingTxt.get()) text->object().setActive(false);
}

void WinningConditionPuzzle::onFrame() {
    if (!allPlaced(kPieces)) return;
    pb::TextLabel* text = winingTxt.get();
    // The return comes before startSequence, so `winingTxt` must be set for the win to start.
    if (!text) return;
    text->object().setActive(true);
    text->text = kCheer;
    startSequence("WinPromptWithDelay");
}

pb::Sequence WinningConditionPuzzle::WinPromptWithDelay() {
    co_await pb::Wait{kWinDelay};
    if (!setWinFlag()) co_return;
    logWin();
}

namespace {
const int reg = [] {
    auto b = pb::registerComponent<WinningConditionPuzzle>("WinningConditionPuzzle");
    b.field("winPRompt", &WinningConditionPuzzle::winPRompt);
    registerSlotFields(b, WinningConditionPuzzle::kPieces);
    b.field("winingTxt", &WinningConditionPuzzle::winingTxt)
        .sequence("WinPromptWithDelay", &WinningConditionPuzzle::WinPromptWithDelay);
    return 0;
}();
}  // namespace
