// WinningConditionCombineShadowNewFourFive: the win of the combine-shadow quest for ages 4-5, in
// which five figures go onto their shadows; won as soon as slots 1 to 5 hold their figures.
#pragma once

#include "quests/memory/CombineShadowNewWin.h"

class WinningConditionCombineShadowNewFourFive : public CombineShadowNewWin {
public:
    static constexpr int kSlots = 5;

    void CheckIfShadowsArePlacedCorrectly() { checkSlots(kSlots); }
};
