// WinningConditionFindDiff: the win of the general find-the-differences quest, whose author sets
// how many differences win (requiredDiff). The counter reads "found of needed" in the run's
// language; the win comes 2 s after the count reaches requiredDiff, at that very moment only.
#pragma once

#include "quests/finding/FindDiffWinCondition.h"

class WinningConditionFindDiff : public FindDiffWinCondition {
public:
    static constexpr float kWinDelay = 2;

    int requiredDiff = 0;

    WinningConditionFindDiff() : FindDiffWinCondition(kWinDelay) {}

    void onCreated() override;
    void onFirstRun() override;

    void CheckForDifferences();
};
