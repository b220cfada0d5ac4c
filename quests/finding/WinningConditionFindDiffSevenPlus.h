// WinningConditionFindDiffSevenPlus: the win of the ten-difference quest (ages 7+). It has no
// check of its own: every frame the counter shows the bare count, and the frame that sees the
// tenth find shows winTxt and starts the win, 2 s later, once.
#pragma once

#include "quests/finding/FindDiffWinCondition.h"

class WinningConditionFindDiffSevenPlus : public FindDiffWinCondition {
public:
    static constexpr int kNeeded = 10;
    static constexpr float kWinDelay = 2;

    pb::Ref<pb::TextLabel> winTxt;

    WinningConditionFindDiffSevenPlus() : FindDiffWinCondition(kWinDelay) {}

    void onFirstRun() override;
    void onFrame() override;

private:
    bool winStarted_ = false;
};
