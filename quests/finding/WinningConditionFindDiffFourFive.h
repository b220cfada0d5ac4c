// WinningConditionFindDiffFourFive: the win of the six-difference quest (ages 4-5). It greets the
// child in GoalTxtObj (the name, then Goal, with nothing between), keeps the counter "found/6" in
// the run's language, and at the sixth find shows winTxt and wins 2 s later.
#pragma once

#include <string>

#include "quests/finding/FindDiffWinCondition.h"

class WinningConditionFindDiffFourFive : public FindDiffWinCondition {
public:
    static constexpr int kNeeded = 6;
    static constexpr float kWinDelay = 2;

    pb::Ref<pb::TextLabel> winTxt;
    pb::Ref<pb::TextLabel> GoalTxtObj;
    std::string Goal;

    WinningConditionFindDiffFourFive() : FindDiffWinCondition(kWinDelay) {}

    void onCreated() override;
    void onFirstRun() override;

    void CheckForDifferences();
};
