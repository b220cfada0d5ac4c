// WinningConditionCombineShadowNewFiveSevenPlus: the seven-slot combine-shadow win that only
// looks up the story controller; its win test does nothing, so it never reports a win and no
// quest set places it.
#pragma once

#include "quests/memory/CombineShadowNewWin.h"

class WinningConditionCombineShadowNewFiveSevenPlus : public CombineShadowNewWin {
public:
    int correctlyAnswered = 0;

    void CheckIfShadowsArePlacedCorrectly() {}
};
