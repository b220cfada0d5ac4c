// WinningConditionFindDiffThreeFour: the win of the three-difference quest (ages 3-4). The
// counter reads "found/3" in the run's language (an unknown language becomes English when the
// quest is created); the win comes 1.5 s after the third find.
#pragma once

#include "quests/finding/FindDiffWinCondition.h"

class WinningConditionFindDiffThreeFour : public FindDiffWinCondition {
public:
    static constexpr int kNeeded = 3;
    static constexpr float kWinDelay = 1.5f;

    WinningConditionFindDiffThreeFour() : FindDiffWinCondition(kWinDelay) {}

    void onCreated() override;
    void onFirstRun() override;

    void CheckForDifferences();
};
