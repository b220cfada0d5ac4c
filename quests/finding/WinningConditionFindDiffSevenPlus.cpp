/*
 * Polls the count every frame, so whatever raises itemFindCount need not call this component;
 * winStarted_ turns the steady polling into a single start of the win sequence.
 */
#include "quests/finding/WinningConditionFindDiffSevenPlus.h"

#include <string>

#include "platform/core/Registry.h"

void WinningConditionFindDiffSevenPlus::onFirstRun() {
    show(winTxt, false);
    findStoryController();
}

void WinningConditionFindDiffSevenPlus::onFrame() {
    writeCounter(std::to_string(itemFindCount));
    // The count can stay at ten for many frames, and without the flag each of them would start the
    // sequence again.
    if (winStarted_ || itemFindCount != kNeeded) return;
    winStarted_ = true;
    show(winTxt, true);
    startSequence("WinPromtpWithDelay");
}

namespace {
const int reg = [] {
    auto b = pb::registerComponent<WinningConditionFindDiffSevenPlus>("WinningConditionFindDiffSevenPlus");
    registerFindDiffBase(b);
    b.field("winTxt", &WinningConditionFindDiffSevenPlus::winTxt);
    return 0;
}();
}  // namespace
